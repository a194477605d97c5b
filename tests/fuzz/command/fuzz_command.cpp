// Typed lines through the whole command path of a game on the shipped world: the console's line
// splitting and sanitising, the parser, the session's routing for the state it is in (playing,
// game over), every verb's action, and the printing of the answer. The input is the typed text,
// one command a line. A first line "#N" seeds the random source with N, so a scripted walk plays
// the same way while the fuzzer changes its end; without one the seed is taken from the whole
// input. "#N@K" starts from checkpoint K instead of the start menu: the shipped walkthrough played
// once, stopped where the hero first sets foot on each floor, so a short input reaches deep.
// After every command the game must still hold the invariants any game holds: those that walk
// the world are checked in the rooms the command left and entered, and everywhere at the end.

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/parser/command_parser.h"
#include "engine/presentation/scripted_console.h"
#include "engine/session/dispatch.h"
#include "engine/session/session.h"
#include "support/invariants.h"
#include "support/seeded_rng.h"
#include "tests/fuzz/fuzz_game.h"
#include "tests/fuzz/fuzz_support.h"
#include "walkthrough/walkthrough.h"

namespace {

// Enough to explore a floor from its checkpoint; longer inputs spend the fuzzer's time on one game.
constexpr int MAX_COMMANDS = 32;

struct Header {
    std::uint64_t seed = 0;
    std::size_t checkpoint = 0;
    std::string_view script;
};

// The seed and checkpoint a first line "#N" or "#N@K" gives, and the typed text after it.
Header read_header(std::string_view input) {
    const Header unseeded{korven::fuzz::seed_of(std::as_bytes(std::span(input))), 0, input};
    const std::size_t end = input.find('\n');
    if (input.size() < 2 || input.front() != '#' || end == std::string_view::npos) return unseeded;
    const std::string_view header = input.substr(1, end - 1);
    const std::size_t at = header.find('@');
    Header read{0, 0, input.substr(end + 1)};
    auto number = [](std::string_view digits, auto& value) {
        const auto [rest, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), value);
        return !digits.empty() && error == std::errc() && rest == digits.data() + digits.size();
    };
    if (!number(header.substr(0, at), read.seed)) return unseeded;
    if (at != std::string_view::npos && !number(header.substr(at + 1), read.checkpoint))
        return unseeded;
    return read;
}

void require_invariants(const korven::world::Game& game,
                        const korven::testing::InvariantCheck& check, const std::string& after) {
    const std::vector<std::string> broken = korven::testing::check_invariants(game, check);
    if (broken.empty()) return;
    std::string report = "after " + after + ":";
    for (const std::string& what : broken)
        report += "\n  " + what;
    korven::fuzz::fail(report);
}

// The new game at the start menu, then the game each time the shipped walkthrough first reaches
// a floor. A walkthrough that no longer plays to its end still gives the floors it reached.
std::vector<korven::world::Game> make_checkpoints() {
    using namespace korven;
    std::vector<world::Game> games{world::Game(fuzz::shipped_tables())};
    try {
        const testing::Walkthrough walk = testing::read_walkthrough(
            KORVEN_SHIPPED_WALKTHROUGH, KORVEN_SHIPPED_CONTENT_DIR, KORVEN_FIXTURES_DIR);
        std::vector<std::string> floors;
        testing::play_walkthrough(walk, [&](const testing::CommandShown& shown) {
            const world::Game& game = *shown.game;
            if (game.session_state != world::SessionState::Playing) return;
            if (std::find(floors.begin(), floors.end(), game.player.floor_id) != floors.end())
                return;
            floors.push_back(game.player.floor_id);
            games.push_back(game);
            games.back().rng = nullptr;
        });
    } catch (const std::exception&) {
    }
    // Each input then checks only what its own commands may have broken.
    for (const world::Game& game : games) {
        testing::InvariantCheck whole;
        whole.save_round_trip = false;
        require_invariants(game, whole, "reaching a checkpoint");
    }
    return games;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace korven;
    fuzz::start_without_save();
    const Header header = read_header(fuzz::as_text(data, size));
    testing::SeededRng rng(header.seed);
    // Copying a game built once costs less than building the world again for every input.
    static const std::vector<world::Game> checkpoints = make_checkpoints();
    world::Game game = checkpoints[header.checkpoint % checkpoints.size()];
    game.rng = &rng;
    presentation::ScriptedConsole console(header.script);
    std::string last_line = "no command";
    auto check_everywhere = [&] {
        testing::InvariantCheck whole;
        whole.save_round_trip = false;
        require_invariants(game, whole, last_line);
    };
    for (int count = 0; count < MAX_COMMANDS && game.running; ++count) {
        const std::optional<std::string> line = console.read_line();
        if (!line) break;
        const parser::Command command = parser::parse_command(*line);
        // A LOAD or a new game may take the world back: the world it replaces is checked whole
        // first, and nothing after it is held to the state before it.
        const bool restarts = command.verb == "load" || command.verb == "start";
        if (restarts) check_everywhere();
        const bool playing = game.session_state == world::SessionState::Playing;
        std::vector<world::RoomRef> rooms{{game.player.floor_id, game.player.room_id}};
        const testing::InvariantBaseline before = testing::take_baseline(game, false, rooms);
        const world::CommandResult result = playing ? session::resolve(game, command)
                                                    : session::resolve_menu_command(game, command);
        session::print_result(game, console, result);
        console.clear_output();
        last_line = "\"" + *line + "\"";
        const world::RoomRef now{game.player.floor_id, game.player.room_id};
        if (now != rooms.front()) rooms.push_back(now);
        testing::InvariantCheck local;
        local.before = restarts ? nullptr : &before;
        local.save_round_trip = false;
        local.rooms = rooms;
        require_invariants(game, local, last_line);
    }
    check_everywhere();
    return 0;
}
