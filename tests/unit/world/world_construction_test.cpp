// Building a world from the content tables: records and their defaults, the bag, container
// kinds and capacities, the shared barrier registry, vendors, and copies independent of content.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/world/world.h"
#include "unit/content/content_fixture.h"

namespace korven::world {
namespace {

using test::minimal_content;
using test::minimal_content_with;
using test::room;
using test::tables_from;

// Keys of an ordered container of key/value pairs, in its iteration order, so a test can check
// that file order survives the build.
std::vector<std::string> keys_of(const auto& ordered) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : ordered)
        keys.push_back(key);
    return keys;
}

// Keys of a Json object in its iteration order. The barrier tests expect orders such as
// SURFACE_SURFACE_NORTH_BARRIER before HALL_HATCH, which are not sorted, so the Json object keeps
// insertion order.
std::vector<std::string> json_keys(const Json& object) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items())
        keys.push_back(key);
    return keys;
}

// Builds with the content's own settings. build_world takes its settings separately, so other
// tests can pass different settings against the same tables.
World world_from(const Json& content) {
    auto tables = tables_from(content);
    return build_world(*tables, tables->SETTINGS);
}

// Applies the mutation to a fresh copy of the minimal content before building, so no test changes
// the content another test sees.
World world_with(const test::Mutation& change) {
    return world_from(minimal_content_with(change));
}

// Sets the entries in the order listed, so an expected value written with it carries that order.
ItemStacks stacks(std::initializer_list<std::pair<std::string, int>> entries) {
    ItemStacks out;
    for (const auto& [id, count] : entries)
        out.set(id, count);
    return out;
}

// Floors and rooms keep the order the content lists them in ("surface" before "f1"), not sorted
// order. A new world starts with an empty floor state and no turns.
TEST(WorldConstruction, FloorsAndRoomsInFileOrder) {
    const World world = world_from(minimal_content());
    EXPECT_EQ(keys_of(world.floors), (std::vector<std::string>{"surface", "f1"}));
    EXPECT_EQ(keys_of(world.floors.find("surface")->rooms),
              (std::vector<std::string>{"surface", "hall"}));
    EXPECT_EQ(keys_of(world.floors.find("f1")->rooms), (std::vector<std::string>{"r1", "r2"}));
    const Floor& f1 = *world.floors.find("f1");
    EXPECT_EQ(f1.id, "f1");
    EXPECT_EQ(f1.name, "THE CELLAR");
    EXPECT_EQ(f1.state, Json::object());
    EXPECT_EQ(world.turns, 0);
}

// The room is cut down to its two required keys, so every other field of its definition shows its
// default. Both stair locked messages fall back to the same text.
TEST(WorldConstruction, RoomWithOnlyRequiredKeysTakesRecordDefaults) {
    const World world = world_with([](Json& c) {
        room(c, "f1", "r2") = {{"name", "STOREROOM"}, {"desc", "EMPTY."}};
        // BARREL_1 is the container the minimal content places in r2, as the next test shows, so
        // erasing it leaves the room with no containers.
        c["containers"].erase("BARREL_1");
    });
    const Room& r = *world.find_room("f1", "r2");
    EXPECT_EQ(r.def->id, "r2");
    EXPECT_EQ(r.def->floor_id, "f1");
    EXPECT_EQ(r.def->name, "STOREROOM");
    EXPECT_EQ(r.desc(), "EMPTY.");
    EXPECT_EQ(r.def->exits, Json::object());
    EXPECT_EQ(r.def->stair_up, std::nullopt);
    EXPECT_EQ(r.def->stair_down, std::nullopt);
    EXPECT_EQ(r.state, Json::object());
    EXPECT_TRUE(r.items.empty());
    EXPECT_TRUE(r.containers.empty());
    EXPECT_TRUE(r.vendors.empty());
    EXPECT_TRUE(r.enemies.empty());
    EXPECT_FALSE(r.def->dark);
    EXPECT_FALSE(r.def->is_altar);
    EXPECT_EQ(r.def->stair_up_unlocks, std::nullopt);
    EXPECT_EQ(r.def->stair_up_key, std::nullopt);
    EXPECT_EQ(r.def->stair_up_locked_message, "THE WAY IS LOCKED.");
    EXPECT_EQ(r.def->locked_exits, Json::object());
    EXPECT_EQ(r.def->barriers, Json::object());
    EXPECT_EQ(r.def->passages, Json::object());
    EXPECT_EQ(r.def->enemy_drops, Json::array());
    EXPECT_EQ(r.def->finale, Json::object());
    EXPECT_FALSE(r.def->stair_down_locked);
    EXPECT_EQ(r.def->stair_down_key, std::nullopt);
    EXPECT_EQ(r.def->stair_down_locked_message, "THE WAY IS LOCKED.");
}

