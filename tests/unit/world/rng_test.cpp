/*
 * Tests the scripted random source and the game's draw helpers. A scripted draw is a range with
 * its answer, given as {low, high, value}, and draws are answered in the order listed. A draw of
 * another range, an unlisted draw, a draw still unmade at destruction or on expect_all_drawn, and
 * an answer outside its own range each fail the running test without stopping it. The GameDraws
 * tests check that world::randint and world::chance draw from game.rng when a source is set there,
 * and from the game's own source when none is.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "support/scripted_rng.h"
#include "unit/world/navigation_fixture.h"

namespace korven::testing {
namespace {

const FixtureWorld kOneRoom{
    R"({"f": {"name": "F", "rooms": {"start": {"name": "HALL", "desc": "BARE."}}}})"};

TEST(ScriptedRng, AnswersTheListedDrawsInOrder) {
    ScriptedRng rng{{1, 6, 4}, {1, 100, 100}};
    // add_chance(1) queues a 1..100 draw that answers 1, as the third randint shows, and it counts
    // toward draws_left with the two listed draws.
    rng.add_chance(1);
    EXPECT_EQ(rng.draws_left(), 3u);
    EXPECT_EQ(rng.randint(1, 6), 4);
    EXPECT_EQ(rng.randint(1, 100), 100);
    EXPECT_EQ(rng.randint(1, 100), 1);
    EXPECT_EQ(rng.draws_made(), 3);
    EXPECT_EQ(rng.draws_left(), 0u);
}

// What each failing script does, written outside the macros that watch for the failure.
void draw_of_another_range() {
    ScriptedRng rng{{1, 6, 4}};
    rng.randint(1, 100);
}
void draw_not_listed() {
    ScriptedRng rng;
    rng.randint(2, 5);
}
void draw_left_at_destruction() {
    // Nothing is drawn, so the unmade 1..6 draw is reported when rng is destroyed at the closing
    // brace.
    ScriptedRng rng{{1, 6, 4}};
}
void draw_left_when_checked() {
    ScriptedRng rng{{1, 6, 4}, {0, 1, 0}};
    rng.randint(1, 6);
    // Only the 1..6 draw was made, so the report names the leftover 0..1 draw and gives the count
    // of draws made so far, 1.
    rng.expect_all_drawn();
}
void value_outside_its_range() {
    ScriptedRng rng;
    rng.add_draw(1, 6, 7);
}

TEST(ScriptedRng, FailsTheTestOnADrawItDidNotExpect) {
    EXPECT_NONFATAL_FAILURE(draw_of_another_range(),
                            "draw 1 is 1..100 but the script expects 1..6 = 4");
    EXPECT_NONFATAL_FAILURE(draw_not_listed(), "draw 1 (2..5) was not expected");
}

TEST(ScriptedRng, FailsTheTestOnDrawsLeftOver) {
    EXPECT_NONFATAL_FAILURE(draw_left_at_destruction(), "1..6 = 4 was never made");
    EXPECT_NONFATAL_FAILURE(draw_left_when_checked(), "0..1 = 0 was never made (1 draws made)");
}

TEST(ScriptedRng, FailsTheTestOnAValueOutsideItsOwnRange) {
    EXPECT_NONFATAL_FAILURE(value_outside_its_range(),
                            "scripted draw 1..6 = 7 is outside its own range");
}

TEST(GameDraws, ComeFromTheInjectedSource) {
    world::Game game = navigation_game(kOneRoom);
    ScriptedRng rng{{3, 9, 9}, {-2, 2, -2}};
    game.rng = &rng;
    EXPECT_EQ(world::randint(game, 3, 9), 9);
    EXPECT_EQ(world::randint(game, -2, 2), -2);
}

TEST(GameDraws, WithoutAnInjectedSourceStayInTheRangeAndReachBothEnds) {
    world::Game game = navigation_game(kOneRoom);
    bool low_seen = false;
    bool high_seen = false;
    // With 400 draws over three values, seeing neither end would point to a range that is off by
    // one.
    for (int i = 0; i < 400; ++i) {
        const int value = world::randint(game, 4, 6);
        ASSERT_GE(value, 4);
        ASSERT_LE(value, 6);
        low_seen = low_seen || value == 4;
        high_seen = high_seen || value == 6;
    }
    EXPECT_TRUE(low_seen);
    EXPECT_TRUE(high_seen);
    // A range of one value can only answer that value.
    EXPECT_EQ(world::randint(game, 5, 5), 5);
}

// A percent chance is one draw from 1 to 100 that succeeds when it is at most the percent.
TEST(GameDraws, AChanceSucceedsWhenTheDrawIsAtMostThePercent) {
    struct Case {
        int percent;
        int draw;
        bool succeeds;
    };
    // The out-of-range percents show the rule holds as written: at -5 no draw from 1 to 100 is at
    // most the percent, and at 150 even a draw of 100 succeeds.
    constexpr Case cases[] = {
        {30, 30, true},   {30, 31, false}, {30, 1, true},  {0, 1, false},
        {100, 100, true}, {1, 1, true},    {-5, 1, false}, {150, 100, true},
    };
    for (const Case& c : cases) {
        world::Game game = navigation_game(kOneRoom);
        ScriptedRng rng{{1, 100, c.draw}};
        game.rng = &rng;
        EXPECT_EQ(world::chance(game, c.percent), c.succeeds)
            << c.percent << "% with a draw of " << c.draw;
        // Exactly one draw is made even when the percent alone settles the outcome.
        EXPECT_EQ(rng.draws_made(), 1);
    }
}

}  // namespace
}  // namespace korven::testing
