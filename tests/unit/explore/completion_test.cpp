/*
 * Tests completion_candidates on small fixture games built by testing::navigation_game from room,
 * container and vendor JSON. The phrases it offers anywhere in a command are checked apart from
 * those offered as command openings. Each test lists phrases that must appear and phrases that
 * must not, so hidden things stay out. These include a closed chest's contents, the crate's
 * contents, a dark room's exits and floor items, and an enemy the room has not yet shown. Outside
 * play, only the menu's commands are offered.
 */
#include "engine/explore/completion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/explore/room_view.h"
#include "engine/world/room_state.h"
#include "navigation_fixture.h"

namespace korven::explore {
namespace {

using namespace world;

// A room that shows a little of everything and hides the rest: a closed chest and a crate
// whose contents it never lists, a skeleton not yet met, and a dark cellar next door.
const testing::FixtureWorld kCamp{
    R"({
  "f": {"name": "FIRST", "rooms": {
    "start": {"name": "CAMP", "desc": "ASHES.",
      "items": {"OIL": 1},
      "containers": ["CHEST_A", "CORPSE_1", "CRATE_1"],
      "vendors": ["SMITH"],
      "enemies": ["SKELETON"],
      "exits": {"north": "cellar", "pond": "cellar"},
      "stair_down": ["f", "cellar"],
      "barriers": {
        "north": {"kind": "OVERGROWTH", "name": "THORNBRUSH"},
        "down": {"kind": "GATE", "name": "IRON GATE", "state": "LOCKED"}}},
    "cellar": {"name": "CELLAR", "desc": "BLACK.", "dark": true,
               "items": {"CHEST KEY": 1}, "exits": {"south": "start"}}
  }}
})",
    R"({
  "CHEST_A": {"name": "CHEST", "floor_id": "f", "room_id": "start", "contents": {"GOLDEN KEY": 1}},
  "CORPSE_1": {"name": "CORPSE", "floor_id": "f", "room_id": "start", "is_open": true,
               "contents": {"DAGGER": 1}},
  "CRATE_1": {"name": "CRATE", "floor_id": "f", "room_id": "start", "contents": {"STAIR KEY": 1}}
})",
    R"({"SMITH": {"name": "OLD SMITH", "greeting": "HM.", "repeat_greeting": "HM.",
        "farewell": "HM.", "inventory": {}, "floor_id": "f", "room_id": "start"}})"};

// The match is on the whole phrase, so offering "NORTH" does not count as offering "NOR" or "N".
bool offers(const std::vector<std::string>& phrases, const std::string& phrase) {
    return std::find(phrases.begin(), phrases.end(), phrase) != phrases.end();
}

// Each wrong phrase fails on its own line, saying whether it should or must not have been offered.
void expect_offered(const std::vector<std::string>& phrases, const std::vector<std::string>& yes,
                    const std::vector<std::string>& no) {
    for (const std::string& phrase : yes)
        EXPECT_TRUE(offers(phrases, phrase)) << phrase << " should be offered";
    for (const std::string& phrase : no)
        EXPECT_FALSE(offers(phrases, phrase)) << phrase << " must not be offered";
}

// The open corpse's DAGGER is offered; the closed chest's GOLDEN KEY and the crate's STAIR KEY are
// not. The north barrier shows by its kind OVERGROWTH, never its name THORNBRUSH, while the locked
// gate shows as IRON GATE. Only directions with routes appear, and never abbreviated.
TEST(Completion, OffersWhatTheRoomViewShowsAndNothingElse) {
    Game game = testing::navigation_game(kCamp);
    const auto phrases = completion_candidates(game);
    // Directions only as far as the room has routes: north, the pond and the stair down.
    expect_offered(phrases.anywhere,
                   {"OIL", "CHEST", "CORPSE", "DAGGER", "CRATE", "OLD SMITH", "NORTH", "POND",
                    "OVERGROWTH", "STAIRS", "IRON GATE", "BAG", "DOWN"},
                   {"GOLDEN KEY", "STAIR KEY", "THORNBRUSH", "CHEST KEY", "HERB", "TORCH",
                    "SKELETON", "N", "NOR", "SOUTH", "SOUTHWEST", "EAST", "UP", "IN", "OUT"});
    // Openings are command words only, so object names such as CORPSE and a bare Y never start a
    // command.
    expect_offered(phrases.openings, {"TAKE", "LOOK", "SWAP HANDS", "NEW GAME", "INV"},
                   {"CORPSE", "Y"});
}

TEST(Completion, NamesAnEnemyOnlyOnceTheRoomHasShownIt) {
    Game game = testing::navigation_game(kCamp);
    Room& room = game.world.current_room(game.player);
    EXPECT_FALSE(offers(completion_candidates(game).anywhere, "SKELETON"));
    // Completion must not build the room's combatants as a side effect. The enemy becomes
    // completable only after room_view_lines has shown the room.
    EXPECT_FALSE(room.state.contains(room_key::combatants)) << "completing built the fighters";
    room_view_lines(game);
    EXPECT_TRUE(offers(completion_candidates(game).anywhere, "SKELETON"));
}

TEST(Completion, TheOpenBagsContentsAndADarkRoom) {
    Game game = testing::navigation_game(kCamp);
    // Opening the bag is enough to make its contents, HERB and TORCH, completable.
    game.world.bag().is_open = true;
    expect_offered(completion_candidates(game).anywhere, {"HERB", "TORCH"}, {});

    // The dark hides the cellar's way out as it hides its key.
    game.player.room_id = "cellar";
    // In the dark cellar the bag and its contents are still offered, but the floor's CHEST KEY and
    // the SOUTH exit are not.
    expect_offered(completion_candidates(game).anywhere, {"BAG", "HERB"}, {"CHEST KEY", "SOUTH"});
}

// An exit named by a short direction word completes by its full word as well.
TEST(Completion, AShortDirectionRouteByItsFullWordToo) {
    // An exit written "ne" completes as NE and NORTHEAST but not NORTH. The "sw" route belongs to
    // the yard, so SW and SOUTHWEST stay out of the hut's phrases.
    Game game = testing::navigation_game(testing::FixtureWorld{R"({"f": {"name": "F", "rooms": {
        "start": {"name": "HUT", "desc": "SMOKE.", "exits": {"ne": "yard"}},
        "yard": {"name": "YARD", "desc": "MUD.", "exits": {"sw": "start"}}}}})"});
    expect_offered(completion_candidates(game).anywhere, {"NE", "NORTHEAST"},
                   {"NORTH", "SW", "SOUTHWEST"});
}

TEST(Completion, OutsidePlayOnlyTheMenusCommands) {
    Game game = testing::navigation_game(kCamp);
    // Only the session state changes, with the same world, and that alone empties the anywhere
    // list.
    game.session_state = SessionState::Menu;
    const auto phrases = completion_candidates(game);
    EXPECT_TRUE(phrases.anywhere.empty());
    expect_offered(phrases.openings, {"START", "NEW GAME", "LOAD", "CONTINUE", "QUIT"},
                   {"TAKE", "LOOK"});
}

}  // namespace
}  // namespace korven::explore
