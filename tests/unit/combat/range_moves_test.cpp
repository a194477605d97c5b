/*
 * Tests range bands and the ADVANCE and RETREAT commands. band_one_step moves a band one place
 * along FAR, MID and CLOSE. change_combat_range applies that step to one target, opening a fight
 * first if none is running, and then lets the enemies act. Refusals return their lines without
 * taking time, without draws and without opening a fight.
 */
#include <gtest/gtest.h>

#include "engine/combat/range_moves.h"
#include "engine/combat/stances.h"
#include "unit/combat/fight_fixture.h"

namespace korven::testing {
namespace {

using combat::BandStep;
using world::CombatState;
using world::RoomState;

TEST(Bands, OneStepNeverPastEitherEnd) {
    struct Case {
        const char* band;
        BandStep step;
        const char* expected;
    };
    // Steps clamp at both ends, and the unknown band in the last case comes back as MID when moved
    // farther.
    for (const Case& c :
         {Case{"FAR", BandStep::Closer, "MID"}, Case{"MID", BandStep::Closer, "CLOSE"},
          Case{"CLOSE", BandStep::Closer, "CLOSE"}, Case{"CLOSE", BandStep::Farther, "MID"},
          Case{"MID", BandStep::Farther, "FAR"}, Case{"FAR", BandStep::Farther, "FAR"},
          Case{"NOWHERE", BandStep::Farther, "MID"}})
        EXPECT_EQ(combat::band_one_step(c.band, c.step), c.expected) << c.band;
}

TEST(RangeChange, AdvanceAndRetreatMoveTheEnemyOneBandAndTheEnemiesAct) {
    struct Case {
        const char* action;
        const char* from;
        std::vector<std::string> lines;
    };
    // The MUMMY starts at MID in both cases and ends there again, because its own turn moves it
    // back.
    const std::vector<Case> cases = {
        // The MUMMY prefers MID: brought to CLOSE it spends its attack stepping back.
        {"ADVANCE",
         "MID",
         {"YOU ADVANCE TOWARD THE MUMMY.", "RANGE: CLOSE", "THE MUMMY MOVES TO MID RANGE."}},
        // Sent to FAR it closes in again.
        {"RETREAT",
         "MID",
         {"YOU RETREAT FROM THE MUMMY.", "RANGE: FAR", "THE MUMMY MOVES TO MID RANGE."}},
    };
    for (const Case& c : cases) {
        world::Game game = fight_game();
        place(game, "start", {"MUMMY"});
        world::living_enemies(game).front().set_range(c.from);
        RoomState(room(game, "start")).start_combat(world::Turn::Player);
        // A DODGE stance is set first, so the test can see that the enemy's range step does not
        // spend it.
        CombatState(room(game, "start")).set_player_defense("DODGE");
        ScriptedRng rng;
        game.rng = &rng;
        // An empty target picks the only enemy.
        const world::CommandResult result = combat::change_combat_range(game, "", c.action);
        EXPECT_TRUE(result.consumed_time);
        ASSERT_GE(result.lines.size(), c.lines.size());
        EXPECT_EQ(first_lines(result.lines, c.lines.size()), c.lines) << c.action;
        EXPECT_EQ(world::living_enemies(game).front().range(), "MID");
        // A range move of the enemy leaves the stance for a later blow.
        EXPECT_EQ(combat::current_stance(game), "DODGE");
    }
}

TEST(RangeChange, RefusalsTakeNoTimeAndRollNoInitiative) {
    world::Game game = fight_game();
    ScriptedRng rng;
    game.rng = &rng;
    // With no enemy at all, the command is refused before any target is looked for.
    EXPECT_EQ(combat::change_combat_range(game, "", "ADVANCE").lines,
              std::vector<std::string>{"THERE IS NO ENEMY TO MOVE AGAINST."});

    place(game, "start", {"BAT", "MUMMY", "BAT"});
    struct Case {
        const char* target;
        const char* action;
        std::vector<std::string> lines;
    };
    // The two BATs are numbered BAT 1 and BAT 2 while the single MUMMY keeps its bare name. An
    // empty or ambiguous target lists all three, and the very long number is read as a name that
    // is not found.
    const std::vector<Case> cases = {
        {"", "RETREAT", {"RETREAT FROM WHICH ENEMY?", "* BAT 1", "* MUMMY", "* BAT 2"}},
        {"BAT", "ADVANCE", {"ADVANCE FROM WHICH ENEMY?", "* BAT 1", "* MUMMY", "* BAT 2"}},
        {"GOBLIN", "ADVANCE", {"NO GOBLIN HERE."}},
        {"99999999999999999999", "ADVANCE", {"NO 99999999999999999999 HERE."}},
        // BAT 1 starts at FAR, as it prefers: no fight is opened behind the refusal.
        {"BAT 1", "RETREAT", {"THE BAT 1 IS ALREADY AT FAR RANGE."}},
    };
    for (const Case& c : cases) {
        const world::CommandResult result = combat::change_combat_range(game, c.target, c.action);
        EXPECT_EQ(result.lines, c.lines) << c.target;
        EXPECT_FALSE(result.consumed_time) << c.target;
    }
    // None of the refusals opened a fight.
    EXPECT_FALSE(RoomState(room(game, "start")).has_combat());
}

TEST(RangeChange, AStunnedPlayerStillMovesAndTheStunCountsDown) {
    world::Game game = fight_game();
    place(game, "start", {"SWIFT"});
    world::living_enemies(game).front().set_range("CLOSE");
    RoomState(room(game, "start")).start_combat(world::Turn::Player);
    // A STUN of duration 1 does not stop the retreat and runs out within the same command.
    game.player.statuses["STUN"] = Json{{"damage", 0}, {"duration", 1}};
    ScriptedRng rng;
    game.rng = &rng;
    const world::CommandResult result = combat::change_combat_range(game, "SWIFT", "RETREAT");
    EXPECT_EQ(first_lines(result.lines, 3), (std::vector<std::string>{"YOU RETREAT FROM THE SWIFT.",
                                                                      "RANGE: MID", "STUN ENDS."}));
}

TEST(RangeChange, OpeningTheFightFirstThenTheMove) {
    world::Game game = fight_game();
    place(game, "start", {"MUMMY"});
    // Player 20 + 4 beats the MUMMY's 1.
    ScriptedRng rng{{1, 20, 20}, {1, 20, 1}};
    game.rng = &rng;
    // No fight is running, so the command first rolls initiative and then makes the move.
    const world::CommandResult result = combat::change_combat_range(game, "MUMMY", "ADVANCE");
    EXPECT_EQ(first_lines(result.lines, 4),
              (std::vector<std::string>{"THE MUMMY READIES ITSELF.", "YOU ACT FIRST.",
                                        "YOU ADVANCE TOWARD THE MUMMY.", "RANGE: CLOSE"}));
}

}  // namespace
}  // namespace korven::testing
