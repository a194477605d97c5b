// Typed lines through the whole command path of a game on the shipped world: the console's line
// splitting and sanitising, the parser, the session's routing for the state it is in (playing,
// game over), every verb's action, and the printing of the answer. The input is the typed text,
// one command a line. A first line "#N" seeds the random source with N, so a scripted walk
// through the world plays the same way while the fuzzer changes its end; without one the seed
// is taken from the whole input. After every command the game must still hold the invariants
// any game holds.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/parser/command_parser.h"
#include "engine/presentation/scripted_console.h"
#include "engine/session/dispatch.h"
#include "engine/session/session.h"
#include "support/invariants.h"
#include "support/seeded_rng.h"
#include "tests/fuzz/fuzz_game.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// Enough to walk the first floors; longer inputs spend the fuzzer's time on one game.
constexpr int MAX_COMMANDS = 300;

// The seed a first line "#N" gives, and the typed text after it.
std::pair<std::uint64_t, std::string_view> seed_and_script(std::string_view input) {
    const std::size_t end = input.find('\n');
    if (input.size() < 2 || input.front() != '#' || end == std::string_view::npos)
        return {korven::fuzz::seed_of(std::as_bytes(std::span(input))), input};
    std::uint64_t seed = 0;
    for (const char digit : input.substr(1, end - 1)) {
        if (digit < '0' || digit > '9')
            return {korven::fuzz::seed_of(std::as_bytes(std::span(input))), input};
        seed = seed * 10 + static_cast<std::uint64_t>(digit - '0');
    }
    return {seed, input.substr(end + 1)};
}

void require_invariants(const korven::world::Game& game,
                        const korven::testing::InvariantBaseline* before, const std::string& line) {
    korven::testing::InvariantCheck check;
    check.before = before;
    check.save_round_trip = false;
    const std::vector<std::string> broken = korven::testing::check_invariants(game, check);
    if (broken.empty()) return;
    std::string report = "after \"" + line + "\":";
    for (const std::string& what : broken)
        report += "\n  " + what;
    korven::fuzz::fail(report);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace korven;
    fuzz::start_without_save();
    const auto [seed, script] = seed_and_script(fuzz::as_text(data, size));
    testing::SeededRng rng(seed);
    // Copying a game built once costs less than building the world again for every input.
    static const world::Game new_game(fuzz::shipped_tables());
    world::Game game = new_game;
    game.rng = &rng;
    presentation::ScriptedConsole console(script);
    for (int count = 0; count < MAX_COMMANDS && game.running; ++count) {
        const std::optional<std::string> line = console.read_line();
        if (!line) break;
        const parser::Command command = parser::parse_command(*line);
        const bool playing = game.session_state == world::SessionState::Playing;
        const testing::InvariantBaseline before = testing::take_baseline(game, false);
        const world::CommandResult result = playing ? session::resolve(game, command)
                                                    : session::resolve_menu_command(game, command);
        session::print_result(game, console, result);
        console.clear_output();
        // A LOAD or a new game may take the world back; other commands are held to the state
        // before them.
        const bool restarted = command.verb == "load" || command.verb == "start";
        require_invariants(game, restarted ? nullptr : &before, *line);
    }
    return 0;
}
