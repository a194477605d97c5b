#include <gtest/gtest.h>

#include "support/scripted_rng.h"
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

using content::BlockMode;

// The ghoul's intro as the dispatcher hands it over: a dialogue block, then the rest at once.
world::CommandResult ghoul_intro(std::vector<std::string> after = {"YOU ACT FIRST."}) {
    world::CommandResult result = lines({"A GHOUL LURCHES OUT.", "IT SNIFFS THE AIR."});
    result.presentation = {{BlockMode::Dialogue, result.lines}};
    if (!after.empty()) result.presentation.push_back({BlockMode::Instant, after});
    result.lines.insert(result.lines.end(), after.begin(), after.end());
    return result;
}

TEST(PrintResult, SkippingOnAPacedLineLeavesOutTheOtherPacedLinesOnly) {
    world::Game game = navigation_game(kCryptWorld);
    presentation::ScriptedConsole console = terminal("\x1b");
    session::print_result(game, console, ghoul_intro());
    EXPECT_EQ(console.output(), "A GHOUL LURCHES OUT.\n\n\nYOU ACT FIRST.\n\n");
    EXPECT_EQ(console.keys_read(), 1);
}

TEST(PrintResult, PacedLinesWaitForEnterOneByOne) {
    world::Game game = navigation_game(kCryptWorld);
    presentation::ScriptedConsole console = terminal("\n\n");
    session::print_result(game, console, ghoul_intro({}));
    EXPECT_EQ(console.output(), "A GHOUL LURCHES OUT.\n\nIT SNIFFS THE AIR.\n\n");
    EXPECT_EQ(console.keys_read(), 2);
}

TEST(PrintResult, WithoutSkipPermissionEscapeDoesNothing) {
    world::Game game = navigation_game(kCryptWorld);
    game.settings["presentation"] = {{"dialogue_skip", false}};
    presentation::ScriptedConsole console = terminal("\x1b\n\n");
    session::print_result(game, console, ghoul_intro({}));
    EXPECT_EQ(console.output(), "A GHOUL LURCHES OUT.\n\nIT SNIFFS THE AIR.\n\n");
    EXPECT_EQ(console.keys_read(), 3);
}

// A line is paced for belonging to an authored dialogue block, never for its text: lines that
// merely read like the ghoul's intro show at once, even in the ghoul's own room.
TEST(PrintResult, ALineIsNeverPacedForWhatItSays) {
    world::Game game = navigation_game(kCryptWorld);
    presentation::ScriptedConsole console = terminal("\n\n");
    session::print_result(game, console, lines({"A GHOUL LURCHES OUT.", "IT SNIFFS THE AIR."}));
    EXPECT_EQ(console.output(), "A GHOUL LURCHES OUT.\n\nIT SNIFFS THE AIR.\n\n");
    EXPECT_EQ(console.keys_read(), 0);
}

// ATTACK that opens the fight hands the ghoul's intro over as its own dialogue block, and only
// that: the rest of the answer shows at once.
TEST(PrintResult, AnAttackThatOpensAFightPacesTheIntroItShowed) {
    world::Game game = navigation_game(kCryptWorld);
    // The initiative (the hero wins), the fist, the ghoul's blow.
    ScriptedRng rng{{1, 20, 20}, {1, 20, 1}, {1, 2, 1}, {1, 2, 1}};
    game.rng = &rng;
    const world::CommandResult result = play(game, "ATTACK");
    ASSERT_EQ(result.presentation.size(), 2u);
    EXPECT_EQ(result.presentation[0].mode, BlockMode::Dialogue);
    EXPECT_EQ(result.presentation[0].lines,
              (std::vector<std::string>{"A GHOUL LURCHES OUT.", "IT SNIFFS THE AIR."}));
    EXPECT_EQ(result.presentation[1].mode, BlockMode::Instant);
    std::vector<std::string> shown = result.presentation[0].lines;
    for (const std::string& line : result.presentation[1].lines)
        shown.push_back(line);
    EXPECT_EQ(shown, result.lines);
    EXPECT_EQ(result.presentation[1].lines.front(), "THE GHOUL READIES ITSELF.");
}

TEST(PrintResult, BlocksAfterASkipShowOnlyTheInstantOnes) {
    world::Game game = navigation_game(kCryptWorld);
    world::CommandResult result = lines({"NEVER SHOWN WHEN BLOCKS EXIST."});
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
