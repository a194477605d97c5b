// A save file through LOAD on the shipped world, then a few commands on whatever it restored.
// LOAD may refuse the file; what it accepts must be a game that holds every invariant, saves
// and loads back the same, and plays on without a fault.

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "engine/parser/command_parser.h"
#include "engine/save/save_file.h"
#include "engine/save/saving.h"
#include "engine/session/dispatch.h"
#include "support/invariants.h"
#include "support/seeded_rng.h"
#include "tests/fuzz/fuzz_game.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

using namespace korven;

// The commands that read most of what a save restores: the room, the bag, the hands and worn
// things, the torch, a fight in the room, the ways out.
constexpr const char* COMMANDS[] = {
    "LOOK",  "STATUS",      "INVENTORY",  "OPEN BAG", "LOOK IN BAG", "TAKE ALL", "ATTACK",
    "BLOCK", "LIGHT TORCH", "SWAP HANDS", "UNEQUIP",  "WARES",       "NORTH",    "EAST",
    "SOUTH", "WEST",        "DOWN",       "UP",       "SAVE",        "LOAD",
};

void require_invariants(const world::Game& game, const testing::InvariantCheck& check,
                        const std::string& after) {
    const std::vector<std::string> broken = testing::check_invariants(game, check);
    if (broken.empty()) return;
    std::string report = "after " + after + ":";
    for (const std::string& what : broken)
        report += "\n  " + what;
    fuzz::fail(report);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::start_without_save();
    {
        std::ofstream file(save::save_path(), std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    testing::SeededRng rng(fuzz::seed_of(std::as_bytes(std::span(data, size))));
    static const world::Game new_game(fuzz::shipped_tables());
    world::Game game = new_game;
    game.rng = &rng;

    if (!save::load_saved_game(game).restored) return 0;
    require_invariants(game, {}, "LOAD");
    for (const char* line : COMMANDS) {
        if (!game.running || game.session_state != world::SessionState::Playing) break;
        const testing::InvariantBaseline before = testing::take_baseline(game, false);
        const parser::Command command = parser::parse_command(line);
        session::resolve(game, command);
        testing::InvariantCheck check;
        check.before = command.verb == "load" ? nullptr : &before;
        check.save_round_trip = false;
        require_invariants(game, check, line);
    }
    return 0;
}