// Every authored room key reaches the definition. Keys the record has no field for, such as
// future_destination and editor, are accepted and show nowhere, and the saved state still starts
// empty.
TEST(WorldConstruction, RoomCopiesEveryAuthoredKey) {
    const Json passages = {{"south", {{"name", "DOOR"}, {"aliases", {"ARCH"}}, {"one_way", true}}}};
    const Json drops = {{{"enemy_index", 1}, {"items", {{"HERB", 1}}}}};
    const Json finale = {{"boss", "RAT"}, {"victory_text", {"YOU WIN."}}};
    const World world = world_with([&](Json& c) {
        Json& r = room(c, "f1", "r2");
        r["stair_up"] = {"surface", "hall"};
        r["stair_down"] = {"f2", "deep"};
        r["future_destination"] = true;
        r["stair_up_unlocks"] = {"f1", "r1", "down"};
        r["stair_up_key"] = "IRON KEY";
        r["stair_up_locked_message"] = "THE STAIR IS BARRED.";
        r["stair_down_locked"] = true;
        // A null stair key reads as no key.
        r["stair_down_key"] = nullptr;
        r["stair_down_locked_message"] = "THE GRATE IS SHUT.";
        r["locked_exits"] = {{"south", {{"key", "IRON KEY"}}}};
        r["passages"] = passages;
        r["enemy_drops"] = drops;
        r["finale"] = finale;
        r["dark"] = true;
        r["is_altar"] = true;
        r["items"] = {{"OIL", 2}, {"HERB", 1}};
        r["vendors"] = {"TRAVEL VENDOR"};
        r["enemies"] = {"RAT", "RAT", "MIMIC (FAKE CHEST)"};
        r["editor"] = {{"x", 1}, {"y", 2}};
    });
    const Room& r = *world.find_room("f1", "r2");
    // The exits are the ones the minimal content already gives r2; the mutation does not touch
    // them.
    EXPECT_EQ(r.def->exits, (Json{{"south", "r1"}}));
    EXPECT_EQ(r.def->stair_up, (RoomRef{"surface", "hall"}));
    EXPECT_EQ(r.def->stair_down, (RoomRef{"f2", "deep"}));
    EXPECT_EQ(r.def->stair_up_unlocks, (StairUnlock{"f1", "r1", "down"}));
    EXPECT_EQ(r.def->stair_up_key, "IRON KEY");
    EXPECT_EQ(r.def->stair_up_locked_message, "THE STAIR IS BARRED.");
    EXPECT_TRUE(r.def->stair_down_locked);
    EXPECT_EQ(r.def->stair_down_key, std::nullopt);
    EXPECT_EQ(r.def->stair_down_locked_message, "THE GRATE IS SHUT.");
    EXPECT_EQ(r.def->locked_exits, (Json{{"south", {{"key", "IRON KEY"}}}}));
    EXPECT_EQ(r.def->passages, passages);
    EXPECT_EQ(r.def->enemy_drops, drops);
    EXPECT_EQ(r.def->finale, finale);
    EXPECT_TRUE(r.def->dark);
    EXPECT_TRUE(r.def->is_altar);
    EXPECT_EQ(r.items, stacks({{"OIL", 2}, {"HERB", 1}}));
    // A room's containers come from each container record's floor and room, not from a key on the
    // room.
    EXPECT_EQ(r.containers, (std::vector<std::string>{"BARREL_1"}));
    EXPECT_EQ(r.vendors, (std::vector<std::string>{"TRAVEL VENDOR"}));
    // Enemy names are kept as listed, duplicates included.
    EXPECT_EQ(r.enemies, (std::vector<std::string>{"RAT", "RAT", "MIMIC (FAKE CHEST)"}));
    EXPECT_EQ(r.state, Json::object());
}

