/*
 * Tests look and its helpers look_item, look_in, look_container and item_is_visible against a
 * study fixture. The study holds two chests (one locked), an open barrel, a crate, a vendor, an
 * enemy and five barriers; the hall beyond shares the oak door. Each case starts from a fresh game
 * and checks the printed lines and whether the turn was spent. In these cases, looking at yourself
 * or a barrier, or failing to resolve a name, costs nothing, while looking at an item or container
 * costs the turn. Examining a door records its state, so later moves and the room view report it.
 */
#include <gtest/gtest.h>

#include "engine/explore/container_view.h"
#include "engine/explore/look.h"
#include "engine/explore/movement.h"
#include "engine/explore/room_view.h"
#include "navigation_fixture.h"

namespace korven::explore {
namespace {

using namespace world;

using testing::barrier;
using testing::plain;

using Lines = std::vector<std::string>;

const testing::FixtureWorld kStudy{
    R"({
  "f": {"name": "FIRST", "rooms": {
    "start": {"name": "STUDY", "desc": "BOOKS.",
      "items": {"GOLDEN KEY": 1},
      "containers": ["CHEST_A", "CHEST_B", "BARREL_1", "CRATE_1"],
      "vendors": ["SMITH"],
      "enemies": ["MUMMY"],
      "exits": {"north": "hall", "west": "hall", "east": "hall", "south": "hall", "ne": "hall"},
      "stair_down": ["f", "hall"],
      "barriers": {
        "north": {"id": "OAK_DOOR", "name": "OAK DOOR", "description": "A heavy oak door."},
        "west": {"kind": "OVERGROWTH", "name": "THORNBRUSH", "aliases": ["THORNS"]},
        "east": {"kind": "WALL", "state": "BROKEN"},
        "ne": {"kind": "GATE", "name": "RUSTY GATE"},
        "down": {"kind": "GATE", "name": "IRON GATE", "state": "LOCKED"}}},
    "hall": {"name": "HALL", "desc": "ECHOES.", "exits": {"south": "start"},
             "containers": ["CHEST_C"], "barriers": {"south": {"id": "OAK_DOOR"}}}
  }}
})",
    R"({
  "CHEST_A": {"name": "CHEST", "floor_id": "f", "room_id": "start", "contents": {"DAGGER": 1}},
  "CHEST_B": {"name": "CHEST", "floor_id": "f", "room_id": "start",
              "contents": {"CHEST KEY": 1}, "is_locked": true, "key_name": "CHEST KEY"},
  "BARREL_1": {"name": "BARREL", "floor_id": "f", "room_id": "start", "is_open": true,
               "contents": {"HERB": 1}},
  "CRATE_1": {"name": "CRATE", "floor_id": "f", "room_id": "start", "contents": {"OIL": 1}},
  "CHEST_C": {"name": "IRON CHEST", "floor_id": "f", "room_id": "hall", "is_open": true}
})",
    R"({"SMITH": {"name": "OLD SMITH", "greeting": "HM.", "repeat_greeting": "HM.",
        "farewell": "HM.", "inventory": {}, "floor_id": "f", "room_id": "start"}})",
    R"({"player": {"name": "ASH"}})"};

// Names the expected turn cost, so the case tables read plainly rather than as bare booleans.
enum class Spent { Yes, No };

// One row holds the words after LOOK, the exact lines expected and whether the turn is spent.
struct LookCase {
    const char* target;
    Lines lines;
    Spent spent;
};

const Lines kHero = {"YOU ARE AS TIRED AS THE FALLEN SUN, BUT YOUR CONVICTION RINGS TRUE."};
const Lines kUnseen = {"YOU CAN'T SEE THAT."};
const Lines kOakDoor = {"A HEAVY OAK DOOR.", "THE OAK DOOR IS CLOSED."};

