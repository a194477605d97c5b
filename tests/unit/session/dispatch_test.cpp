#include <gtest/gtest.h>

#include "unit/session/session_fixture.h"

namespace korven::testing {
namespace {

struct PlayCase {
    const char* typed;
    std::vector<std::string> lines;
    bool consumed_time;
};

class PlayCommands : public ::testing::TestWithParam<PlayCase> {};

TEST_P(PlayCommands, AnswerAndSpendTimeAsRouted) {
    world::Game game = session_game();
    world::CommandResult result = play(game, GetParam().typed);
    EXPECT_EQ(plain(result), GetParam().lines);
    EXPECT_EQ(result.consumed_time, GetParam().consumed_time);
}

INSTANTIATE_TEST_SUITE_P(
    Routing, PlayCommands,
    ::testing::Values(PlayCase{"", {}, false}, PlayCase{"XYZZY", {"UNKNOWN COMMAND."}, false},
                      PlayCase{"START", {"NOT IMPLEMENTED."}, false},
                      PlayCase{"YES", {"NOT IMPLEMENTED."}, false},
                      PlayCase{"WEST", {"YOU CANNOT GO THAT WAY."}, true},
                      PlayCase{"QUIT", {"QUIT."}, false},
                      PlayCase{"LOAD", {"NO SAVED PROGRESS WAS FOUND."}, false},
                      PlayCase{"BAG", {"BAG IS CLOSED."}, true}));

TEST(Dispatch, QuitStopsTheLoop) {
    world::Game game = session_game();
    play(game, "QUIT");
    EXPECT_FALSE(game.running);
}

TEST(Dispatch, AnOpenBagHoldsThePlayerInPlaceWithoutSpendingTime) {
    world::Game game = session_game();
    game.world.bag().is_open = true;
    for (const char* typed : {"NORTH", "GO WEST", "UP", "DESCEND"}) {
        world::CommandResult result = play(game, typed);
        EXPECT_EQ(result.lines, std::vector<std::string>{"YOU CANNOT MOVE WHILE YOUR BAG IS OPEN."})
            << typed;
        EXPECT_FALSE(result.consumed_time) << typed;
    }
    EXPECT_EQ(where(game), "f/start");
}

// The question an ambiguous container command leaves behind, as the room stores it.
void ask_which_crate(world::Game& game) {
    game.world.current_room(game.player).state["pending_container_action"] = {{"verb", "look_in"},
                                                                              {"target", "CRATE"}};
}

TEST(Dispatch, BareNumbersAnswerThePendingContainerQuestionUntilAnotherCommand) {
    world::Game game = session_game();
    ask_which_crate(game);

    EXPECT_EQ(plain(play(game, " 2 ")), std::vector<std::string>{"CRATE LOOKS READY TO BREAK."});
    EXPECT_EQ(plain(play(game, "1")), std::vector<std::string>{"CRATE LOOKS READY TO BREAK."});
    EXPECT_EQ(plain(play(game, "3")), std::vector<std::string>{"NO SUCH CONTAINER."});
    EXPECT_TRUE(game.world.current_room(game.player).state.contains("pending_container_action"));

    play(game, "");  // an empty line keeps the question
    EXPECT_TRUE(game.world.current_room(game.player).state.contains("pending_container_action"));

    play(game, "INVENTORY");
    EXPECT_FALSE(game.world.current_room(game.player).state.contains("pending_container_action"));
    EXPECT_EQ(plain(play(game, "2")), std::vector<std::string>{"UNKNOWN COMMAND."});
}

// Any white space the parser skips around a line also surrounds a bare number: a non-breaking
// or ideographic space, or a file separator, typed next to the digits still answers the question.
TEST(Dispatch, BareNumbersMayBeSurroundedByAnyWhiteSpace) {
    for (const char* typed : {"2\u00A0", "\u30002",
                              "\x1C"
                              "2\x1F",
                              "\t2\v"}) {
        world::Game game = session_game();
        ask_which_crate(game);
        const world::CommandResult result = play(game, typed);
        EXPECT_EQ(plain(result), std::vector<std::string>{"CRATE LOOKS READY TO BREAK."}) << typed;
    }
}

TEST(Dispatch, PendingQuestionWithoutAVerbAnswersAsAnUnknownCommand) {
    world::Game game = session_game();
    game.world.current_room(game.player).state["pending_container_action"] = Json::object();
    EXPECT_EQ(plain(play(game, "2")), std::vector<std::string>{"UNKNOWN COMMAND."});
}

TEST(Dispatch, TimeSpentOutsideAFightIsCountedByTheLoop) {
    world::Game game = session_game();
    transcript(game, "START\nWEST\nLOOK\nHELP\nBAG\nQUIT\n");
    EXPECT_EQ(game.world.turns, 3);  // WEST, LOOK and BAG spend time; HELP and QUIT do not
}

// Tests that call the dispatcher see the same counter as play: the turn is counted where it
// ends, not by the loop around it.
TEST(Dispatch, CountsTheTurnsThatSpentTime) {
    world::Game game = session_game();
    for (const char* typed : {"WEST", "LOOK", "HELP", "BAG", "XYZZY", ""})
        play(game, typed);
    EXPECT_EQ(game.world.turns, 3);
}

}  // namespace
}  // namespace korven::testing
