#include "engine/save/saving.h"

#include <exception>

#include "engine/combat/turn_flow.h"
#include "engine/content/json_reader.h"
#include "engine/presentation/rich_text.h"
#include "engine/save/restore.h"
#include "engine/save/save_file.h"
#include "engine/save/snapshot.h"
#include "engine/text/utf8.h"
#include "engine/world/answer.h"

namespace korven::save {
namespace {

using world::answer;
using world::refuse;
using world::Time;

// The save's top-level object, or nothing when the bytes are not a JSON object.
std::optional<Json> parse_save(const std::string& bytes) {
    if (!text::is_valid_utf8(bytes)) return std::nullopt;
    try {
        Json document = content::parse_json_document(bytes);
        if (!document.is_object()) return std::nullopt;
        return document;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

CommandResult save_game(Game& game) {
    world::Room& room = game.world.current_room(game.player);
    if (!room.def->is_altar) return refuse("YOU CAN ONLY RECORD YOUR PROGRESS AT AN ALTAR.");
    if (combat::current_combat_state(game) != nullptr)
        return refuse("YOU CANNOT SAVE DURING COMBAT.");
    world::Player& p = game.player;
    p.last_altar_floor_id = p.floor_id;
    p.last_altar_room_id = p.room_id;
    p.hp = p.max_hp;
    p.statuses = Json::object();

    const std::string text = save_text(game);
    std::error_code error;
    const std::filesystem::path path = save_path(&error);
    if (!error) error = write_file_durably(path, text);
    if (error)
        return answer({kKneel, "YOUR PROGRESS COULD NOT BE SAVED: " + failure_reason(error) + "."},
                      Time::Free);
    return answer({kKneel, "YOUR PROGRESS HAS BEEN SAVED: " + path.string()}, Time::Free);
}

LoadOutcome load_saved_game(Game& game) {
    const ReadOutcome file = read_file(save_path());
    if (file.missing) return {refuse(kNoSavedProgress), false};
    std::optional<Json> snapshot;
    if (file.bytes) snapshot = parse_save(*file.bytes);
    if (!snapshot) return {refuse(kUnreadableSave), false};

    // The saved game is laid over the authored world, never over the one being played: room
    // fields the file does not hold (which containers a room shows, its enemies) must be as
    // authored, or a crate smashed since the save would be whole yet missing from its room.
    Game fresh(game.content);
    fresh.rng = game.rng;
    Placement placement = Placement::AsSaved;
    try {
        placement = restore_runtime_snapshot(fresh, std::move(*snapshot));
    } catch (const std::exception&) {
        return {refuse(kUnreadableSave), false};
    }
    game.settings = std::move(fresh.settings);
    game.player = std::move(fresh.player);
    game.world = std::move(fresh.world);

    std::vector<std::string> lines = {
        kRestored, presentation::room_name_text(game.world.current_room(game.player).def->name)};
    if (placement == Placement::AtLastAltar) lines.emplace_back(kAwakenAtAltar);
    if (placement == Placement::AtStartingPlace) lines.emplace_back(kAwakenAtStart);
    return {answer(std::move(lines), Time::Free), true};
}

CommandResult load_game(Game& game) {
    return load_saved_game(game).result;
}

}  // namespace korven::save
