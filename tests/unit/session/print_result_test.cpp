#include <gtest/gtest.h>

#include "unit/session/session_fixture.h"

namespace korven::testing {
namespace {

// A crypt whose ghoul speaks two authored lines that wait for the player.
const FixtureWorld kCryptWorld{
    R"({"f": {"name": "F", "rooms": {
          "start": {"name": "CRYPT", "desc": "DUST.", "enemies": ["GHOUL"]}}}})",
};

presentation::ScriptedConsole terminal(std::string_view keys) {
    presentation::ScriptedConsole console;
    console.set_input_terminal(true);
    console.set_output_terminal(true);
    console.set_environment("NO_COLOR", "1");
    console.add_keys(keys);
    return console;
}

world::CommandResult lines(std::vector<std::string> text) {
    world::CommandResult result;
    result.lines = std::move(text);
    return result;
}

TEST(PrintResult, SkippingOnAPacedLineLeavesOutTheOtherPacedLinesOnly) {
    world::Game game = navigation_game(kCryptWorld);
    presentation::ScriptedConsole console = terminal("\x1b");
    session::print_result(game, console,
                          lines({"A GHOUL LURCHES OUT.", "IT SNIFFS THE AIR.", "YOU ACT FIRST."}));
    EXPECT_EQ(console.output(), "A GHOUL LURCHES OUT.\n\n\nYOU ACT FIRST.\n\n");
    EXPECT_EQ(console.keys_read(), 1);
}

TEST(PrintResult, PacedLinesWaitForEnterOneByOne) {
    world::Game game = navigation_game(kCryptWorld);
    presentation::ScriptedConsole console = terminal("\n\n");
    session::print_result(game, console, lines({"A GHOUL LURCHES OUT.", "IT SNIFFS THE AIR."}));
    EXPECT_EQ(console.output(), "A GHOUL LURCHES OUT.\n\nIT SNIFFS THE AIR.\n\n");
    EXPECT_EQ(console.keys_read(), 2);
}

TEST(PrintResult, WithoutSkipPermissionEscapeDoesNothing) {
    world::Game game = navigation_game(kCryptWorld);
    game.settings["presentation"] = {{"dialogue_skip", false}};
    presentation::ScriptedConsole console = terminal("\x1b\n\n");
    session::print_result(game, console, lines({"A GHOUL LURCHES OUT.", "IT SNIFFS THE AIR."}));
    EXPECT_EQ(console.output(), "A GHOUL LURCHES OUT.\n\nIT SNIFFS THE AIR.\n\n");
    EXPECT_EQ(console.keys_read(), 3);
}

TEST(PrintResult, BlocksAfterASkipShowOnlyTheInstantOnes) {
    world::Game game = navigation_game(kCryptWorld);
    world::CommandResult result = lines({"NEVER SHOWN WHEN BLOCKS EXIST."});
    using content::BlockMode;
    result.presentation = {{BlockMode::Instant, {"YOU GO DOWN."}},
                           {BlockMode::Dialogue, {"ONE.", "TWO."}},
                           {BlockMode::Typewriter, {"THREE."}},
                           {BlockMode::Instant, {"YOU ACT FIRST."}}};
    presentation::ScriptedConsole console = terminal("\x1b");
    session::print_result(game, console, result);
    EXPECT_EQ(console.output(), "YOU GO DOWN.\n\nONE.\n\n\nYOU ACT FIRST.\n\n");
}

TEST(PrintResult, OnAPipeEveryLineShowsAtOnceAndNothingIsRead) {
    world::Game game = navigation_game(kCryptWorld);
    presentation::ScriptedConsole console;
    session::print_result(game, console,
                          lines({"A GHOUL LURCHES OUT.", "IT SNIFFS THE AIR.", "[RED]RUN.[/]"}));
    EXPECT_EQ(console.output(), "A GHOUL LURCHES OUT.\n\nIT SNIFFS THE AIR.\n\nRUN.\n\n");
    EXPECT_EQ(console.keys_read(), 0);
}

TEST(PrintResult, AnEmptyResultShowsNothing) {
    world::Game game = navigation_game(kCryptWorld);
    presentation::ScriptedConsole console;
    session::print_result(game, console, world::CommandResult{});
    EXPECT_EQ(console.output(), "");
}

}  // namespace
}  // namespace korven::testing