TEST(WorldConstruction, BagComesFirstWithTheStartingInventory) {
    const World world = world_from(minimal_content());
    EXPECT_EQ(world.containers.front().first, "BAG");
    const Container& bag = world.bag();
    EXPECT_EQ(bag.id, "BAG");
    EXPECT_EQ(bag.name, "BAG");
    EXPECT_EQ(bag.kind, "BAG");
    EXPECT_FALSE(bag.is_open);
    EXPECT_EQ(bag.floor_id, std::nullopt);
    EXPECT_EQ(bag.room_id, std::nullopt);
    // The 24 comes from the minimal content's settings. With no setting the capacity is 25, as the
    // next test shows.
    EXPECT_EQ(bag.capacity, 24);
    // The fixture starts with one HERB and no OIL.
    EXPECT_EQ(bag.contents, stacks({{"HERB", 1}}));
}

// The settings passed to build_world decide the bag, not the content's. A capacity given as text
// falls back to 25, while a capacity of 0 is kept. Zero counts are dropped, and the other counts
// keep their order.
TEST(WorldConstruction, BagFromTheGivenSettings) {
    struct Case {
        std::string what;
        Json settings;
        int capacity;
        ItemStacks contents;
    };
    const std::vector<Case> cases = {
        {"no settings", Json::object(), 25, {}},
        {"settings not an object", Json::array(), 25, {}},
        {"capacity as text", {{"bag_capacity", "30"}}, 25, {}},
        {"capacity 0", {{"bag_capacity", 0}}, 0, {}},
        {"a count of 0 is left out",
         {{"starting_inventory", {{"HERB", 0}, {"OIL", 2}}}},
         25,
         stacks({{"OIL", 2}})},
        {"inventory order is kept",
         {{"starting_inventory", {{"OIL", 2}, {"IRON KEY", 1}, {"HERB", 3}}}},
         25,
         stacks({{"OIL", 2}, {"IRON KEY", 1}, {"HERB", 3}})},
    };
    auto tables = tables_from(minimal_content());
    for (const auto& c : cases) {
        const World world = build_world(*tables, c.settings);
        EXPECT_EQ(world.bag().capacity, c.capacity) << c.what;
        EXPECT_EQ(world.bag().contents, c.contents) << c.what;
    }
    // Settings that are not an object read as none.
    EXPECT_EQ(build_world(*tables, Json::array()).bag().capacity, 25);
}

