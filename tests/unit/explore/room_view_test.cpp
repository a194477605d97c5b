/*
 * Checks the text view of a room: the tagged name and description, then a YOU CAN SEE list of
 * items, containers, vendors, enemies, routes with their barriers, and stairs. Tests cover how a
 * barrier is named from its kind, state and whether that state has been examined. They cover
 * whether darkness and the held torch let anything past the name be shown, and when a torch use is
 * spent. They also cover how listing enemies builds fighter records and how container summaries
 * are numbered and filled. Each test builds its own Game from the vault fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/explore/look.h"
#include "engine/explore/room_view.h"
#include "navigation_fixture.h"

namespace korven::explore {
namespace {

using namespace world;

using testing::barrier;
using testing::plain;

using Lines = std::vector<std::string>;

// A vault that holds one of everything the view lists, a dark cellar, and rooms showing how
// routes and their barriers are listed.
const testing::FixtureWorld kVault{
    R"({
  "f": {"name": "FIRST", "rooms": {
    "start": {"name": "VAULT", "desc": "COLD STONE.\nDRIPPING.",
      "items": {"HERB": 2, "DAGGER": 1},
      "containers": ["CHEST_A", "CHEST_B", "BARREL_1", "CRATE_1", "CRATE_2", "CORPSE_1"],
      "vendors": ["SMITH"],
      "enemies": ["SKELETON", "BAT", "SKELETON"],
      "exits": {"north": "cellar", "west": "garden", "east": "yard", "pond": "cellar",
                "northwest": "cellar"},
      "passages": {"pond": {"name": "STILL WATER"}},
      "stair_up": ["g", "loft"], "stair_down": ["g", "pit"],
      "barriers": {
        "west": {"kind": "OVERGROWTH", "name": "THORNBRUSH", "state": "BROKEN"},
        "east": {"kind": "WALL", "name": "CRUMBLING WALL"},
        "up": {"id": "LOFT_GATE", "kind": "GATE", "name": "GATE", "state": "LOCKED"}}},
    "cellar": {"name": "CELLAR", "desc": "BLACK AS PITCH.", "dark": true,
               "items": {"OIL": 1}, "exits": {"south": "start"}},
    "garden": {"name": "GARDEN", "desc": "WEEDS.", "exits": {"east": "start"}},
    "yard": {"name": "YARD", "desc": "MUD.", "exits": {"west": "start"}},
    "bare": {"name": "[RED]BARE[/] CELL", "desc": "NOTHING."}
  }},
  "g": {"name": "SECOND", "rooms": {
    "loft": {"name": "LOFT", "desc": "DRY.", "stair_down": ["f", "start"],
             "barriers": {"down": {"id": "LOFT_GATE"}}},
    "pit": {"name": "PIT", "desc": "DEEP.", "stair_up": ["f", "start"]}
  }}
})",
    R"({
  "CHEST_A": {"name": "CHEST", "floor_id": "f", "room_id": "start", "contents": {"KEY": 1}},
  "BARREL_1": {"name": "BARREL", "floor_id": "f", "room_id": "start", "is_open": true},
  "CHEST_B": {"name": "CHEST", "floor_id": "f", "room_id": "start", "is_open": true,
              "contents": {"HERB": 1, "OIL": 3}},
  "CRATE_1": {"name": "CRATE", "floor_id": "f", "room_id": "start", "contents": {"HERB": 1}},
  "CRATE_2": {"name": "CRATE", "floor_id": "f", "room_id": "start", "is_broken": true},
  "CORPSE_1": {"name": "CORPSE", "floor_id": "f", "room_id": "start", "is_open": true,
               "contents": {"DAGGER": 1}}
})",
    R"({"SMITH": {"name": "OLD SMITH", "greeting": "HM.", "repeat_greeting": "HM.",
        "farewell": "HM.", "inventory": {}, "floor_id": "f", "room_id": "start"}})"};

// Writes the ids directly, so entering the room triggers no movement logic; the view tests then
// read that room.
void place(Game& game, const std::string& floor, const std::string& room) {
    game.player.floor_id = floor;
    game.player.room_id = room;
}

TEST(RoomView, ListsEverythingInItsOrder) {
    Game game = testing::navigation_game(kVault);
    // Both CHESTs and the two CRATEs are numbered, but the broken CRATE_2 is left out. Open
    // containers show their contents or EMPTY; closed ones show nothing. A barrier replaces the
    // bare direction, so the up stair shows as GATE UP. The pond route is listed by its key, not
    // its passage name.
    EXPECT_EQ(room_view_lines(game), (Lines{
                                         "[ORANGE]VAULT[/]",
                                         "[GOLD]COLD STONE.\nDRIPPING.[/]",
                                         "YOU CAN SEE:",
                                         "* x2 HERB",
                                         "* x1 DAGGER",
                                         "* CHEST 1",
                                         "* CHEST 2 (CONTAINING: x1 HERB, x3 OIL)",
                                         "* BARREL (EMPTY)",
                                         "* CRATE 1",
                                         "* CORPSE (CONTAINING: x1 DAGGER)",
                                         "* OLD SMITH",
                                         "* SKELETON",
                                         "* BAT",
                                         "* SKELETON",
                                         "* NORTH",
                                         "* BURNED FOLIAGE WEST",
                                         "* ROCKY WALL EAST",
                                         "* POND",
                                         "* NORTHWEST",
                                         "* GATE UP",
                                         "* STAIRS DOWN",
                                     }));
}

// LOFT_GATE is one barrier listed on both floors, so examining it once shows LOCKED on either
// side.
TEST(RoomView, AnExaminedBarrierShowsItsStateFromBothSides) {
    Game game = testing::navigation_game(kVault);
    barrier(game, "LOFT_GATE").set_state_known(true);
    const Lines here = room_view_lines(game);
    EXPECT_NE(std::find(here.begin(), here.end(), "* LOCKED GATE UP"), here.end());
    place(game, "g", "loft");
    EXPECT_EQ(plain(room_view_lines(game)),
              (Lines{"LOFT", "DRY.", "YOU CAN SEE:", "* LOCKED GATE DOWN"}));
}

TEST(RoomView, BarrierDisplayNames) {
    struct Case {
        const char* record;
        const char* route;
        const char* shown;
    };
    // Intact overgrowth shows its kind, not its name, and burnt overgrowth shows BURNED FOLIAGE. A
    // WALL or ROCKY WALL shows ROCKY WALL, or DESTROYED WALL once broken. A gate shows its
    // upper-cased name. The state word is added only when state_known is set, in either case. A
    // record with no kind or name shows CLOSED BARRIER.
    const Case cases[] = {
        {R"({"kind": "OVERGROWTH", "name": "THORNS", "state": "INTACT"})", "west",
         "OVERGROWTH WEST"},
        {R"({"kind": "OVERGROWTH", "name": "THORNS", "state": "BROKEN"})", "west",
         "BURNED FOLIAGE WEST"},
        {R"({"kind": "WALL", "name": "CRACKED WALL", "state": "INTACT"})", "ne", "ROCKY WALL NE"},
        {R"({"kind": "ROCKY WALL", "state": "BROKEN", "state_known": true})", "down",
         "DESTROYED WALL DOWN"},
        {R"({"kind": "GATE", "name": "iron gate", "state": "LOCKED"})", "down", "IRON GATE DOWN"},
        {R"({"kind": "GATE", "name": "iron gate", "state": "locked", "state_known": true})", "down",
         "LOCKED IRON GATE DOWN"},
        {R"({"kind": "DOOR", "state": "OPEN", "state_known": true})", "pond", "OPEN DOOR POND"},
        {R"({"state_known": true})", "north", "CLOSED BARRIER NORTH"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        Json record = Json::parse(c.record);
        // The barrier is built straight from the record, with no world around it; the route word
        // is added at the end.
        EXPECT_EQ(barrier_display_name(Barrier(record), c.route), c.shown);
    }
}

TEST(RoomView, ADarkRoomWithoutLightShowsOnlyItsName) {
    struct Case {
        const char* what;
        // A plain function pointer is enough, since none of the setup lambdas capture anything.
        void (*setup)(Player&);
    };
    const Case cases[] = {
        {"no torch at all", [](Player&) {}},
        {"burning, but in the bag rather than in a hand",
         [](Player& p) {
             p.torch_lit = true;
             p.torch_dark_rooms_left = 3;
         }},
        {"held and oiled but not lit",
         [](Player& p) {
             p.eq_l = "TORCH";
             p.torch_oiled = true;
             p.torch_dark_rooms_left = 3;
         }},
        {"held and lit with no dark-room use left",
         [](Player& p) {
             p.eq_r = "TORCH";
             p.torch_lit = true;
             p.torch_dark_rooms_left = 0;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game game = testing::navigation_game(kVault);
        place(game, "f", "cellar");
        c.setup(game.player);
        // Records the uses before viewing, so the check below can tell whether the dark view spent
        // one.
        const int uses = game.player.torch_dark_rooms_left;
        EXPECT_EQ(room_view_lines(game), (Lines{"[ORANGE]CELLAR[/]", "IT IS DARK."}));
        // LOOK in the dark still spends the turn, and no use is paid.
        const CommandResult looked = look(game, "");
        EXPECT_EQ(looked.lines, (Lines{"[ORANGE]CELLAR[/]", "IT IS DARK."}));
        EXPECT_TRUE(looked.consumed_time);
        EXPECT_EQ(game.player.torch_dark_rooms_left, uses);
        // The dark view leaves no torch_light_id on the room.
        EXPECT_FALSE(game.world.current_room(game.player).state.contains("torch_light_id"));
    }
}

// A use is paid once for each room and torch_light_id. Viewing again with the same flame costs
// nothing; a new id pays again.
TEST(RoomView, TorchLightPaysOncePerRoomPerFlame) {
    Game game = testing::navigation_game(kVault);
    place(game, "f", "cellar");
    Player& hero = game.player;
    hero.eq_r = "TORCH";
    hero.torch_oiled = true;
    hero.torch_lit = true;
    hero.torch_dark_rooms_left = 2;
    hero.torch_light_id = 1;
    const Lines lit = {"CELLAR", "BLACK AS PITCH.", "YOU CAN SEE:", "* x1 OIL", "* SOUTH"};

    EXPECT_EQ(plain(room_view_lines(game)), lit);
    EXPECT_EQ(hero.torch_dark_rooms_left, 1);
    EXPECT_EQ(plain(room_view_lines(game)), lit);
    EXPECT_EQ(hero.torch_dark_rooms_left, 1);

    // A new flame pays again; this view spends the last use and is still shown in full.
    hero.torch_light_id = 2;
    Lines last = lit;
    last.push_back("THE TORCH GOES OUT.");
    EXPECT_EQ(plain(room_view_lines(game)), last);
    EXPECT_FALSE(hero.torch_lit);
    EXPECT_FALSE(hero.torch_oiled);
    EXPECT_EQ(hero.torch_dark_rooms_left, 0);
    // Once the torch has gone out, the next view of the same room shows only the name and
    // darkness.
    EXPECT_EQ(plain(room_view_lines(game)), (Lines{"CELLAR", "IT IS DARK."}));
}

TEST(RoomView, AnEmptyRoomHasNoList) {
    Game game = testing::navigation_game(kVault);
    place(game, "f", "bare");
    // An empty room has no YOU CAN SEE line, and markup in the authored name stays nested inside
    // the orange tag.
    EXPECT_EQ(room_view_lines(game), (Lines{"[ORANGE][RED]BARE[/] CELL[/]", "[GOLD]NOTHING.[/]"}));
}

TEST(RoomView, ListingTheEnemiesBuildsTheFightersAndSkipsTheDead) {
    Game game = testing::navigation_game(kVault);
    Room& vault = game.world.current_room(game.player);
    // Fighter records do not exist until the first view lists the enemies.
    EXPECT_FALSE(vault.state.contains("combatants"));
    room_view_lines(game);
    ASSERT_TRUE(vault.state.contains("combatants"));
    // Index 1 is the bat, the second authored enemy; at zero hp it is left off the list.
    vault.state["combatants"][1]["hp"] = 0;
    const Lines lines = room_view_lines(game);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "* SKELETON"), 2);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "* BAT"), 0);
}

TEST(RoomView, ContainerSummaries) {
    Game game = testing::navigation_game(kVault);
    game.world.bag().is_open = true;
    // The bag's summary is its name alone, even when it is open.
    EXPECT_EQ(room_container_summary(game, "BAG"), "BAG");
    EXPECT_EQ(room_container_summary(game, "CHEST_A"), "CHEST 1");
    game.world.containers.find("CHEST_A")->is_open = true;
    // Opening CHEST_A adds its contents; once they are cleared, the summary ends in EMPTY instead.
    EXPECT_EQ(room_container_summary(game, "CHEST_A"), "CHEST 1 (CONTAINING: x1 KEY)");
    game.world.containers.find("CHEST_A")->contents.clear();
    EXPECT_EQ(room_container_summary(game, "CHEST_A"), "CHEST 1 (EMPTY)");
    // The broken crate keeps its number, so the whole one stays CRATE 1 and never shows inside.
    game.world.containers.find("CRATE_1")->is_open = true;
    EXPECT_EQ(room_container_summary(game, "CRATE_1"), "CRATE 1");
}

}  // namespace
}  // namespace korven::explore
