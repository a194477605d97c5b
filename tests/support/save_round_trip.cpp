/*
 * Checks that a game survives its own save. It snapshots the game, writes the snapshot as save
 * text and parses it back, then restores it into a game built from the same content and snapshots
 * that again. When the two snapshots differ, it reports the first JSON patch operation, with the
 * value that was saved at that path.
 */
#include "tests/support/save_round_trip.h"

#include "engine/save/restore.h"
#include "engine/save/snapshot.h"

namespace korven::testing {

std::optional<std::string> save_round_trip_difference(const world::Game& game) {
    const Json saved = save::runtime_snapshot(game);
    const std::string text = save::save_text(saved);
    // Exceptions are off for this parse, so text that doesn't parse gives a discarded value
    // instead of throwing, and it is reported as a difference.
    const Json read = Json::parse(text, nullptr, false);
    if (read.is_discarded()) return "the save text does not read back as JSON";
    world::Game fresh(game.content);
    if (save::restore_runtime_snapshot(fresh, read) != save::Placement::AsSaved)
        return "the saved room is not found again";
    const Json again = save::runtime_snapshot(fresh);
    if (again == saved) return std::nullopt;
    const Json patch = Json::diff(saved, again);
    if (patch.empty()) return "the snapshots differ in order only";
    const Json& first = patch.front();
    std::string where = first.value("path", std::string("?"));
    std::string change = first.value("op", std::string("?"));
    if (const auto it = first.find("value"); it != first.end()) change += " " + it->dump();
    std::string before = "(absent)";
    if (const Json::json_pointer pointer(where); saved.contains(pointer))
        before = saved.at(pointer).dump();
    return where + ": saved " + before + ", loaded " + change;
}

}  // namespace korven::testing