// The kind comes from an explicit "kind", upper-cased ("barrel" becomes BARREL), and otherwise
// from the id with case ignored ("chest_9" becomes CHEST). An explicit kind beats the id, so
// CRATE_4 with kind "Chest" is a CHEST. An explicit capacity beats both the built-in default and
// the settings (CHEST_5 holds 99 either way).
TEST(WorldConstruction, ContainerKindAndCapacity) {
    struct Case {
        std::string id;
        Json definition;  // besides name, floor_id and room_id
        std::string kind;
        int capacity_by_default;
        int capacity_with_settings;
    };
    const std::vector<Case> cases = {
        {"BARREL_7", Json::object(), "BARREL", 60, 1},
        {"chest_9", Json::object(), "CHEST", 40, 2},
        {"CRATE_3", Json::object(), "CRATE", 0, 3},
        {"SARCOPHAGUS_1", Json::object(), "SARCOPHAGUS", 80, 4},
        {"COFFIN_1", Json::object(), "COFFIN", 80, 4},
        {"CORPSE_2", Json::object(), "CORPSE", 25, 5},
        {"ALTAR_1", Json::object(), "ALTAR", 25, 5},
        {"ALTAR", Json::object(), "ALTAR", 25, 5},
        {"BOX_1", {{"kind", "barrel"}}, "BARREL", 60, 1},
        {"CRATE_4", {{"kind", "Chest"}}, "CHEST", 40, 2},
        {"CHEST_5", {{"capacity", 99}}, "CHEST", 99, 99},
        {"BARREL_6", {{"capacity", 0}}, "BARREL", 0, 0},
    };
    // One setting serves each group: burial_capacity covers SARCOPHAGUS and COFFIN (4 each), and
    // other_capacity covers CORPSE and ALTAR (5 each).
    const Json custom = {{"container_defaults",
                          {{"barrel_capacity", 1},
                           {"chest_capacity", 2},
                           {"crate_capacity", 3},
                           {"burial_capacity", 4},
                           {"other_capacity", 5}}}};
    Json content = minimal_content();
    for (const auto& c : cases) {
        Json def = {{"name", "BOX"}, {"floor_id", "f1"}, {"room_id", "r2"}};
        // The case's own keys, such as kind or capacity, are merged over the shared name and
        // placement.
        def.update(c.definition);
        content["containers"][c.id] = def;
    }
    auto tables = tables_from(content);
    // Both worlds share one set of tables, so only the settings differ between them.
    const World plain = build_world(*tables, Json::object());
    const World customised = build_world(*tables, custom);
    for (const auto& c : cases) {
        EXPECT_EQ(plain.containers.find(c.id)->kind, c.kind) << c.id;
        EXPECT_EQ(plain.containers.find(c.id)->capacity, c.capacity_by_default) << c.id;
        EXPECT_EQ(customised.containers.find(c.id)->capacity, c.capacity_with_settings) << c.id;
    }
}

// CHEST_2 sets every container field, and CHEST_1, from the minimal content, shows each field's
// default.
TEST(WorldConstruction, ContainerFields) {
    const World world = world_with([](Json& c) {
        c["containers"]["CHEST_2"] = {
            {"name", "IRON CHEST"},
            {"floor_id", "f1"},
            {"room_id", "r2"},
            {"is_open", true},
            {"is_locked", true},
            {"key_name", "IRON KEY"},
            {"is_broken", true},
            {"gold_min", 2},
            {"gold_max", 5},
            {"released_enemies", {"RAT", "RAT"}},
            {"released_enemy_drops", {{{"enemy_index", 1}, {"items", {{"HERB", 1}}}}, 5, "x"}},
            {"trap", {{"type", "POISON"}, {"duration", 4}, {"damage", 1}}},
            {"trap_triggered", true},
            {"sacrifice_type", "WEAPON"},
            {"sacrifice_quantity", 2},
            {"sacrifice_complete", true},
            {"contents", {{"OIL", 1}, {"HERB", 2}}},
        };
        // Flags nobody validates are read for their truth: empty text is false.
        c["containers"]["CHEST_3"] = {{"name", "CHEST"},
                                      {"floor_id", "f1"},
                                      {"room_id", "r2"},
                                      {"trap_triggered", ""},
                                      {"sacrifice_complete", "yes"}};
    });
    // BAG comes first, then the content's containers in file order, then the ones this test adds.
    EXPECT_EQ(keys_of(world.containers),
              (std::vector<std::string>{"BAG", "CHEST_1", "BARREL_1", "CHEST_2", "CHEST_3"}));

    const Container& plain = *world.containers.find("CHEST_1");
    EXPECT_EQ(plain.id, "CHEST_1");
    EXPECT_EQ(plain.name, "CHEST");
    EXPECT_FALSE(plain.is_open);
    EXPECT_EQ(plain.contents, stacks({{"OIL", 1}}));
    EXPECT_EQ(plain.kind, "CHEST");
    EXPECT_EQ(plain.capacity, 40);
    EXPECT_FALSE(plain.is_locked);
    EXPECT_EQ(plain.key_name, std::nullopt);
    EXPECT_FALSE(plain.is_broken);
    // CHEST_1 is placed in the room "surface" on the floor "surface".
    EXPECT_EQ(plain.floor_id, "surface");
    EXPECT_EQ(plain.room_id, "surface");
    EXPECT_EQ(plain.gold_min, 0);
    EXPECT_EQ(plain.gold_max, 0);
    EXPECT_TRUE(plain.released_enemies.empty());
    EXPECT_EQ(plain.released_enemy_drops, Json::array());
    EXPECT_EQ(plain.trap, Json::object());
    EXPECT_FALSE(plain.trap_triggered);
    EXPECT_EQ(plain.sacrifice_type, std::nullopt);
    EXPECT_EQ(plain.sacrifice_quantity, 0);
    EXPECT_FALSE(plain.sacrifice_complete);

    const Container& full = *world.containers.find("CHEST_2");
    EXPECT_EQ(full.name, "IRON CHEST");
    EXPECT_TRUE(full.is_open);
    EXPECT_TRUE(full.is_locked);
    EXPECT_EQ(full.key_name, "IRON KEY");
    EXPECT_TRUE(full.is_broken);
    EXPECT_EQ(full.gold_min, 2);
    EXPECT_EQ(full.gold_max, 5);
    EXPECT_EQ(full.released_enemies, (std::vector<std::string>{"RAT", "RAT"}));
    // Only the object entry survives; the entries 5 and "x" are dropped.
    EXPECT_EQ(full.released_enemy_drops, (Json{{{"enemy_index", 1}, {"items", {{"HERB", 1}}}}}));
    EXPECT_EQ(full.trap, (Json{{"type", "POISON"}, {"duration", 4}, {"damage", 1}}));
    EXPECT_TRUE(full.trap_triggered);
    EXPECT_EQ(full.sacrifice_type, "WEAPON");
    EXPECT_EQ(full.sacrifice_quantity, 2);
    EXPECT_TRUE(full.sacrifice_complete);
    EXPECT_EQ(full.contents, stacks({{"OIL", 1}, {"HERB", 2}}));

    EXPECT_FALSE(world.containers.find("CHEST_3")->trap_triggered);
    EXPECT_TRUE(world.containers.find("CHEST_3")->sacrifice_complete);
}