// Targets resolve as follows. ME, SELF, MYSELF or the player's name ASH describe the hero. A
// direction, a barrier name or an alias describe that barrier. GATE matches two gates and asks
// which. CHEST lists both chests numbered in room order. GOL resolves by prefix. KEY stays
// ambiguous, and the enemy and vendor get the unseen answer.
TEST(Look, EveryFormOfTarget) {
    const LookCase cases[] = {
        {"ME", kHero, Spent::No},
        {"SELF", kHero, Spent::No},
        {"MYSELF", kHero, Spent::No},
        {"ASH", kHero, Spent::No},
        {"NORTH", kOakDoor, Spent::No},
        {"OAK", kOakDoor, Spent::No},
        {"THORNS", {"OVERGROWTH BLOCKS THE PASSAGE."}, Spent::No},
        {"WEST", {"OVERGROWTH BLOCKS THE PASSAGE."}, Spent::No},
        {"EAST", {"A DESTROYED WALL REVEALS THE PASSAGE."}, Spent::No},
        {"STAIRS", {"A GATE BLOCKS THE WAY DOWN.", "THE IRON GATE IS LOCKED."}, Spent::No},
        {"GATE", {"WHICH BARRIER?"}, Spent::No},
        {"SOUTH", kUnseen, Spent::No},  // a route without a barrier
        {"BARREL", {"x1 HERB"}, Spent::Yes},
        {"CHEST", {"WHICH CHEST?", "1. CHEST 1", "2. CHEST 2"}, Spent::No},
        {"CHEST 2", {"CHEST IS LOCKED."}, Spent::Yes},
        {"CRATE", {"CRATE LOOKS READY TO BREAK."}, Spent::Yes},
        {"BAG", {"BAG IS CLOSED."}, Spent::Yes},
        {"GOL", {"GOLDEN KEY", "-------", "A GOLDEN KEY."}, Spent::Yes},
        // A closed chest's contents are among the names, though not in view.
        {"KEY", {"BE MORE SPECIFIC."}, Spent::No},
        {"DAGGER", kUnseen, Spent::No},
        {"CHEST KEY", kUnseen, Spent::No},
        {"MUMMY", kUnseen, Spent::No},
        {"SMITH", kUnseen, Spent::No},
        {"OLD SMITH", kUnseen, Spent::No},
        {"XYZZY", kUnseen, Spent::No},
    };
    for (const LookCase& c : cases) {
        SCOPED_TRACE(c.target);
        // Each case gets a fresh game, since looking can change state, such as learning a door's
        // state.
        Game game = testing::navigation_game(kStudy);
        CommandResult result = look(game, c.target);
        EXPECT_EQ(result.lines, c.lines);
        EXPECT_EQ(result.consumed_time, c.spent == Spent::Yes);
        // None of these answers carries presentation output, only lines.
        EXPECT_TRUE(result.presentation.empty());
    }
}

// An empty target repeats the whole room view and spends the turn, unlike looking at yourself.
TEST(Look, NoTargetIsTheRoomViewAndSpendsTheTurn) {
    Game game = testing::navigation_game(kStudy);
    CommandResult result = look(game, "");
    EXPECT_EQ(result.lines, room_view_lines(game));
    EXPECT_TRUE(result.consumed_time);
}

// Before the look, moving north says only that the door cannot be passed. After LOOK DOOR the
// barrier's state is known, so the move names it closed and the room view lists "* CLOSED OAK DOOR
// NORTH".
TEST(Look, ExaminingADoorTeachesItsState) {
    Game game = testing::navigation_game(kStudy);
    EXPECT_EQ(move(game, "north").lines, (Lines{"YOU CANNOT PASS THE OAK DOOR."}));
    look(game, "DOOR");
    EXPECT_TRUE(barrier(game, "OAK_DOOR").state_known());
    EXPECT_EQ(move(game, "north").lines, (Lines{"THE OAK DOOR IS CLOSED."}));
    const Lines view = room_view_lines(game);
    EXPECT_NE(std::find(view.begin(), view.end(), "* CLOSED OAK DOOR NORTH"), view.end());
}

// The overgrowth has no id in the fixture, so it is found as F_START_WEST_BARRIER, built from
// floor, room and direction. Looking at it leaves its state unknown.
TEST(Look, WallsAndOvergrowthNeverBecomeKnown) {
    Game game = testing::navigation_game(kStudy);
    look(game, "THORNS");
    EXPECT_FALSE(barrier(game, "F_START_WEST_BARRIER").state_known());
}

// Setting is_open on CHEST_A alone makes DAGGER visible. The full answer then adds weapon stats
// and spends the turn.
TEST(Look, AnItemInAClosedChestShowsOnceTheChestIsOpen) {
    Game game = testing::navigation_game(kStudy);
    EXPECT_EQ(look(game, "DAGGER").lines, kUnseen);
    game.world.containers.find("CHEST_A")->is_open = true;
    CommandResult result = look(game, "DAGGER");
    EXPECT_EQ(result.lines,
              (Lines{"DAGGER", "-------", "A SHORT BLADE.", "DMG: 1-3", "CRIT: 5", "TYPE: SGL-B"}));
    EXPECT_TRUE(result.consumed_time);
}

