/*
 * Tests enemy pursuit. move_with_enemy_pursuit moves the player through the given walk function;
 * when enemies that track were left behind, it ends the old fight and leaves a pending record in
 * the new room. resolve_pending_pursuit, called with the next command, brings the living trackers
 * across unless a closed or locked barrier cuts them off, then starts or joins a fight there. In
 * these tests the GHOUL and BAT follow and the SKELETON does not. walk and route_of give the small
 * map the tests need: start, with hall to the north and den to the east.
 */
#include <gtest/gtest.h>

#include "engine/combat/pursuit.h"
#include "engine/world/answer.h"
#include "unit/combat/fight_fixture.h"

namespace korven::testing {
namespace {

using world::CombatState;
using world::RoomState;

// Movement as the tests need it: north (or n) to the hall, east to the den, anything else
// nowhere.
world::CommandResult walk(world::Game& game, const std::string& direction) {
    // Any other direction leaves room_id as it was, which the tests use as a move that fails.
    if (direction == "north" || direction == "n") game.player.room_id = "hall";
    if (direction == "east") game.player.room_id = "den";
    return world::answer({"YOU GO " + direction + "."});
}

// Only the short phrase n has a route here, and it maps to north.
std::optional<std::string> route_of(const world::Room&, std::string_view phrase) {
    if (phrase == "n") return std::string("north");
    return std::nullopt;
}

TEST(Pursuit, LeavingWithTrackersEndsTheFightAndLeavesAPendingRecord) {
    world::Game game = fight_game();
    place(game, "start", {"GHOUL", "SKELETON"});
    RoomState(room(game, "start")).start_combat(world::Turn::Player);

    // The record keeps the origin floor and room, and the barrier OAK_DOOR that a later cut-off
    // checks.
    const world::CommandResult moved = combat::move_with_enemy_pursuit(game, "n", walk, route_of);
    EXPECT_EQ(where(game), "f/hall");
    // Leaving with trackers ends the old fight.
    EXPECT_FALSE(RoomState(room(game, "start")).has_combat());
    const auto pending = RoomState(room(game, "hall")).pending_pursuit();
    ASSERT_TRUE(pending);
    EXPECT_EQ(pending->origin_floor, "f");
    EXPECT_EQ(pending->origin_room, "start");
    EXPECT_EQ(pending->barrier_id, "OAK_DOOR");
}

TEST(Pursuit, NoTrackersOrNoMoveLeavesNothingBehind) {
    struct Case {
        std::vector<std::string> enemies;
        const char* direction;
    };
    // A SKELETON alone has no tracker, and west is no move for walk. In both cases the fight in
    // start goes on and the hall gets no record.
    for (const Case& c : {Case{{"SKELETON"}, "north"}, Case{{"GHOUL"}, "west"}}) {
        world::Game game = fight_game();
        place(game, "start", c.enemies);
        RoomState(room(game, "start")).start_combat(world::Turn::Player);
        combat::move_with_enemy_pursuit(game, c.direction, walk);
        EXPECT_TRUE(RoomState(room(game, "start")).has_combat()) << c.direction;
        EXPECT_FALSE(RoomState(room(game, "hall")).pending_pursuit()) << c.direction;
    }
}

TEST(Pursuit, TrackersArriveWithTheNextCommandAndStartAFight) {
    world::Game game = fight_game();
    place(game, "start", {"GHOUL", "SKELETON"});
    world::living_enemies(game).front().set_hp(3);
    // No fight is running before the move, yet the GHOUL still tracks and a record is left.
    combat::move_with_enemy_pursuit(game, "north", walk);

    ScriptedRng rng{{1, 20, 20}, {1, 20, 1}};  // the player wins the new initiative
    game.rng = &rng;
    // The follow line comes first and the initiative line last.
    EXPECT_EQ(combat::resolve_pending_pursuit(game),
              (std::vector<std::string>{"THE GHOUL FOLLOWS YOU INTO THE ROOM.",
                                        "A GHOUL LURCHES OUT.", "IT SNIFFS THE AIR.",
                                        "THE GHOUL READIES ITSELF.", "YOU ACT FIRST."}));
    EXPECT_FALSE(RoomState(room(game, "hall")).pending_pursuit());
    // The ghoul comes as it was; the skeleton stays behind.
    EXPECT_EQ(world::living_enemies(game).front().hp(), 3);
    EXPECT_EQ(labels(game, "start"), std::vector<std::string>{"SKELETON"});
    // Asked again, nothing more arrives.
    EXPECT_TRUE(combat::resolve_pending_pursuit(game).empty());
}

TEST(Pursuit, AClosedOrLockedBarrierOnTheRouteCutsThemOff) {
    for (const char* state : {"CLOSED", "LOCKED"}) {
        world::Game game = fight_game();
        place(game, "start", {"BAT", "SKELETON", "GHOUL"});
        // The barrier is shut after the move, so its state when the pursuit resolves is what
        // counts.
        combat::move_with_enemy_pursuit(game, "north", walk);
        barrier(game, "OAK_DOOR").set_state(state);
        // Nothing is scripted, because cutting the trackers off opens no fight.
        ScriptedRng rng;
        game.rng = &rng;
        EXPECT_EQ(combat::resolve_pending_pursuit(game),
                  std::vector<std::string>{"THE OAK DOOR CUTS OFF THE BAT AND GHOUL."});
        EXPECT_EQ(labels(game, "start"), (std::vector<std::string>{"BAT", "SKELETON", "GHOUL"}));
        EXPECT_TRUE(labels(game, "hall").empty());
    }
}

TEST(Pursuit, JoiningARunningFightRenumbersLabelsAndRollsNoInitiative) {
    world::Game game = fight_game();
    place(game, "start", {"BAT"});
    place(game, "den", {"BAT", "SKELETON"});
    // The den's fight is already running, so the arriving BAT joins it.
    RoomState(room(game, "den")).start_combat(world::Turn::Player);
    world::living_enemies_in_room(game, room(game, "den")).back().set_hp(0);  // dead skeleton
    combat::move_with_enemy_pursuit(game, "east", walk);

    // Nothing is scripted, because joining a running fight rolls no initiative.
    ScriptedRng rng;
    game.rng = &rng;
    EXPECT_EQ(combat::resolve_pending_pursuit(game),
              std::vector<std::string>{"THE BAT 2 FOLLOWS YOU INTO THE ROOM."});
    // The BAT already in the den becomes BAT 1 and the newcomer becomes BAT 2, the name the follow
    // line already used.
    EXPECT_EQ(labels(game, "den"), (std::vector<std::string>{"BAT 1", "BAT 2"}));
    // The den's dead are dropped from its list as the newcomers join.
    EXPECT_EQ(room(game, "den").state["combatants"].size(), 2u);
    EXPECT_TRUE(room(game, "start").state["combatants"].empty());
}

TEST(Pursuit, APendingRecordWithoutItsOriginOrLivingTrackersGivesNothing) {
    world::Game game = fight_game();
    // The origin room nowhere does not exist, so there is no one to bring.
    RoomState(room(game, "start")).set_pending_pursuit({"f", "nowhere", ""});
    EXPECT_TRUE(combat::resolve_pending_pursuit(game).empty());
    place(game, "hall", {"GHOUL"});
    world::living_enemies_in_room(game, room(game, "hall")).front().set_hp(0);
    // The origin exists but holds only a dead GHOUL, and the record is still removed.
    RoomState(room(game, "start")).set_pending_pursuit({"f", "hall", ""});
    EXPECT_TRUE(combat::resolve_pending_pursuit(game).empty());
    EXPECT_FALSE(RoomState(room(game, "start")).pending_pursuit());
}

}  // namespace
}  // namespace korven::testing