// Both rooms name one barrier, the two ids differing only in case. The hall on the surface floor
// comes first in file order, so its record wins, and the cellar room's kind, name, state,
// description and breakable flag are all ignored. Missing keys are filled from the winning side:
// the name from the kind, and a description built from the kind and the hall's direction, down.
TEST(WorldConstruction, SharedBarrierIsDefinedByTheFirstRoomInFileOrder) {
    const World world = world_with([](Json& c) {
        room(c, "surface", "hall")["barriers"]["down"] = {
            {"id", "hall_hatch"}, {"kind", "HATCH"}, {"state", "locked"}, {"key", "IRON KEY"}};
        room(c, "f1", "r1")["barriers"]["up"] = {{"id", "HALL_HATCH"},       {"kind", "DOOR"},
                                                 {"name", "CELLAR DOOR"},    {"state", "OPEN"},
                                                 {"description", "A DOOR."}, {"breakable", true}};
    });
    // The ids fold to upper case, so hall_hatch and HALL_HATCH register as one record.
    EXPECT_EQ(json_keys(world.barriers), (std::vector<std::string>{"HALL_HATCH"}));
    EXPECT_EQ(world.barriers["HALL_HATCH"], (Json{{"id", "HALL_HATCH"},
                                                  {"kind", "HATCH"},
                                                  {"state", "LOCKED"},
                                                  {"key", "IRON KEY"},
                                                  {"name", "HATCH"},
                                                  {"description", "A hatch blocks the way down."},
                                                  {"breakable", false},
                                                  {"aliases", Json::array()}}));
    // Each room keeps only a reference by id; the full record lives only in the registry.
    EXPECT_EQ(world.find_room("surface", "hall")->def->barriers,
              (Json{{"down", {{"id", "HALL_HATCH"}}}}));
    EXPECT_EQ(world.find_room("f1", "r1")->def->barriers, (Json{{"up", {{"id", "HALL_HATCH"}}}}));
}

