/*
 * Checks when a move out of or into a fighting room gives the enemies a turn. Walking east out of
 * an active fight, or roping back to an altar room that holds a paused fight, produces no enemy
 * attack. A failed move inside the fight's room still lets the skeleton strike. Both fights start
 * on the player's turn, so any attack line would have to come from an enemies' turn run by the
 * command itself.
 */
#include <gtest/gtest.h>

#include "engine/world/bag.h"
#include "unit/combat/fight_fixture.h"
#include "unit/session/session_fixture.h"

namespace korven::testing {
namespace {

using world::RoomState;

// A fight on the player's turn in the yard against a skeleton, and a paused fight of its own in
// the den east of it. Any enemies' turn would draw the skeleton's damage, which no test lists.
world::Game two_fights() {
    world::Game game = fight_game();
    place(game, "start", {"SKELETON"});
    place(game, "den", {"SKELETON"});
    // start_combat on a temporary RoomState lasts in the room itself, which the has_combat checks
    // later in this file rely on.
    RoomState(room(game, "start")).start_combat(world::Turn::Player);
    RoomState(room(game, "den")).start_combat(world::Turn::Player);
    return game;
}

TEST(FightAccounting, LeavingTheFightsRoomGivesNoEnemyTurnThereOrInAPausedFightAhead) {
    world::Game game = two_fights();
    ScriptedRng rng;
    game.rng = &rng;
    const world::CommandResult result = play(game, "EAST");
    EXPECT_EQ(where(game), "f/den");
    EXPECT_TRUE(result.consumed_time);
    for (const std::string& line : plain(result))
        EXPECT_EQ(line.find("ATTACKS YOU"), std::string::npos) << line;
}

TEST(FightAccounting, TheRetreatRopeNeverRunsAnEnemiesTurnAlsoIntoAnAltarRoomsPausedFight) {
    world::Game game = two_fights();
    game.player.last_altar_floor_id = "f";
    game.player.last_altar_room_id = "den";
    world::add_one(game.world.bag().contents, "RETREAT ROPE");
    game.world.bag().is_open = true;
    ScriptedRng rng;
    game.rng = &rng;
    const world::CommandResult result = play(game, "USE RETREAT ROPE");
    ASSERT_FALSE(result.lines.empty());
    EXPECT_EQ(plain(result).front(), "YOU USE THE RETREAT ROPE AND RETREAT TO THE LAST ALTAR.");
    EXPECT_EQ(where(game), "f/den");
    for (const std::string& line : plain(result))
        EXPECT_EQ(line.find("ATTACKS YOU"), std::string::npos) << line;
    // The rope ends the fight left behind in the yard but keeps the den's paused fight in place.
    EXPECT_FALSE(RoomState(room(game, "start")).has_combat());
    EXPECT_TRUE(RoomState(room(game, "den")).has_combat());
}

TEST(FightAccounting, AFailedMoveInTheFightsRoomStillGivesTheEnemiesTheirTurn) {
    world::Game game = two_fights();
    world::living_enemies(game).front().set_range("CLOSE");
    ScriptedRng rng{{1, 3, 2}};  // the skeleton's blow
    game.rng = &rng;
    // The start room has no way west, yet the refused move still counts as the player's action.
    const world::CommandResult result = play(game, "WEST");
    EXPECT_EQ(plain(result),
              (std::vector<std::string>{"YOU CANNOT GO THAT WAY.",
                                        "THE SKELETON ATTACKS YOU FOR 1 DAMAGE.", "HP: 29"}));
}

}  // namespace
}  // namespace korven::testing