// look_item describes an item by name wherever it lies. An unknown name such as PEBBLE gets only
// its name back, yet still spends the turn.
TEST(Look, ItemDescriptions) {
    Game game = testing::navigation_game(kStudy);
    EXPECT_EQ(look_item(game, "TORCH").lines,
              (Lines{"TORCH", "-------", "A TORCH.", "TYPE: SGL-B"}));
    EXPECT_EQ(look_item(game, "HERB").lines, (Lines{"HERB", "-------", "A BITTER HERB."}));
    EXPECT_EQ(look_item(game, "PEBBLE").lines, (Lines{"PEBBLE"}));
    EXPECT_TRUE(look_item(game, "PEBBLE").consumed_time);
}

// Items count as visible on the room floor and in open containers. The bag's contents count only
// while it is open, and the crate's contents never do.
TEST(Look, VisibleItems) {
    Game game = testing::navigation_game(kStudy);
    EXPECT_TRUE(item_is_visible(game, "GOLDEN KEY"));  // lying in the room
    EXPECT_TRUE(item_is_visible(game, "HERB"));        // in the open barrel
    EXPECT_FALSE(item_is_visible(game, "OIL"));        // in the crate, which never opens
    EXPECT_FALSE(item_is_visible(game, "TORCH"));      // in the closed bag
    game.world.bag().is_open = true;
    EXPECT_TRUE(item_is_visible(game, "TORCH"));
    game.world.bag().is_open = false;
    // Holding the torch in the left hand makes it visible with the bag shut, and look then
    // describes it.
    game.player.eq_l = "TORCH";
    EXPECT_TRUE(item_is_visible(game, "TORCH"));
    EXPECT_EQ(look(game, "TORCH").lines.front(), "TORCH");
}

// look_in searches only containers in the current room, so the hall's CHEST_C is not found by its
// id. BAR resolves by prefix and FIRST CHEST by ordinal. An empty target asks what to look in
// without spending the turn.
TEST(LookIn, Answers) {
    const LookCase cases[] = {
        {"", {"LOOK IN WHAT?"}, Spent::No},
        {"CHEST", {"WHICH CHEST?", "1. CHEST 1", "2. CHEST 2"}, Spent::No},
        {"VASE", {"NO SUCH CONTAINER."}, Spent::No},
        {"CHEST_C", {"NO SUCH CONTAINER."}, Spent::No},  // an id from another room
        {"BAR", {"x1 HERB"}, Spent::Yes},
        {"FIRST CHEST", {"CHEST IS CLOSED."}, Spent::Yes},
        {"BAG", {"BAG IS CLOSED."}, Spent::Yes},
    };
    for (const LookCase& c : cases) {
        SCOPED_TRACE(c.target);
        Game game = testing::navigation_game(kStudy);
        CommandResult result = look_in(game, c.target);
        EXPECT_EQ(result.lines, c.lines);
        EXPECT_EQ(result.consumed_time, c.spent == Spent::Yes);
    }
}

// look_container takes an id, and every answer spends the turn, failures included, unlike look_in.
// Being broken is checked before all else, so a broken crate reports that rather than the crate
// line.
TEST(LookContainer, EveryStateAnswersAndSpendsTheTurn) {
    struct Case {
        const char* what;
        const char* id;
        void (*setup)(Game&);
        Lines lines;
    };
    const Case cases[] = {
        {"standing in another room", "CHEST_C", [](Game&) {}, {"NO SUCH CONTAINER."}},
        {"unknown id", "CHEST_Z", [](Game&) {}, {"NO SUCH CONTAINER."}},
        {"broken before all else",
         "CRATE_1",
         [](Game& g) { g.world.containers.find("CRATE_1")->is_broken = true; },
         {"CRATE IS BROKEN."}},
        {"a crate", "CRATE_1", [](Game&) {}, {"CRATE LOOKS READY TO BREAK."}},
        {"locked", "CHEST_B", [](Game&) {}, {"CHEST IS LOCKED."}},
        {"closed", "CHEST_A", [](Game&) {}, {"CHEST IS CLOSED."}},
        {"open and empty",
         "CHEST_A",
         [](Game& g) {
             // With CHEST_A opened and emptied, the answer is EMPTY rather than CLOSED.
             Container& chest = *g.world.containers.find("CHEST_A");
             chest.is_open = true;
             chest.contents.clear();
         },
         {"CHEST IS EMPTY."}},
        {"the open bag, in content order",
         "BAG",
         [](Game& g) {
             g.world.bag().is_open = true;
             // OIL is new to the bag, so it is listed after HERB and TORCH. Lines follow content
             // order, not name or count.
             g.world.bag().contents.set("OIL", 3);
         },
         {"x2 HERB", "x1 TORCH", "x3 OIL"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game game = testing::navigation_game(kStudy);
        c.setup(game);
        CommandResult result = look_container(game, c.id);
        EXPECT_EQ(result.lines, c.lines);
        EXPECT_TRUE(result.consumed_time);
    }
}

}  // namespace
}  // namespace korven::explore