TEST(WorldConstruction, BarrierWithoutIdIsNamedForItsPlace) {
    const World world = world_with([](Json& c) {
        room(c, "f1", "r2")["exits"]["north"] = "r1";
        room(c, "f1", "r2")["barriers"] = {{"north", Json::object()}};
    });
    // A barrier with no id is named from its floor, room and direction, upper-cased, with _BARRIER
    // added. It then takes the defaults: kind DOOR, state CLOSED, a name from the kind, and a
    // description naming the direction.
    EXPECT_EQ(world.barriers["F1_R2_NORTH_BARRIER"],
              (Json{{"id", "F1_R2_NORTH_BARRIER"},
                    {"kind", "DOOR"},
                    {"name", "DOOR"},
                    {"state", "CLOSED"},
                    {"description", "A door blocks the way north."},
                    {"breakable", false},
                    {"aliases", Json::array()}}));
    EXPECT_EQ(world.find_room("f1", "r2")->def->barriers,
              (Json{{"north", {{"id", "F1_R2_NORTH_BARRIER"}}}}));
}

TEST(WorldConstruction, NullBarrierIdsAreNamedForTheirPlaces) {
    // A null id is no id: two unrelated barriers must not merge into one record.
    const World world = world_with([](Json& c) {
        room(c, "surface", "surface")["barriers"] = {{"north", {{"id", nullptr}}}};
        room(c, "f1", "r2")["barriers"] = {{"south", {{"id", nullptr}}}};
    });
    // HALL_HATCH is the minimal content's own hall barrier. It falls between the two new ones
    // because the registry follows room file order.
    EXPECT_EQ(json_keys(world.barriers),
              (std::vector<std::string>{"SURFACE_SURFACE_NORTH_BARRIER", "HALL_HATCH",
                                        "F1_R2_SOUTH_BARRIER"}));
}

// YARD_GATE is first met in the room "surface" on the surface floor. Its description therefore
// says north, and the hall's later mention neither adds a record nor moves it. A barrier with only
// a kind takes its name from that kind.
TEST(WorldConstruction, BarrierRegistryInFileOrderOfFirstMention) {
    const World world = world_with([](Json& c) {
        room(c, "surface", "surface")["barriers"] = {{"north", {{"id", "YARD_GATE"}}}};
        room(c, "f1", "r2")["barriers"] = {{"south", {{"kind", "GATE"}}}};
        room(c, "surface", "hall")["barriers"]["south"] = {{"id", "YARD_GATE"}};
    });
    EXPECT_EQ(json_keys(world.barriers),
              (std::vector<std::string>{"YARD_GATE", "HALL_HATCH", "F1_R2_SOUTH_BARRIER"}));
    EXPECT_EQ(world.barriers["YARD_GATE"]["description"], "A door blocks the way north.");
    EXPECT_EQ(world.barriers["F1_R2_SOUTH_BARRIER"]["name"], "GATE");
}

// In these cases the registered state is upper-cased. For overgrowth and wall kinds, matched
// regardless of case, any state but BROKEN registers as INTACT, even OPEN. With no kind and no
// state, the DOOR default gives CLOSED.
TEST(WorldConstruction, BarrierStateNormalised) {
    struct Case {
        Json kind;   // null: no kind
        Json state;  // null: no state
        std::string registered;
    };
    const std::vector<Case> cases = {
        {"OVERGROWTH", "CLOSED", "INTACT"}, {"OVERGROWTH", nullptr, "INTACT"},
        {"wall", "broken", "BROKEN"},       {"ROCKY WALL", "OPEN", "INTACT"},
        {"DOOR", "open", "OPEN"},           {nullptr, nullptr, "CLOSED"},
        {"GATE", "Locked", "LOCKED"},       {"HATCH", "BROKEN", "BROKEN"},
    };
    for (const auto& c : cases) {
        const World world = world_with([&](Json& m) {
            Json barrier = {{"id", "HALL_HATCH"}};
            if (!c.kind.is_null()) barrier["kind"] = c.kind;
            if (!c.state.is_null()) barrier["state"] = c.state;
            // This replaces the minimal content's hall barrier on each pass, so the only input
            // that varies is the kind and state.
            room(m, "surface", "hall")["barriers"]["down"] = barrier;
        });
        EXPECT_EQ(world.barriers["HALL_HATCH"]["state"], c.registered) << c.kind << " " << c.state;
    }
}

