/*
 * Checks how restoring a runtime snapshot treats each kind of stored value. Each case builds a
 * game from the chapel fixture, takes its snapshot and edits that JSON. It then restores the
 * snapshot into a second fresh game and checks that game and the Placement restore returns. Cases
 * are grouped into player members, the turn counter, containers, barriers and vendors, rooms and
 * floors, and where the player lands when the saved place is missing. Both games start from the
 * same content, so a field a case leaves alone comes back as built, and each check measures only
 * that case's edit.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/save/restore.h"
#include "engine/save/snapshot.h"
#include "engine/world/barrier_view.h"
#include "engine/world/room_state.h"
#include "unit/save/save_fixture.h"

namespace korven::testing {
namespace {

using save::Placement;

// A snapshot of the chapel world as built, changed by one case and restored into a new game.
struct RestoreCase {
    // Passed to SCOPED_TRACE, so a failed expectation names the case it came from.
    const char* name;
    // Edits the whole snapshot in place before restore, so a case can reach any section, not only
    // the one its name mentions.
    std::function<void(Json&)> change;
    // Runs on the restored game only; the game the snapshot was taken from is never checked.
    std::function<void(const world::Game&)> check;
    // The value restore must return. Cases keep AsSaved unless they give another value, as the
    // place cases do.
    Placement placement = Placement::AsSaved;
};

// These helpers dereference their lookups unchecked, so a case may only name rooms, containers and
// vendors that the restored chapel world has.
const world::Room& room(const world::Game& game, const char* id) {
    return *game.world.find_room("surface", id);
}
const world::Container& chest(const world::Game& game) {
    return *game.world.containers.find("CHEST_1");
}
const world::Vendor& vendor(const world::Game& game) {
    return *game.world.vendors.find("TRAVEL VENDOR");
}
const Json& door(const world::Game& game) {
    return game.world.barriers["CHAPEL_DOOR"];
}
// Calls set for each pair in order, so a check can compare a container's or a room's whole
// contents in one EXPECT_EQ.
ItemStacks stacks(std::initializer_list<std::pair<const char*, int>> entries) {
    ItemStacks out;
    for (const auto& [id, count] : entries)
        out.set(id, count);
    return out;
}

void run(const RestoreCase& c) {
    SCOPED_TRACE(c.name);
    // This game only supplies a well-formed snapshot to edit; nothing is played in it.
    world::Game game(chapel_content());
    Json snapshot = save::runtime_snapshot(game);
    c.change(snapshot);
    // A second fresh game receives the restore, so a value that restore drops or refuses shows the
    // built value and not one left over from the first game.
    world::Game restored(chapel_content());
    // The return value is checked before the case's own check, so a wrong Placement is reported
    // even when the state looks right.
    EXPECT_EQ(save::restore_runtime_snapshot(restored, snapshot), c.placement);
    c.check(restored);
}

TEST(RestoreRules, PlayerMembers) {
    const RestoreCase cases[] = {
        {"a missing member keeps the game's value",
         [](Json& s) {
             // Gold is removed while hp changes in the same section. Gold must stay at the built 0
             // while hp 7 is taken, so one missing member does not stop the others being read.
             s["player"].erase("gold");
             s["player"]["hp"] = 7;
         },
         [](const world::Game& g) {
             EXPECT_EQ(g.player.gold, 0);
             EXPECT_EQ(g.player.hp, 7);
         }},
        {"a key that names no field is ignored", [](Json& s) { s["player"]["mana"] = 40; },
         [](const world::Game& g) { EXPECT_EQ(g.player.hp, 20); }},
        {"numbers beyond what play can reach keep the game's value",
         [](Json& s) {
             // Both values are refused whole rather than clipped: max_hp stays at the built 30 and
             // atk at 6.
             s["player"]["max_hp"] = 2147483647;
             s["player"]["atk"] = 1000001;
         },
         [](const world::Game& g) {
             EXPECT_EQ(g.player.max_hp, 30);
             EXPECT_EQ(g.player.atk, 6);
         }},
        {"a player that is no object changes nothing",
         [](Json& s) {
             // The player section becomes an array. An unchanged room_id shows that the whole
             // section is skipped rather than read in part.
             s["player"] = Json::array({1, 2});
         },
         [](const world::Game& g) { EXPECT_EQ(g.player.room_id, "camp"); }},
        {"a number held as text keeps the game's value",
         [](Json& s) { s["player"]["gold"] = "12"; },
         [](const world::Game& g) { EXPECT_EQ(g.player.gold, 0); }},
        {"hit points below 1 keep the game's value", [](Json& s) { s["player"]["hp"] = 0; },
         [](const world::Game& g) { EXPECT_EQ(g.player.hp, 20); }},
        {"hit points above the stored ceiling are held to it",
         [](Json& s) {
             // The hp ceiling is the restored max_hp and not the built one: max_hp 10 is taken,
             // then hp 50 is held to 10, not to 30.
             s["player"]["max_hp"] = 10;
             s["player"]["hp"] = 50;
         },
         [](const world::Game& g) { EXPECT_EQ(g.player.hp, 10); }},
        {"a flag that is a list keeps the game's value",
         [](Json& s) { s["player"]["torch_lit"] = Json::array({true}); },
         [](const world::Game& g) { EXPECT_FALSE(g.player.torch_lit); }},
        {"a text field that is a number keeps the game's value",
         [](Json& s) { s["player"]["name"] = 3; },
         [](const world::Game& g) { EXPECT_EQ(g.player.name, "KÖRVEN 𝔎"); }},
        {"an optional text may be null", [](Json& s) { s["player"]["acc"] = nullptr; },
         [](const world::Game& g) { EXPECT_FALSE(g.player.acc); }},
        {"an equipped item the content does not define is gone",
         [](Json& s) { s["player"]["eq_l"] = "LOST SWORD"; },
         [](const world::Game& g) { EXPECT_FALSE(g.player.eq_l); }},
        {"equipment where play never puts it leaves its place empty",
         [](Json& s) {
             // Five items go into five slots. Only the vest in body is expected back; the sword,
             // buckler, dagger and vest in the other places leave those slots empty.
             s["player"]["eq_l"] = "SWORD";
             s["player"]["eq_r"] = "BUCKLER";
             s["player"]["head"] = "DAGGER";
             s["player"]["acc"] = "LEATHER VEST";
             s["player"]["body"] = "LEATHER VEST";
         },
         [](const world::Game& g) {
             EXPECT_FALSE(g.player.eq_l);
             EXPECT_FALSE(g.player.eq_r);
             EXPECT_FALSE(g.player.head);
             EXPECT_FALSE(g.player.acc);
             EXPECT_EQ(g.player.body, "LEATHER VEST");
         }},
        {"a lit torch that no hand holds is put out, its oil kept",
         [](Json& s) {
             // LOST TORCH is undefined, so eq_l empties. With no torch left in a hand, torch_lit
             // turns false while torch_oiled keeps its stored true.
             s["player"]["eq_l"] = "LOST TORCH";
             s["player"]["torch_oiled"] = true;
             s["player"]["torch_lit"] = true;
         },
         [](const world::Game& g) {
             EXPECT_FALSE(g.player.torch_lit);
             EXPECT_TRUE(g.player.torch_oiled);
         }},
        {"a lit torch in a hand stays lit",
         [](Json& s) {
             // The same flags with a torch in the right hand show the hand check looks at both
             // hands, not only eq_l.
             s["player"]["eq_r"] = "TORCH";
             s["player"]["torch_oiled"] = true;
             s["player"]["torch_lit"] = true;
         },
         [](const world::Game& g) { EXPECT_TRUE(g.player.torch_lit); }},
        {"statuses keep only maps of numbers",
         [](Json& s) {
             // POISON keeps damage 2 but loses duration "3", which is text. BLEED is dropped
             // because its value is no map. BURN keeps its one number.
             s["player"]["statuses"] = Json::parse(
                 R"({"POISON": {"damage": 2, "duration": "3"}, "BLEED": 4, "BURN": {"duration": 1}})");
         },
         [](const world::Game& g) {
             EXPECT_EQ(g.player.statuses,
                       Json::parse(R"({"POISON": {"damage": 2}, "BURN": {"duration": 1}})"));
         }},
        {"a condition with no turns left has ended",
         [](Json& s) {
             // BIND with duration 0 is removed, while BURN with 2 turns left stays as stored.
             s["player"]["statuses"] =
                 Json::parse(R"({"BIND": {"duration": 0}, "BURN": {"duration": 2}})");
         },
         [](const world::Game& g) {
             EXPECT_EQ(g.player.statuses, Json::parse(R"({"BURN": {"duration": 2}})"));
         }},
        {"hand elements keep only the two hands",
         [](Json& s) {
             // FOOT is no hand and RIGHT's element is a number, so only LEFT stays. In the hit
             // counts, RIGHT's negative count is dropped and LEFT's 3 kept.
             s["player"]["hand_elements"] =
                 Json::parse(R"({"LEFT": "FIRE", "FOOT": "ICE", "RIGHT": 2})");
             s["player"]["hand_element_hits"] = Json::parse(R"({"LEFT": 3, "RIGHT": -1})");
         },
         [](const world::Game& g) {
             EXPECT_EQ(g.player.hand_elements, Json::parse(R"({"LEFT": "FIRE"})"));
             EXPECT_EQ(g.player.hand_element_hits, Json::parse(R"({"LEFT": 3})"));
         }},
        {"claimed rewards keep their texts",
         [](Json& s) { s["player"]["boss_rewards_claimed"] = Json::parse(R"(["f:r:0:X", 4])"); },
         [](const world::Game& g) {
             // The number 4 is dropped; the text is kept as it stands, whatever its
             // colon-separated shape.
             EXPECT_EQ(g.player.boss_rewards_claimed, std::vector<std::string>{"f:r:0:X"});
         }},
    };
    for (const RestoreCase& c : cases)
        run(c);
}

TEST(RestoreRules, Turns) {
    // Each pair is the JSON text stored as turns and the count expected after restore. A whole
    // number, or text holding one, is read even with a sign and surrounding spaces. A fraction,
    // null, trailing letters, empty text or an array falls back to 0, as do both large values.
    // 2000000000 fits in an int yet is refused, so the accepted range ends below it.
    const std::pair<const char*, int> cases[] = {
        {"12", 12},        {"\"12\"", 12}, {"\" -3 \"", -3},
        {"2.5", 0},        {"null", 0},    {"\"12a\"", 0},
        {"\"\"", 0},       {"[12]", 0},    {"\"99999999999\"", 0},
        {"2000000000", 0},
    };
    for (const auto& [stored, turns] : cases) {
        // Copied per iteration because the lambdas capture by reference. run calls them, and reads
        // text.c_str(), before the iteration ends.
        const int expected = turns;
        const std::string text = stored;
        run({text.c_str(), [&](Json& s) { s["turns"] = Json::parse(text); },
             [&](const world::Game& g) { EXPECT_EQ(g.world.turns, expected); }});
    }
    // With turns erased the restored game keeps its built 0, the same result as every refused
    // value above.
    run({"absent", [](Json& s) { s.erase("turns"); },
         [](const world::Game& g) { EXPECT_EQ(g.world.turns, 0); }});
}

TEST(RestoreRules, ContainersBarriersVendors) {
    // The first case expects a size of 2: CHEST_1 and BAG, with the copied CHEST_9 left out.
    const RestoreCase cases[] = {
        {"a container the content does not have is left out",
         [](Json& s) { s["containers"]["CHEST_9"] = s["containers"]["CHEST_1"]; },
         [](const world::Game& g) { EXPECT_EQ(g.world.containers.size(), 2u); }},
        {"a stack below 1 or of an unknown item is dropped",
         [](Json& s) {
             // OIL 0 is below 1, GHOST is an unknown item and TORCH's count is text, so only HERB
             // 3 survives.
             s["containers"]["CHEST_1"]["contents"] =
                 Json::parse(R"({"OIL": 0, "HERB": 3, "GHOST": 1, "TORCH": "2"})");
         },
         [](const world::Game& g) {
             EXPECT_EQ(chest(g).contents, stacks({{"HERB", 3}}));
         }},
        {"contents absent is empty", [](Json& s) { s["containers"]["CHEST_1"].erase("contents"); },
         [](const world::Game& g) { EXPECT_TRUE(chest(g).contents.empty()); }},
        {"flags of the wrong type keep the game's value",
         [](Json& s) {
             // The text is_open keeps false and capacity -4 keeps the built 40. A real boolean
             // is_locked is taken.
             s["containers"]["CHEST_1"]["is_open"] = "yes";
             s["containers"]["CHEST_1"]["is_locked"] = true;
             s["containers"]["CHEST_1"]["capacity"] = -4;
         },
         [](const world::Game& g) {
             EXPECT_FALSE(chest(g).is_open);
             EXPECT_TRUE(chest(g).is_locked);
             EXPECT_EQ(chest(g).capacity, 40);
         }},
        {"released enemies: absent stays, not a list empties, drops keep maps",
         [](Json& s) {
             // A string in place of the enemy list empties it, and in the drops the bare 3 goes
             // while the map stays. BAG's list is erased to show that an absent key is accepted.
             s["containers"]["CHEST_1"]["released_enemies"] = "GHOUL";
             s["containers"]["CHEST_1"]["released_enemy_drops"] =
                 Json::parse(R"([{"enemy_index": 0}, 3])");
             s["containers"]["BAG"].erase("released_enemies");
         },
         [](const world::Game& g) {
             EXPECT_TRUE(chest(g).released_enemies.empty());
             EXPECT_EQ(chest(g).released_enemy_drops, Json::parse(R"([{"enemy_index": 0}])"));
         }},
        {"the bag stays an unlocked, whole bag",
         [](Json& s) {
             // Whatever the snapshot says, restore keeps the bag unlocked and unbroken.
             s["containers"]["BAG"]["is_locked"] = true;
             s["containers"]["BAG"]["is_broken"] = true;
         },
         [](const world::Game& g) {
             EXPECT_FALSE(g.world.bag().is_locked);
             EXPECT_FALSE(g.world.bag().is_broken);
         }},
        {"a barrier state is upper-cased; state_known takes the truth value",
         [](Json& s) {
             // "open" comes back as "OPEN". state_known "no" becomes true because its truth is
             // taken from the value, not its words. The number 3 is dropped from inserted_keys.
             s["barriers"]["CHAPEL_DOOR"] = Json::parse(
                 R"({"state": "open", "state_known": "no", "inserted_keys": ["KEY", 3]})");
         },
         [](const world::Game& g) {
             EXPECT_EQ(door(g)["state"], "OPEN");
             EXPECT_EQ(door(g)["state_known"], true);
             EXPECT_EQ(door(g)["inserted_keys"], Json::parse(R"(["KEY"])"));
         }},
        {"a door in a state doors never take keeps the game's value",
         [](Json& s) { s["barriers"]["CHAPEL_DOOR"]["state"] = "ajar"; },
         [](const world::Game& g) { EXPECT_EQ(door(g)["state"], "CLOSED"); }},
        {"a barrier state that is no text keeps the game's value; a missing barrier is fine",
         [](Json& s) {
             // A numeric state keeps CLOSED, and state_known 0 becomes false. GONE names no
             // barrier of this world, yet restore still returns AsSaved.
             s["barriers"]["CHAPEL_DOOR"]["state"] = 5;
             s["barriers"]["CHAPEL_DOOR"]["state_known"] = 0;
             s["barriers"]["GONE"] = Json::object();
         },
         [](const world::Game& g) {
             EXPECT_EQ(door(g)["state"], "CLOSED");
             EXPECT_EQ(door(g)["state_known"], false);
         }},
        {"a ware's price is authored: a large one stays",
         [](Json& s) {
             // HERB's larger price is dropped while OIL's 2000000000 stays. Prices therefore allow
             // values that turns refuses.
             s["vendors"]["TRAVEL VENDOR"]["inventory"] =
                 Json::parse(R"({"HERB": {"price": 5000000000}, "OIL": {"price": 2000000000}})");
         },
         [](const world::Game& g) {
             EXPECT_EQ(vendor(g).inventory, Json::parse(R"({"OIL": {"price": 2000000000}})"));
         }},
        {"a vendor without inventory has no wares and has not greeted",
         [](Json& s) { s["vendors"]["TRAVEL VENDOR"] = Json::object(); },
         [](const world::Game& g) {
             // An empty vendor record resets all three members rather than keeping the built ones.
             EXPECT_EQ(vendor(g).inventory, Json::object());
             EXPECT_FALSE(vendor(g).has_greeted);
             EXPECT_EQ(vendor(g).state, Json::object());
         }},
        {"a ware without a whole price, or of an unknown item, is dropped",
         [](Json& s) {
             // HERB's 2.5 is not whole, TORCH is no map, GHOST is unknown and PENDANT's price is
             // text. Only OIL stays, its extra stock key included. has_greeted 1 counts as true.
             s["vendors"]["TRAVEL VENDOR"]["inventory"] = Json::parse(
                 R"({"HERB": {"price": 2.5}, "OIL": {"price": 4, "stock": 1}, "TORCH": 3,
                     "GHOST": {"price": 1}, "PENDANT": {"price": "9"}})");
             s["vendors"]["TRAVEL VENDOR"]["has_greeted"] = 1;
         },
         [](const world::Game& g) {
             EXPECT_EQ(vendor(g).inventory, Json::parse(R"({"OIL": {"price": 4, "stock": 1}})"));
             EXPECT_TRUE(vendor(g).has_greeted);
         }},
    };
    for (const RestoreCase& c : cases)
        run(c);
}

TEST(RestoreRules, RoomsAndFloors) {
    const RestoreCase cases[] = {
        {"a room's state and items are copied; absent ones are empty",
         [](Json& s) {
             // crypt is given only a state, so its items come back empty. chapel's state 3 is no
             // object and becomes an empty object, while its items are copied.
             s["rooms"]["surface"]["crypt"] =
                 Json::parse(R"({"state": {"exit_north_unlocked": true}})");
             s["rooms"]["surface"]["chapel"] = Json::parse(R"({"state": 3, "items": {"OIL": 2}})");
         },
         [](const world::Game& g) {
             EXPECT_EQ(room(g, "crypt").state, Json::parse(R"({"exit_north_unlocked": true})"));
             EXPECT_TRUE(room(g, "crypt").items.empty());
             EXPECT_EQ(room(g, "chapel").state, Json::object());
             EXPECT_EQ(room(g, "chapel").items, stacks({{"OIL", 2}}));
         }},
        {"rooms and floors not mentioned stay",
         [](Json& s) {
             // camp's record is erased and keeps its built visited state. The cellar section is
             // empty and restores nothing. The surface floor's state is replaced whole by the
             // stored one.
             s["rooms"]["surface"].erase("camp");
             s["rooms"]["cellar"] = Json::object();
             s["floors"]["surface"] = Json::parse(R"({"seen": 1})");
         },
         [](const world::Game& g) {
             EXPECT_EQ(room(g, "camp").state["visited"], true);
             EXPECT_EQ(g.world.floors.find("surface")->state, Json::parse(R"({"seen": 1})"));
         }},
        {"state keys of the wrong shape go",
         [](Json& s) {
             // Every key but visited holds a value of a shape the test expects restore to refuse,
             // so the state comes back as visited alone.
             s["rooms"]["surface"]["crypt"]["state"] = Json::parse(R"({
                 "torch_light_id": "2", "combat": {"turn": "nobody"}, "combatants": {},
                 "pending_container_action": {"verb": "quit", "target": "CHEST"},
                 "pending_pursuit": {"origin_floor": 1}, "finale_pending_choice": true,
                 "finale_phase": [], "visited": true})");
         },
         [](const world::Game& g) {
             EXPECT_EQ(room(g, "crypt").state, Json::parse(R"({"visited": true})"));
         }},
        {"fighters' records are repaired or, naming no enemy, dropped",
         [](Json& s) {
             // The bare 7 and the record with no name are dropped. The first GHOUL gets its
             // display name from name, range NEAR becomes CLOSE, and max_hp and hp come out as 1.
             // Its text entries are repaired: statuses becomes an empty object, the bare 1 leaves
             // recovery_items and prepared becomes null. The second GHOUL's hp 9 is held to its
             // max_hp 2. The combat record itself is kept.
             s["rooms"]["surface"]["crypt"]["state"] = Json::parse(R"({
                 "combat": {"turn": "player", "player_defense": null},
                 "combatants": [7, {"label": "X"},
                     {"name": "GHOUL", "hp": "1", "range": "NEAR", "statuses": [],
                      "recovery_items": [1, {"item": "HERB"}], "prepared": 4},
                     {"name": "GHOUL", "hp": 9, "max_hp": 2}]})");
         },
         [](const world::Game& g) {
             const Json& fighters = room(g, "crypt").state["combatants"];
             // Asserted first so that indexing fighters below cannot run past the end.
             ASSERT_EQ(fighters.size(), 2u);
             EXPECT_EQ(fighters[1]["hp"], 2);
             const Json& ghoul = fighters[0];
             EXPECT_EQ(ghoul["display_name"], "GHOUL");
             EXPECT_EQ(ghoul["range"], "CLOSE");
             EXPECT_EQ(ghoul["max_hp"], 1);
             EXPECT_EQ(ghoul["hp"], 1);
             EXPECT_EQ(ghoul["statuses"], Json::object());
             EXPECT_EQ(ghoul["recovery_items"], Json::parse(R"([{"item": "HERB"}])"));
             EXPECT_EQ(ghoul["prepared"], nullptr);
             EXPECT_TRUE(room(g, "crypt").state.contains("combat"));
         }},
    };
    for (const RestoreCase& c : cases)
        run(c);
}

TEST(RestoreRules, APlaceThisWorldLacks) {
    const RestoreCase cases[] = {
        {"the last altar, when it exists",
         [](Json& s) {
             // nave does not exist on the surface floor, so the player is moved to the recorded
             // altar room and restore reports AtLastAltar.
             s["player"]["room_id"] = "nave";
             s["player"]["last_altar_floor_id"] = "surface";
             s["player"]["last_altar_room_id"] = "chapel";
         },
         [](const world::Game& g) { EXPECT_EQ(g.player.room_id, "chapel"); },
         Placement::AtLastAltar},
        {"else the starting room",
         [](Json& s) {
             // The saved floor and the altar's floor are both deep, which this world lacks. The
             // player goes to the starting camp on surface instead, and restore reports
             // AtStartingPlace.
             s["player"]["floor_id"] = "deep";
             s["player"]["last_altar_floor_id"] = "deep";
             s["player"]["last_altar_room_id"] = "chapel";
         },
         [](const world::Game& g) {
             EXPECT_EQ(g.player.floor_id, "surface");
             EXPECT_EQ(g.player.room_id, "camp");
         },
         Placement::AtStartingPlace},
    };
    for (const RestoreCase& c : cases)
        run(c);
}

}  // namespace
}  // namespace korven::testing
