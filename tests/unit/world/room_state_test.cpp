// The typed views over a room's saved state: the keys they write, the values they read when a
// key is missing or malformed, and views that outlive growth of the room's state and fighters.

#include <gtest/gtest.h>

#include "engine/world/combatants.h"
#include "engine/world/room_state.h"
#include "navigation_fixture.h"

namespace korven::world {
namespace {

const testing::FixtureWorld kDen{R"json({
  "f": {"name": "FIRST", "rooms": {
    "start": {"name": "DEN", "desc": "DARK.", "enemies": ["SKELETON", "BAT"]}
  }}
})json"};

TEST(RoomState, WritesTheSavedKeys) {
    Room room;
    RoomState state(room);
    state.set_visited();
    state.set_torch_light_id(3);
    state.set_stair_unlocked("up");
    state.start_combat(Turn::Enemy).set_player_defense("BLOCK");
    state.set_pending_pursuit({"f", "hall", ""});
    state.set_finale_phase("offer");
    state.set_finale_pending_choice(true);
    state.set_finale_phase_transition(true);
    state.set_flag("game_complete");
    EXPECT_EQ(room.state, Json::parse(R"({
      "visited": true, "torch_light_id": 3, "stair_up_unlocked": true,
      "combat": {"turn": "enemy", "player_defense": "BLOCK"},
      "pending_pursuit": {"origin_floor": "f", "origin_room": "hall", "barrier_id": ""},
      "finale_phase": "offer", "finale_pending_choice": true,
      "finale_phase_transition": true, "game_complete": true})"));

    state.set_finale_pending_choice(false);
    state.set_finale_phase_transition(false);
    state.clear_pending_pursuit();
    state.end_combat();
    EXPECT_FALSE(room.state.contains("finale_pending_choice"));
    EXPECT_FALSE(room.state.contains("finale_phase_transition"));
    EXPECT_FALSE(room.state.contains("pending_pursuit"));
    EXPECT_FALSE(room.state.contains("combat"));
}

TEST(RoomState, ReadsAbsentAndMalformedValuesAsAbsent) {
    struct Case {
        const char* what;
        const char* state;
    };
    const Case cases[] = {
        {"an empty map", "{}"},
        {"values of the wrong kind", R"({"visited": 1, "torch_light_id": "3",
            "stair_down_unlocked": "yes", "exit_north_unlocked": 1, "combat": [],
            "pending_pursuit": "f/hall", "game_complete": 1})"},
        {"a state that is no map", "[]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Room room;
        room.state = Json::parse(c.state);
        const RoomState state(room);
        EXPECT_FALSE(state.visited());
        EXPECT_FALSE(state.torch_light_id().has_value());
        EXPECT_FALSE(state.stair_unlocked("down"));
        EXPECT_FALSE(state.exit_unlocked("north"));
        EXPECT_FALSE(state.has_combat());
        EXPECT_FALSE(state.combat().is_players_turn());
        EXPECT_FALSE(state.combat().player_defense().has_value());
        EXPECT_FALSE(state.pending_pursuit().has_value());
        EXPECT_EQ(state.finale_phase(), "initial");
        EXPECT_FALSE(state.flag("game_complete"));
    }
}

TEST(RoomState, ExitFlagsAndPursuitAsWritten) {
    Room room;
    room.state = Json::parse(R"({"exit_north_unlocked": true,
        "pending_pursuit": {"origin_floor": "f"}})");
    const RoomState state(room);
    EXPECT_TRUE(state.exit_unlocked("north"));
    EXPECT_FALSE(state.exit_unlocked("south"));
    ASSERT_TRUE(state.pending_pursuit().has_value());
    EXPECT_EQ(state.pending_pursuit()->origin_floor, "f");
    EXPECT_EQ(state.pending_pursuit()->origin_room, "");
}

TEST(CombatState, TurnAndStance) {
    Room room;
    CombatState combat = RoomState(room).start_combat(Turn::Player);
    EXPECT_TRUE(combat.exists());
    EXPECT_TRUE(combat.is_players_turn());
    combat.set_turn(Turn::Enemy);
    EXPECT_FALSE(combat.is_players_turn());
    // A refused PARRY stores none, which reads as no stance.
    combat.set_player_defense(std::nullopt);
    EXPECT_EQ(room.state["combat"], Json::parse(R"({"turn": "enemy", "player_defense": null})"));
    EXPECT_FALSE(combat.player_defense().has_value());
    // A turn of another kind is not the player's.
    room.state["combat"]["turn"] = "PLAYER";
    EXPECT_FALSE(combat.is_players_turn());
}

// The view keeps the room, so it follows the map when adding keys to the room state moves it.
TEST(CombatState, AViewOutlivesGrowthOfTheRoomState) {
    Room room;
    room.state = Json::parse(R"({"visited": true})");
    CombatState combat = RoomState(room).start_combat(Turn::Enemy);
    for (int i = 0; i < 64; ++i)
        room.state["key " + std::to_string(i)] = i;
    combat.set_turn(Turn::Player);
    EXPECT_EQ(room.state["combat"]["turn"], "player");
}

// Enemies released into a room are appended to its fighters; the views taken before must still
// reach their own records, not freed storage.
TEST(Combatants, ViewsOutliveGrowthOfTheFighters) {
    Game game = testing::navigation_game(kDen);
    Room& den = game.world.current_room(game.player);
    std::vector<Combatant> living = living_enemies(game);
    ASSERT_EQ(living.size(), 2u);
    Json& fighters = den.state["combatants"];
    const Json newcomer = fighters[1];
    for (int i = 0; i < 64; ++i)
        fighters.push_back(newcomer);
    for (int i = 0; i < 16; ++i)
        den.state["key " + std::to_string(i)] = i;
    living[0].set_hp(2);
    living[1].set_label("BAT THE FIRST");
    EXPECT_EQ(den.state["combatants"][0]["hp"], 2);
    EXPECT_EQ(den.state["combatants"][1]["label"], "BAT THE FIRST");
    EXPECT_EQ(living[0].name(), "SKELETON");
    EXPECT_EQ(living_enemies(game).size(), 66u);
}

}  // namespace
}  // namespace korven::world