// Defaults fill only the keys the content leaves out. A STEEL DOOR gets the name "STEEL DOOR" and
// a description with the kind lower-cased. Keys with no default, such as burn_tool, keys and
// inserted_keys, pass through unchanged. The second world shows that an authored name and
// description are kept.
TEST(WorldConstruction, BarrierDefaultsFillOnlyMissingKeys) {
    const World world = world_with([](Json& c) {
        room(c, "surface", "hall")["barriers"]["down"] = {{"id", "HALL_HATCH"},
                                                          {"kind", "STEEL DOOR"},
                                                          {"breakable", true},
                                                          {"aliases", {"PLATE"}},
                                                          {"burn_tool", "TORCH"},
                                                          {"keys", {"IRON KEY"}},
                                                          {"inserted_keys", Json::array()}};
    });
    const Json& record = world.barriers["HALL_HATCH"];
    EXPECT_EQ(record["name"], "STEEL DOOR");
    EXPECT_EQ(record["description"], "A steel door blocks the way down.");
    EXPECT_EQ(record["breakable"], true);
    EXPECT_EQ(record["aliases"], (Json{"PLATE"}));
    EXPECT_EQ(record["burn_tool"], "TORCH");
    EXPECT_EQ(record["keys"], (Json{"IRON KEY"}));
    EXPECT_EQ(record["inserted_keys"], Json::array());

    const World named = world_with([](Json& c) {
        room(c, "surface", "hall")["barriers"]["down"] = {
            {"id", "HALL_HATCH"}, {"name", "TRAPDOOR"}, {"description", "A TRAPDOOR."}};
    });
    EXPECT_EQ(named.barriers["HALL_HATCH"]["name"], "TRAPDOOR");
    EXPECT_EQ(named.barriers["HALL_HATCH"]["description"], "A TRAPDOOR.");
}

// Vendors keep content order, and each field is copied from its definition. A definition without
// exchanges, as PEDLAR's is, gets an empty array. Saved state starts empty, and no vendor has
// greeted yet.
TEST(WorldConstruction, Vendors) {
    const World world = world_with([](Json& c) {
        c["vendors"]["PEDLAR"] = {
            {"name", "PEDLAR"},   {"greeting", "HELLO."},        {"repeat_greeting", "AGAIN?"},
            {"farewell", "BYE."}, {"inventory", Json::object()}, {"floor_id", "f1"},
            {"room_id", "r2"}};
    });
    EXPECT_EQ(keys_of(world.vendors), (std::vector<std::string>{"TRAVEL VENDOR", "PEDLAR"}));
    const Vendor& v = *world.vendors.find("TRAVEL VENDOR");
    const Json def = minimal_content()["vendors"]["TRAVEL VENDOR"];
    EXPECT_EQ(v.id, "TRAVEL VENDOR");
    EXPECT_EQ(v.name, "TRAVEL VENDOR");
    EXPECT_EQ(v.greeting, def["greeting"]);
    EXPECT_EQ(v.repeat_greeting, def["repeat_greeting"]);
    EXPECT_EQ(v.farewell, def["farewell"]);
    EXPECT_EQ(v.inventory, def["inventory"]);
    EXPECT_EQ(v.exchanges, def["exchanges"]);
    EXPECT_EQ(v.state, Json::object());
    EXPECT_EQ(v.floor_id, "surface");
    EXPECT_EQ(v.room_id, "surface");
    EXPECT_FALSE(v.has_greeted);
    EXPECT_EQ(world.vendors.find("PEDLAR")->exchanges, Json::array());
}

