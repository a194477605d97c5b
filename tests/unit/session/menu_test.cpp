/*
 * Runs whole sessions through a scripted console and compares the full transcript: the banner and
 * start menu first, then a "> " prompt before each answer, with lines separated by blank ones. It
 * covers the words the menu accepts, quitting by abbreviation or at end of input, an interrupt
 * escaping run, and how START resets a used game, keeps an injected random source and works from a
 * title-only game. The game-over test checks that the death lines come once and that the loop then
 * answers like the menu.
 */
#include <gtest/gtest.h>

#include "engine/presentation/console.h"
#include "engine/world/game_over.h"
#include "support/scripted_rng.h"
#include "unit/session/session_fixture.h"

namespace korven::testing {
namespace {

const std::string kBanner =
    "============================================================\n"
    "                           KORVEN                           \n"
    "============================================================\n"
    "THE PARSER DUNGEON CRAWLER\n\n";
// Shown again whenever the menu gets a command it does not act on.
const std::string kMenu =
    "TYPE \"LOAD\" TO BEGIN YOUR PREVIOUS GAME.\n\n"
    "TYPE \"START\" TO BEGIN A NEW GAME.\n\n";
const std::string kHallView =
    "HALL\n\nA COLD HALL.\n\nYOU CAN SEE:\n\n* CRATE 1\n\n* CRATE 2\n\n* NORTH\n\n";

TEST(SessionLoop, PlaysAScriptedSessionOnAPipeAsPlainText) {
    world::Game game = session_game();
    const std::string out = transcript(game, "START\nNORTH\nQUIT\n");
    EXPECT_EQ(out, kBanner + kMenu + "\n> " + kHallView + "\n> " +
                       "YOU GO NORTH.\n\nYARD\n\nWIND AND STONE.\n\nYOU CAN SEE:\n\n* SOUTH\n\n" +
                       "\n> QUIT.\n\n");
    EXPECT_FALSE(game.running);
    // Only NORTH spends time; START and QUIT leave the turn count alone, so one turn is counted.
    EXPECT_EQ(game.world.turns, 1);
}

struct MenuCase {
    const char* typed;
    std::string answer;
};

class MenuCommands : public ::testing::TestWithParam<MenuCase> {};

TEST_P(MenuCommands, AnswerAtTheStartMenu) {
    world::Game game = session_game();
    const std::string out = transcript(game, std::string(GetParam().typed) + "\nQUIT\n");
    EXPECT_EQ(out, kBanner + kMenu + "\n> " + GetParam().answer + "\n> QUIT.\n\n");
}

// HELP, LOOK, SAVE and a bare Q or N are not menu commands and re-show the menu. CONTINUE and LOAD
// GAME act as LOAD, and NEW GAME and START GAME act as START.
INSTANTIATE_TEST_SUITE_P(
    Menu, MenuCommands,
    ::testing::Values(MenuCase{"", kMenu}, MenuCase{"HELP", kMenu}, MenuCase{"LOOK", kMenu},
                      MenuCase{"SAVE", kMenu}, MenuCase{"Q", kMenu}, MenuCase{"N", kMenu},
                      MenuCase{"CONTINUE", "NO SAVED PROGRESS WAS FOUND.\n\n"},
                      MenuCase{"LOAD GAME", "NO SAVED PROGRESS WAS FOUND.\n\n"},
                      MenuCase{"NEW GAME", kHallView}, MenuCase{"START GAME", kHallView}));

TEST(SessionLoop, AbbreviatedQuitEndsAtTheMenu) {
    world::Game game = session_game();
    // QUI quits, so the START after it is never read and no hall view appears.
    EXPECT_EQ(transcript(game, "QUI\nSTART\n"), kBanner + kMenu + "\n> QUIT.\n\n");
}

TEST(SessionLoop, LoadWithoutSaveLeavesTheMenuInCharge) {
    world::Game game = session_game();
    transcript(game, "CONTINUE\nLOOK\nQUIT\n");
    EXPECT_EQ(game.session_state, world::SessionState::Menu);
}

TEST(SessionLoop, EndOfInputEndsTheGameInAnOrderlyWay) {
    world::Game game = session_game();
    // When input ends at the next prompt, the loop writes a newline and quits, and its QUIT. is
    // followed by a single newline rather than a blank line.
    EXPECT_EQ(transcript(game, "START"), kBanner + kMenu + "\n> " + kHallView + "\n> \nQUIT.\n");
}

TEST(SessionLoop, InterruptAtThePromptReachesTheEntryRoutine) {
    world::Game game = session_game();
    presentation::ScriptedConsole console("START\n");
    console.interrupt_at_end_of_input();
    EXPECT_THROW(session::run(game, console), presentation::Interrupted);
}

TEST(NewGame, StartsFromTheAuthoredWorldWithTurnsAtZero) {
    world::Game game = session_game();
    // Each change below dirties the game, so the checks after START show that it is reset rather
    // than merely left untouched.
    game.world.containers.find("CRATE_1")->is_broken = true;
    game.player.room_id = "yard";
    game.player.hp = 0;
    game.world.turns = 12;
    game.session_state = world::SessionState::GameOver;

    world::CommandResult result =
        session::resolve_menu_command(game, parser::parse_command("START"));

    EXPECT_FALSE(result.consumed_time);
    EXPECT_EQ(game.session_state, world::SessionState::Playing);
    EXPECT_EQ(game.player.room_id, "start");
    EXPECT_EQ(game.player.hp, 30);
    EXPECT_EQ(game.world.turns, 0);
    EXPECT_FALSE(game.world.containers.find("CRATE_1")->is_broken);
    EXPECT_EQ(plain(result).front(), "HALL");
}

// The game the executable starts with has no world until START or LOAD lays one out.
TEST(NewGame, FromTheTitleStartsLikeAnyGame) {
    const world::Game authored = session_game();
    world::Game game = world::Game::at_title(authored.content);
    EXPECT_EQ(game.session_state, world::SessionState::Menu);
    EXPECT_EQ(transcript(game, "LOOK\nSTART\nQUIT\n"),
              kBanner + kMenu + "\n> " + kMenu + "\n> " + kHallView + "\n> QUIT.\n\n");
    EXPECT_EQ(game.player.room_id, "start");
    EXPECT_EQ(game.player.hp, authored.player.hp);
    // The container count matching the authored game's shows that START laid out the full world
    // from content alone.
    EXPECT_EQ(game.world.containers.size(), authored.world.containers.size());
}

// A test scripts the draws of a whole session, START included.
TEST(NewGame, KeepsAnInjectedRandomSource) {
    world::Game game = session_game();
    ScriptedRng rng{{1, 6, 3}};
    game.rng = &rng;
    session::resolve_menu_command(game, parser::parse_command("START"));
    EXPECT_EQ(game.rng, &rng);
    // The scripted draw answers this randint call, which shows START did not replace the source.
    EXPECT_EQ(world::randint(game, 1, 6), 3);
}

TEST(GameOver, AnnouncesOneDeathOnceThenTheMenuAnswers) {
    world::Game game = session_game();
    game.session_state = world::SessionState::Playing;
    EXPECT_EQ(world::enter_game_over(game), world::GAME_OVER_LINES);
    game.player.hp = 5;
    // A second entry is not announced again, yet it still forces HP from 5 down to zero.
    EXPECT_TRUE(world::enter_game_over(game).empty());
    EXPECT_EQ(game.player.hp, 0);

    presentation::ScriptedConsole console("LOOK\nQUIT\n");
    session::run(game, console);  // the loop starts at the menu; game over answers alike
    EXPECT_EQ(console.output(), kBanner + kMenu + "\n> " + kMenu + "\n> QUIT.\n\n");
}

}  // namespace
}  // namespace korven::testing