// Each world must be a deep copy. The first world changes barriers, room lists and state,
// container contents and traps, the bag and vendor records, and neither the tables' content nor a
// second world built from the same tables may show any of it.
TEST(WorldConstruction, WorldsAreIndependentCopiesOfTheContent) {
    auto tables = tables_from(minimal_content());
    const Json content_before = tables->CONTENT;

    World first = build_world(*tables, tables->SETTINGS);
    first.barriers["HALL_HATCH"]["state"] = "OPEN";
    first.barriers["HALL_HATCH"]["inserted_keys"] = {"IRON KEY"};
    Room& hall = *first.find_room("surface", "hall");
    hall.enemies.push_back("RAT");
    hall.state["visited"] = true;
    first.find_room("f1", "r1")->items.set("HERB", 7);
    first.containers.find("CHEST_1")->contents.set("OIL", 9);
    first.containers.find("CHEST_1")->trap["type"] = "POISON";
    first.bag().contents.set("HERB", 5);
    first.vendors.find("TRAVEL VENDOR")->inventory["HERB"]["price"] = 99;
    first.vendors.find("TRAVEL VENDOR")->exchanges[0]["give"] = "OIL";

    EXPECT_EQ(tables->CONTENT, content_before);

    const World second = build_world(*tables, tables->SETTINGS);
    const World fresh = world_from(minimal_content());
    EXPECT_EQ(second.barriers, fresh.barriers);
    // The inserted_keys added to the first world's record must not reach the second world's
    // record.
    EXPECT_FALSE(second.barriers["HALL_HATCH"].contains("inserted_keys"));
    const Room& second_hall = *second.find_room("surface", "hall");
    EXPECT_EQ(second_hall.def->exits, fresh.find_room("surface", "hall")->def->exits);
    EXPECT_EQ(second_hall.def->passages, fresh.find_room("surface", "hall")->def->passages);
    EXPECT_EQ(second_hall.def->barriers, (Json{{"down", {{"id", "HALL_HATCH"}}}}));
    EXPECT_EQ(second_hall.enemies, (std::vector<std::string>{"RAT"}));
    EXPECT_EQ(second_hall.state, Json::object());
    EXPECT_EQ(second.find_room("f1", "r1")->items, stacks({{"HERB", 1}}));
    EXPECT_EQ(second.containers.find("CHEST_1")->contents, stacks({{"OIL", 1}}));
    EXPECT_EQ(second.containers.find("CHEST_1")->trap, Json::object());
    EXPECT_EQ(second.bag().contents, stacks({{"HERB", 1}}));
    EXPECT_EQ(second.vendors.find("TRAVEL VENDOR")->inventory,
              fresh.vendors.find("TRAVEL VENDOR")->inventory);
    EXPECT_EQ(second.vendors.find("TRAVEL VENDOR")->exchanges,
              fresh.vendors.find("TRAVEL VENDOR")->exchanges);
}

// Accessibility goes by the record's own floor and room, not by a room's list. The bag is
// reachable from any room, and a container or vendor only from its own room.
TEST(WorldConstruction, Accessibility) {
    const World world = world_with([](Json& c) {
        // The vendor stands in the hall although no room lists it.
        room(c, "surface", "surface").erase("vendors");
        // Only the vendor record's room_id moves; no room lists the vendor in the hall, yet the
        // vendor is reachable there.
        c["vendors"]["TRAVEL VENDOR"]["room_id"] = "hall";
    });
    Player player;
    player.floor_id = "surface";
    player.room_id = "hall";
    EXPECT_TRUE(container_is_accessible(player, world.bag()));
    EXPECT_FALSE(container_is_accessible(player, *world.containers.find("CHEST_1")));
    EXPECT_TRUE(vendor_is_accessible(player, *world.vendors.find("TRAVEL VENDOR")));

    player.room_id = "surface";
    EXPECT_TRUE(container_is_accessible(player, world.bag()));
    EXPECT_TRUE(container_is_accessible(player, *world.containers.find("CHEST_1")));
    EXPECT_FALSE(vendor_is_accessible(player, *world.vendors.find("TRAVEL VENDOR")));

    // The same room id on another floor is another room.
    player.floor_id = "f1";
    // Matching the room id alone is not enough; the floor must match too.
    EXPECT_FALSE(container_is_accessible(player, *world.containers.find("CHEST_1")));
}

}  // namespace
}  // namespace korven::world
