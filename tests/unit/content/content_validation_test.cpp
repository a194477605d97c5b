// Validation of the whole content map: each case breaks the minimal world in one small way and
// names the exact message that must come back, or that the change is accepted.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/content/content_validation.h"
#include "engine/content/errors.h"
#include "unit/content/content_fixture.h"

namespace korven::content {
namespace {

using test::minimal_content;
using test::minimal_content_with;
using test::Mutation;
using test::room;

// Returned by outcome() when validation succeeds. It is compared exactly like a fault message, so
// a case expects either an exact message or a clean pass.
const std::string kPasses = "(passes)";

// The largest unsigned 64-bit value. Range rules must treat it as too large rather than as a
// negative number.
constexpr std::uint64_t kHugeUnsigned = std::numeric_limits<std::uint64_t>::max();

// what names the case in failure output. mutate is applied to a fresh copy of the minimal world.
// expected is either the exact what() text or kPasses.
struct Case {
    std::string what;
    Mutation mutate;
    std::string expected;  // the exact message, or kPasses
};

// Only ContentValidationError is turned into a message. Any other exception escapes, and gtest
// reports it as a failure of the test.
std::string outcome(const Json& content) {
    try {
        validate_content(content);
    } catch (const ContentValidationError& fault) {
        return fault.what();
    }
    return kPasses;
}

// Each case builds its own world from minimal_content_with, so no mutation carries over to a later
// case.
void expect_cases(const std::vector<Case>& cases) {
    for (const auto& c : cases)
        EXPECT_EQ(outcome(minimal_content_with(c.mutate)), c.expected) << c.what;
}

// A weapon status effect list with one entry.
Mutation status_effect(Json effect) {
    // The whole status_effects list is replaced by a single entry, so messages for this helper
    // always name index [0].
    return [effect](Json& c) { c["weapons"]["DAGGER"]["status_effects"] = Json::array({effect}); };
}

// One field of the enemy RAT.
Mutation rat(const std::string& field, Json value) {
    // Sets or replaces one field of RAT and leaves its other fields as the minimal world has them.
    return [field, value](Json& c) { c["enemies"]["RAT"][field] = value; };
}

// One field of the container CHEST_1.
Mutation chest(const std::string& field, Json value) {
    // Same pattern as rat(), for the container CHEST_1.
    return [field, value](Json& c) { c["containers"]["CHEST_1"][field] = value; };
}

// A new crate standing in the start room.
Mutation crate(Json extra) {
    // The crate has no kind field, so its kind comes from the CRATE prefix of its id. update()
    // lets a case override defaults such as room_id as well as add fields.
    return [extra](Json& c) {
        Json box = {{"name", "CRATE"}, {"floor_id", "surface"}, {"room_id", "surface"}};
        box.update(extra);
        c["containers"]["CRATE_9"] = box;
    };
}

// The barrier on the way down from the hall.
Mutation hatch(Json barrier) {
    // The hall has an exit down in the minimal world, so a barrier there is on an existing route
    // and only the barrier's own fields decide the outcome.
    return [barrier](Json& c) { room(c, "surface", "hall")["barriers"]["down"] = barrier; };
}

// One settings section, replaced whole.
Mutation settings(const std::string& section, Json value) {
    // The named settings section is replaced whole, so any fields it held before are gone.
    return [section, value](Json& c) { c["settings"][section] = value; };
}

// validate_content takes the content as const, and comparing with a copy shows it also adds no
// defaults.
TEST(ContentValidation, MinimalWorldPassesAndIsLeftUnchanged) {
    const Json content = minimal_content();
    const Json before = content;
    EXPECT_NO_THROW(validate_content(content));
    EXPECT_EQ(content, before);
}

TEST(ContentValidation, SectionsAndFloors) {
    expect_cases({
        {"two sections missing, sorted",
         [](Json& c) {
             // Two sections are removed, and the message lists them sorted: armors before weapons.
             c.erase("weapons");
             c.erase("armors");
         },
         "MISSING CONTENT SECTIONS: armors, weapons"},
        {"sections named alphabetically, not in file order",
         [](Json& c) {
             // The message lists the sections alphabetically, so accessories comes first even
             // though rooms is first in the table.
             c.erase("settings");
             c.erase("rooms");
             c.erase("accessories");
         },
         "MISSING CONTENT SECTIONS: accessories, rooms, settings"},
        {"a missing section is reported before any other fault",
         [](Json& c) {
             c.erase("vendors");
             // A negative weight would be an item fault, but missing sections are reported before
             // any other rule runs.
             c["items"]["OIL"]["weight"] = -1;
         },
         "MISSING CONTENT SECTIONS: vendors"},
        {"floor not an object", [](Json& c) { c["rooms"]["f1"] = 5; },
         "ROOMS.f1 MUST BE AN OBJECT"},
        {"floor without rooms", [](Json& c) { c["rooms"]["f1"].erase("rooms"); },
         "ROOMS.f1 MISSING REQUIRED FIELD: rooms"},
        {"floor rooms not an object", [](Json& c) { c["rooms"]["f1"]["rooms"] = Json::array(); },
         "ROOMS.f1.rooms MUST BE AN OBJECT"},
        {"floor without a name", [](Json& c) { c["rooms"]["f1"].erase("name"); },
         "rooms.f1 MISSING REQUIRED FIELD: name"},
        {"room collection runs before the item rules",
         [](Json& c) {
             // The weight fault is set first, yet the rooms shape fault wins. Faults found while
             // collecting floors and rooms carry the upper-case ROOMS prefix.
             c["items"]["OIL"]["weight"] = -1;
             c["rooms"]["f1"]["rooms"] = Json::array();
         },
         "ROOMS.f1.rooms MUST BE AN OBJECT"},
        {"a floor's name is checked before its own rooms",
         [](Json& c) {
             // A floor's own name check, with the lower-case rooms prefix, runs before that
             // floor's rooms are checked.
             c["rooms"]["f1"].erase("name");
             room(c, "f1", "r1").erase("desc");
         },
         "rooms.f1 MISSING REQUIRED FIELD: name"},
        {"a floor's name is checked after the rooms of earlier floors",
         [](Json& c) {
             // The surface floor comes before f1 in the file, and its rooms are fully checked
             // before f1's name, so floors are walked one at a time.
             c["rooms"]["f1"].erase("name");
             room(c, "surface", "hall").erase("desc");
         },
         "rooms.surface.hall MISSING REQUIRED FIELD: desc"},
    });
}

TEST(ContentValidation, ItemRules) {
    expect_cases({
        {"a helm also listed as an accessory",
         [](Json& c) {
             // The helm is copied under the same id into accessories, and OIL also loses its
             // weight. The uniqueness fault is reported first, so it runs before any per-item
             // field check.
             c["accessories"]["LEATHER CAP"] = c["helms"]["LEATHER CAP"];
             c["items"]["OIL"].erase("weight");
         },
         "ITEM IDS MUST BE UNIQUE ACROSS ITEMS AND EQUIPMENT"},
        {"a weapon sharing an item's id",
         [](Json& c) { c["weapons"]["OIL"] = c["weapons"]["DAGGER"]; },
         "ITEM IDS MUST BE UNIQUE ACROSS ITEMS AND EQUIPMENT"},
        {"item not an object", [](Json& c) { c["items"]["OIL"] = "oil"; },
         "items.OIL MUST BE AN OBJECT"},
        {"no description", [](Json& c) { c["items"]["OIL"].erase("description"); },
         "items.OIL MISSING REQUIRED FIELD: description"},
        {"a null description is present",
         [](Json& c) { c["items"]["OIL"]["description"] = nullptr; }, kPasses},
        {"description before weight",
         [](Json& c) {
             // Both fields are removed, and description is reported, so it is required before
             // weight.
             c["items"]["OIL"].erase("weight");
             c["items"]["OIL"].erase("description");
         },
         "items.OIL MISSING REQUIRED FIELD: description"},
        {"no weight", [](Json& c) { c["items"]["OIL"].erase("weight"); },
         "items.OIL MISSING REQUIRED FIELD: weight"},
        {"fractional weight", [](Json& c) { c["items"]["OIL"]["weight"] = 2.5; },
         "items.OIL.weight MUST BE AN INTEGER"},
        {"true is not an integer", [](Json& c) { c["items"]["OIL"]["weight"] = true; },
         "items.OIL.weight MUST BE AN INTEGER"},
        {"a number written as text", [](Json& c) { c["items"]["OIL"]["weight"] = "3"; },
         "items.OIL.weight MUST BE AN INTEGER"},
        {"negative weight", [](Json& c) { c["items"]["OIL"]["weight"] = -1; },
         "items.OIL.weight MUST BE >= 0"},
        {"weight zero", [](Json& c) { c["items"]["OIL"]["weight"] = 0; }, kPasses},
        {"unknown element", [](Json& c) { c["items"]["OIL"]["element"] = "PLASMA"; },
         "items.OIL.element MUST BE FIRE, WATER, LIGHTNING, OR EARTH"},
        {"element in lower case", [](Json& c) { c["items"]["OIL"]["element"] = "fire"; }, kPasses},
        {"element in mixed case", [](Json& c) { c["items"]["OIL"]["element"] = "Lightning"; },
         kPasses},
        {"element not text", [](Json& c) { c["items"]["OIL"]["element"] = 1; },
         "items.OIL.element MUST BE FIRE, WATER, LIGHTNING, OR EARTH"},
        {"throwable as text", [](Json& c) { c["items"]["OIL"]["throwable"] = "yes"; },
         "items.OIL.throwable MUST BE TRUE OR FALSE"},
        {"throwable as a number", [](Json& c) { c["items"]["OIL"]["throwable"] = 1; },
         "items.OIL.throwable MUST BE TRUE OR FALSE"},
        {"helm label", [](Json& c) { c["helms"]["LEATHER CAP"]["weight"] = -2; },
         "helms.LEATHER CAP.weight MUST BE >= 0"},
        {"armour label", [](Json& c) { c["armors"]["LEATHER VEST"].erase("description"); },
         "armors.LEATHER VEST MISSING REQUIRED FIELD: description"},
        {"accessory label", [](Json& c) { c["accessories"]["PENDANT"]["element"] = "AIR"; },
         "accessories.PENDANT.element MUST BE FIRE, WATER, LIGHTNING, OR EARTH"},
    });
}

// Weapons share the item checks for description, weight and throwable, and add their own fields on
// top.
TEST(ContentValidation, WeaponRules) {
    expect_cases({
        {"weapon not an object", [](Json& c) { c["weapons"]["DAGGER"] = Json::array(); },
         "weapons.DAGGER MUST BE AN OBJECT"},
        {"no description", [](Json& c) { c["weapons"]["DAGGER"].erase("description"); },
         "weapons.DAGGER MISSING REQUIRED FIELD: description"},
        {"family before type",
         [](Json& c) {
             // Both fields are removed, and family is reported, so it is required before type.
             c["weapons"]["DAGGER"].erase("type");
             c["weapons"]["DAGGER"].erase("family");
         },
         "weapons.DAGGER MISSING REQUIRED FIELD: family"},
        {"no type", [](Json& c) { c["weapons"]["DAGGER"].erase("type"); },
         "weapons.DAGGER MISSING REQUIRED FIELD: type"},
        {"type in lower case", [](Json& c) { c["weapons"]["DAGGER"]["type"] = "sgl-l"; },
         "weapons.DAGGER.type MUST BE SGL-L, SGL-R, SGL-B, OR DBL"},
        {"type not text", [](Json& c) { c["weapons"]["DAGGER"]["type"] = 2; },
         "weapons.DAGGER.type MUST BE SGL-L, SGL-R, SGL-B, OR DBL"},
        {"two-handed", [](Json& c) { c["weapons"]["DAGGER"]["type"] = "DBL"; }, kPasses},
        {"type before crit",
         [](Json& c) {
             // An invalid type is reported even though crit is also missing, so type is checked in
             // full before crit is looked for.
             c["weapons"]["DAGGER"]["type"] = "BOTH";
             c["weapons"]["DAGGER"].erase("crit");
         },
         "weapons.DAGGER.type MUST BE SGL-L, SGL-R, SGL-B, OR DBL"},
        {"no crit", [](Json& c) { c["weapons"]["DAGGER"].erase("crit"); },
         "weapons.DAGGER MISSING REQUIRED FIELD: crit"},
        {"crit true", [](Json& c) { c["weapons"]["DAGGER"]["crit"] = true; },
         "weapons.DAGGER.crit MUST BE AN INTEGER"},
        {"negative crit", [](Json& c) { c["weapons"]["DAGGER"]["crit"] = -1; },
         "weapons.DAGGER.crit MUST BE >= 0"},
        {"fractional weight", [](Json& c) { c["weapons"]["DAGGER"]["weight"] = 2.5; },
         "weapons.DAGGER.weight MUST BE AN INTEGER"},
        {"throwable as text", [](Json& c) { c["weapons"]["DAGGER"]["throwable"] = "no"; },
         "weapons.DAGGER.throwable MUST BE TRUE OR FALSE"},
        {"bonuses may be negative",
         [](Json& c) {
             // Attack and speed bonuses have no lower bound. Only their integer type is checked.
             c["weapons"]["DAGGER"]["attack"] = -3;
             c["weapons"]["DAGGER"]["speed"] = -1;
         },
         kPasses},
        {"a bonus as text", [](Json& c) { c["weapons"]["DAGGER"]["block_bonus"] = "x"; },
         "weapons.DAGGER.block_bonus MUST BE AN INTEGER"},
        {"bonuses in their order",
         [](Json& c) {
             // Both bonuses are fractional, and the message names dodge_bonus, so dodge_bonus is
             // checked before block_bonus.
             c["weapons"]["DAGGER"]["block_bonus"] = 1.5;
             c["weapons"]["DAGGER"]["dodge_bonus"] = 1.5;
         },
         "weapons.DAGGER.dodge_bonus MUST BE AN INTEGER"},
        {"a weapon's element is not tested",
         [](Json& c) { c["weapons"]["DAGGER"]["element"] = "PLASMA"; }, kPasses},
        {"status effects not a list",
         [](Json& c) { c["weapons"]["DAGGER"]["status_effects"] = Json::object(); },
         "weapons.DAGGER.status_effects MUST BE A LIST"},
        {"status effect not an object", status_effect(5),
         "weapons.DAGGER.status_effects[0] MUST BE AN OBJECT"},
        {"status effect without type, counted from 0",
         [](Json& c) {
             // The first entry is valid and the second lacks a type. Indexes count from 0, so the
             // fault is at [1].
             c["weapons"]["DAGGER"]["status_effects"] = {{{"type", "POISON"}}, Json::object()};
         },
         "weapons.DAGGER.status_effects[1] MISSING REQUIRED FIELD: type"},
        {"status effect type not text", status_effect({{"type", 5}}),
         "weapons.DAGGER.status_effects[0].type MUST BE A STRING"},
        {"status chance 101", status_effect({{"type", "BLEED"}, {"chance", 101}}),
         "weapons.DAGGER.status_effects[0].chance MUST BE <= 100"},
        {"status chance 100", status_effect({{"type", "BLEED"}, {"chance", 100}}), kPasses},
        {"status chance negative", status_effect({{"type", "BLEED"}, {"chance", -1}}),
         "weapons.DAGGER.status_effects[0].chance MUST BE >= 0"},
        {"status chance beyond the signed range",
         status_effect({{"type", "BLEED"}, {"chance", kHugeUnsigned}}),
         "weapons.DAGGER.status_effects[0].chance MUST BE <= 100"},
        {"status duration 0", status_effect({{"type", "BLEED"}, {"duration", 0}}),
         "weapons.DAGGER.status_effects[0].duration MUST BE >= 1"},
        {"status damage negative", status_effect({{"type", "BLEED"}, {"damage", -1}}),
         "weapons.DAGGER.status_effects[0].damage MUST BE >= 0"},
        {"no damage_min", [](Json& c) { c["weapons"]["DAGGER"].erase("damage_min"); },
         "weapons.DAGGER MISSING REQUIRED FIELD: damage_min"},
        {"damage_max as text", [](Json& c) { c["weapons"]["DAGGER"]["damage_max"] = "3"; },
         "weapons.DAGGER.damage_max MUST BE AN INTEGER"},
        {"damage_min negative", [](Json& c) { c["weapons"]["DAGGER"]["damage_min"] = -1; },
         "weapons.DAGGER.damage_min MUST BE >= 0"},
        {"damage_min above damage_max", [](Json& c) { c["weapons"]["DAGGER"]["damage_min"] = 4; },
         "weapons.DAGGER DAMAGE_MIN CANNOT EXCEED DAMAGE_MAX"},
        {"damage_min beyond the signed range",
         [](Json& c) { c["weapons"]["DAGGER"]["damage_min"] = kHugeUnsigned; },
         "weapons.DAGGER DAMAGE_MIN CANNOT EXCEED DAMAGE_MAX"},
        {"damage_min equal to damage_max",
         [](Json& c) { c["weapons"]["DAGGER"]["damage_min"] = 3; }, kPasses},
        {"status effects before the damage pair",
         [](Json& c) {
             // The damage pair is incomplete, yet the status effect fault wins, so status effects
             // are checked before damage_min and damage_max.
             c["weapons"]["DAGGER"].erase("damage_min");
             c["weapons"]["DAGGER"]["status_effects"] = {{{"type", "BLEED"}, {"chance", 101}}};
         },
         "weapons.DAGGER.status_effects[0].chance MUST BE <= 100"},
    });
}

TEST(ContentValidation, EnemyRules) {
    // Initiative may be negative, chance fields are capped at 100, and element names are matched
    // without regard to case but echoed as written. Battle modes are also matched without regard
    // to case, and the legacy name typewriter passes.
    expect_cases({
        {"enemy not an object", [](Json& c) { c["enemies"]["RAT"] = 3; },
         "enemies.RAT MUST BE AN OBJECT"},
        {"no hp", [](Json& c) { c["enemies"]["RAT"].erase("hp"); },
         "enemies.RAT MISSING REQUIRED FIELD: hp"},
        {"hp 0", rat("hp", 0), "enemies.RAT.hp MUST BE >= 1"},
        {"hp as text", rat("hp", "3"), "enemies.RAT.hp MUST BE AN INTEGER"},
        {"no damage_max", [](Json& c) { c["enemies"]["RAT"].erase("damage_max"); },
         "enemies.RAT MISSING REQUIRED FIELD: damage_max"},
        {"damage_min above damage_max", rat("damage_min", 5),
         "enemies.RAT DAMAGE_MIN CANNOT EXCEED DAMAGE_MAX"},
        {"negative initiative", rat("initiative", -2), kPasses},
        {"fractional initiative", rat("initiative", 1.5),
         "enemies.RAT.initiative MUST BE AN INTEGER"},
        {"evasion 101", rat("evasion", 101), "enemies.RAT.evasion MUST BE <= 100"},
        {"evasion beyond the signed range", rat("evasion", kHugeUnsigned),
         "enemies.RAT.evasion MUST BE <= 100"},
        {"pattern not text", rat("pattern", 5), "enemies.RAT.pattern MUST BE A STRING"},
        {"tracks_player as text", rat("tracks_player", "yes"),
         "enemies.RAT.tracks_player MUST BE A BOOLEAN"},
        {"tracks_player true", rat("tracks_player", true), kPasses},
        {"family not text", rat("family", 1), "enemies.RAT.family MUST BE A STRING"},
        {"special_threat not text", rat("special_threat", Json::array()),
         "enemies.RAT.special_threat MUST BE A STRING"},
        {"guard not an object", rat("guard", "x"), "enemies.RAT.guard MUST BE AN OBJECT"},
        {"disarm not an object", rat("disarm", Json::array()),
         "enemies.RAT.disarm MUST BE AN OBJECT"},
        {"elements not an object", rat("elements", Json::array()),
         "enemies.RAT.elements MUST BE AN OBJECT"},
        {"unknown element, shown as written", rat("elements", {{"fire", -2}, {"Plasma", 1}}),
         "enemies.RAT.elements HAS UNKNOWN ELEMENT: Plasma"},
        {"element value not an integer", rat("elements", {{"water", "x"}}),
         "enemies.RAT.elements.water MUST BE AN INTEGER"},
        {"parry chance 101", rat("parry", {{"chance", 101}}),
         "enemies.RAT.parry.chance MUST BE <= 100"},
        {"disarm chance negative", rat("disarm", {{"chance", -1}}),
         "enemies.RAT.disarm.chance MUST BE >= 0"},
        {"battle intro with a number", rat("battle_intro", {"THE RAT HISSES.", 1}),
         "enemies.RAT.battle_intro MUST BE A LIST OF STRINGS"},
        {"battle intro as text", rat("battle_intro", "THE RAT HISSES."),
         "enemies.RAT.battle_intro MUST BE A LIST OF STRINGS"},
        {"battle sequence not a list", rat("battle_sequence", Json::object()),
         "enemies.RAT.battle_sequence MUST BE A LIST"},
        {"battle block not an object", rat("battle_sequence", {5}),
         "enemies.RAT.battle_sequence[0] MUST BE AN OBJECT"},
        {"battle block without mode", rat("battle_sequence", {{{"lines", {"A"}}}}),
         "enemies.RAT.battle_sequence[0].mode MUST BE instant, dialogue, OR legacy typewriter"},
        {"battle block with an unknown mode", rat("battle_sequence", {{{"mode", "paced"}}}),
         "enemies.RAT.battle_sequence[0].mode MUST BE instant, dialogue, OR legacy typewriter"},
        {"battle modes in any case",
         rat("battle_sequence", {{{"mode", "DIALOGUE"}}, {{"mode", "Typewriter"}}}), kPasses},
        {"battle block lines as text",
         rat("battle_sequence", {{{"mode", "instant"}, {"lines", "A"}}}),
         "enemies.RAT.battle_sequence[0].lines MUST BE A LIST OF STRINGS"},
        {"recovery items not a list", rat("recovery_items", "HERB"),
         "enemies.RAT.recovery_items MUST BE A LIST"},
        {"recovery entry not an object", rat("recovery_items", {"HERB"}),
         "enemies.RAT.recovery_items[0] MUST BE AN OBJECT"},
        {"recovery entry without item", rat("recovery_items", {{{"hp", 1}}}),
         "enemies.RAT.recovery_items[0] MISSING REQUIRED FIELD: item"},
        {"recovery of an unknown item", rat("recovery_items", {{{"item", "NOPE"}, {"hp", 1}}}),
         "enemies.RAT.recovery_items[0] REFERENCES UNKNOWN ITEM: NOPE"},
        {"an item that is not text is never known", rat("recovery_items", {{{"item", 5}}}),
         "enemies.RAT.recovery_items[0] REFERENCES UNKNOWN ITEM: 5"},
        {"recovery quantity 0",
         rat("recovery_items", {{{"item", "HERB"}, {"quantity", 0}, {"hp", 5}}}),
         "enemies.RAT.recovery_items[0].quantity MUST BE >= 1"},
        {"recovery without hp", rat("recovery_items", {{{"item", "HERB"}}}),
         "enemies.RAT.recovery_items[0] MISSING REQUIRED FIELD: hp"},
        {"recovery threshold 101",
         rat("recovery_items", {{{"item", "HERB"}, {"hp", 5}, {"threshold_percent", 101}}}),
         "enemies.RAT.recovery_items[0].threshold_percent MUST BE <= 100"},
        {"carried unknown item", rat("carried_items", {{{"item", "HERB"}}, {{"item", "GOLD"}}}),
         "enemies.RAT.carried_items[1] REFERENCES UNKNOWN ITEM: GOLD"},
        {"carried quantity 0", rat("carried_items", {{{"item", "HERB"}, {"quantity", 0}}}),
         "enemies.RAT.carried_items[0].quantity MUST BE >= 1"},
        {"carried drop chance 101",
         rat("carried_items", {{{"item", "HERB"}, {"drop_chance", 101}}}),
         "enemies.RAT.carried_items[0].drop_chance MUST BE <= 100"},
        {"whetstone entry not an object", rat("whetstones", {"HERB"}),
         "enemies.RAT.whetstones[0] MUST BE AN OBJECT"},
        {"whetstone without element", rat("whetstones", {{{"item", "HERB"}}}),
         "enemies.RAT.whetstones[0].element IS INVALID"},
        {"whetstone with an unknown element",
         rat("whetstones", {{{"item", "HERB"}, {"element", "PLASMA"}}}),
         "enemies.RAT.whetstones[0].element IS INVALID"},
        {"whetstone with a lower-case element",
         rat("whetstones", {{{"item", "HERB"}, {"element", "fire"}}}), kPasses},
        {"whetstone hits 0",
         rat("whetstones", {{{"item", "HERB"}, {"hits", 0}, {"element", "FIRE"}}}),
         "enemies.RAT.whetstones[0].hits MUST BE >= 1"},
        {"whetstone of an unknown item", rat("whetstones", {{{"item", "NOPE"}}}),
         "enemies.RAT.whetstones[0] REFERENCES UNKNOWN ITEM: NOPE"},
        {"hp before the damage pair",
         [](Json& c) {
             // hp 0 is reported even though damage_min is gone, so hp is validated before the
             // damage pair.
             c["enemies"]["RAT"]["hp"] = 0;
             c["enemies"]["RAT"].erase("damage_min");
         },
         "enemies.RAT.hp MUST BE >= 1"},
        {"recovery items before carried items",
         [](Json& c) {
             // The carried item is unknown too, but the recovery fault wins, so recovery_items is
             // checked before carried_items.
             c["enemies"]["RAT"]["carried_items"] = {{{"item", "NOPE"}}};
             c["enemies"]["RAT"]["recovery_items"] = {{{"item", "GONE"}, {"hp", 1}}};
         },
         "enemies.RAT.recovery_items[0] REFERENCES UNKNOWN ITEM: GONE"},
    });
}

TEST(ContentValidation, ExitAndPassageRules) {
    // Exit destinations are either a room id on the same floor or a two-element [floor, room]
    // list. Anything else is echoed back in the message in that bracketed, quoted form.
    expect_cases({
        {"room not an object", [](Json& c) { room(c, "surface", "hall") = Json::array(); },
         "rooms.surface.hall MUST BE AN OBJECT"},
        {"no name", [](Json& c) { room(c, "surface", "hall").erase("name"); },
         "rooms.surface.hall MISSING REQUIRED FIELD: name"},
        {"no desc", [](Json& c) { room(c, "surface", "hall").erase("desc"); },
         "rooms.surface.hall MISSING REQUIRED FIELD: desc"},
        {"exits not an object", [](Json& c) { room(c, "surface", "hall")["exits"] = "south"; },
         "rooms.surface.hall.exits MUST BE AN OBJECT"},
        {"a room without exits", [](Json& c) { room(c, "f1", "r2").erase("exits"); }, kPasses},
        {"exit to a room the floor does not have",
         [](Json& c) { room(c, "surface", "surface")["exits"]["west"] = "nowhere"; },
         "rooms.surface.surface EXIT POINTS TO INVALID ROOM: nowhere"},
        {"a bare room id stays on the same floor",
         [](Json& c) { room(c, "surface", "surface")["exits"]["west"] = "r1"; },
         "rooms.surface.surface EXIT POINTS TO INVALID ROOM: r1"},
        {"exit to a floor that does not exist",
         [](Json& c) {
             // f9 is not a floor, so the list is rejected and printed as ['f9', 'r1'].
             room(c, "surface", "hall")["exits"]["down"] = {"f9", "r1"};
         },
         "rooms.surface.hall EXIT POINTS TO INVALID ROOM: ['f9', 'r1']"},
        {"a list of three is not a floor and room",
         [](Json& c) {
             // Both f1 and r1 exist, but a list of three is never read as a floor and a room.
             room(c, "surface", "hall")["exits"]["down"] = {"f1", "r1", "x"};
         },
         "rooms.surface.hall EXIT POINTS TO INVALID ROOM: ['f1', 'r1', 'x']"},
        {"exit destination a number", [](Json& c) { room(c, "f1", "r2")["exits"]["south"] = 5; },
         "rooms.f1.r2 EXIT POINTS TO INVALID ROOM: 5"},
        {"passage for an exit the room lacks",
         [](Json& c) {
             // The start room has no west exit, so the missing exit is reported before the
             // passage's value, 5, is looked at.
             room(c, "surface", "surface")["passages"] = {{"west", 5}};
         },
         "rooms.surface.surface PASSAGE METADATA REFERENCES MISSING EXIT: west"},
        {"passages not an object",
         [](Json& c) { room(c, "surface", "hall")["passages"] = Json::array(); },
         "rooms.surface.hall.passages MUST BE AN OBJECT"},
        {"passage not an object",
         [](Json& c) { room(c, "surface", "hall")["passages"]["down"] = "HATCH"; },
         "rooms.surface.hall.passages.down MUST BE AN OBJECT"},
        {"one_way as text",
         [](Json& c) { room(c, "surface", "hall")["passages"]["down"]["one_way"] = "yes"; },
         "rooms.surface.hall.passages.down.one_way MUST BE TRUE OR FALSE"},
        {"aliases as text",
         [](Json& c) { room(c, "surface", "hall")["passages"]["down"]["aliases"] = "STEPS"; },
         "rooms.surface.hall.passages.down.aliases MUST BE A LIST"},
        {"a passage named after another exit",
         [](Json& c) {
             // The start room has a north exit. Naming the new east passage NORTH gives one
             // movement word to both routes.
             room(c, "surface", "surface")["exits"]["east"] = "hall";
             room(c, "surface", "surface")["passages"] = {{"east", {{"name", "NORTH"}}}};
         },
         "rooms.surface.surface MOVEMENT TERM 'NORTH' SELECTS BOTH north AND east; EVERY ROUTE "
         "COMMAND MUST IDENTIFY EXACTLY ONE EXIT"},
        {"an alias is upper-cased and trimmed before it is compared",
         [](Json& c) {
             // The alias "  south " is trimmed and upper-cased to SOUTH, which is already the word
             // for the hall's south exit.
             room(c, "surface", "hall")["passages"]["down"]["aliases"] = {"STEPS", "  south "};
         },
         "rooms.surface.hall MOVEMENT TERM 'SOUTH' SELECTS BOTH south AND down; EVERY ROUTE "
         "COMMAND MUST IDENTIFY EXACTLY ONE EXIT"},
        {"a term of an earlier passage",
         [](Json& c) {
             // The alias "door" upper-cases to DOOR, which is the south passage's name. The
             // message names the earlier passage first.
             room(c, "surface", "hall")["passages"] = {
                 {"south", {{"name", "DOOR"}}},
                 {"down", {{"name", "HATCH"}, {"aliases", {"door"}}}}};
         },
         "rooms.surface.hall MOVEMENT TERM 'DOOR' SELECTS BOTH south AND down; EVERY ROUTE "
         "COMMAND MUST IDENTIFY EXACTLY ONE EXIT"},
        {"a passage may repeat its own direction word",
         [](Json& c) {
             // A passage's name and aliases may repeat its own direction word in any case without
             // counting as a clash.
             room(c, "surface", "hall")["passages"]["down"] = {{"name", "down"},
                                                               {"aliases", {"DOWN", "HATCH"}}};
         },
         kPasses},
        {"blank terms are skipped",
         [](Json& c) {
             // Names and aliases that are empty or only spaces add no movement term, so they
             // cannot clash.
             room(c, "surface", "hall")["passages"] = {{"south", {{"name", "  "}}},
                                                       {"down", {{"aliases", {"", " "}}}}};
         },
         kPasses},
        {"exits are checked before passages",
         [](Json& c) {
             // The invalid exit wins over the passage for the non-existent east exit, so all exits
             // are checked before passages.
             room(c, "surface", "hall")["exits"]["west"] = "nowhere";
             room(c, "surface", "hall")["passages"]["east"] = Json::object();
         },
         "rooms.surface.hall EXIT POINTS TO INVALID ROOM: nowhere"},
    });
}

TEST(ContentValidation, BarrierAndStairRules) {
    // A barrier with no kind is read as a door. Walls cannot be OPEN and doors cannot be INTACT.
    // Kind and state match in any case. WALL and OVERGROWTH may not use key or keys, though a null
    // key with an empty keys list passes.
    expect_cases({
        {"barrier on a route the room lacks",
         [](Json& c) {
             // The start room has no east exit, so a barrier on east has no route.
             room(c, "surface", "surface")["barriers"] = {{"east", Json::object()}};
         },
         "rooms.surface.surface BARRIER REFERENCES MISSING ROUTE: east"},
        {"barrier up without a stair or exit up",
         [](Json& c) {
             // Without an exit up or a stair up, "up" is not a route of the room.
             room(c, "surface", "surface")["barriers"] = {{"up", Json::object()}};
         },
         "rooms.surface.surface BARRIER REFERENCES MISSING ROUTE: up"},
        {"barrier up on a stair up",
         [](Json& c) {
             // A stair up makes "up" a route, so the barrier on it is accepted.
             room(c, "f1", "r2")["stair_up"] = {"surface", "surface"};
             room(c, "f1", "r2")["barriers"] = {{"up", Json::object()}};
         },
         kPasses},
        {"barrier down on a stair down",
         [](Json& c) {
             // A stair down likewise makes "down" a route for a barrier.
             room(c, "f1", "r2")["stair_down"] = {"surface", "surface"};
             room(c, "f1", "r2")["barriers"] = {{"down", {{"kind", "GATE"}}}};
         },
         kPasses},
        {"barriers not an object",
         [](Json& c) { room(c, "surface", "hall")["barriers"] = Json::array(); },
         "rooms.surface.hall.barriers MUST BE AN OBJECT"},
        {"barrier not an object", hatch("HATCH"),
         "rooms.surface.hall.barriers.down MUST BE AN OBJECT"},
        {"a wall cannot stand open", hatch({{"kind", "WALL"}, {"state", "OPEN"}}),
         "rooms.surface.hall.barriers.down.state IS INVALID"},
        {"a door cannot be intact", hatch({{"kind", "DOOR"}, {"state", "INTACT"}}),
         "rooms.surface.hall.barriers.down.state IS INVALID"},
        {"a barrier without kind is a door", hatch({{"state", "INTACT"}}),
         "rooms.surface.hall.barriers.down.state IS INVALID"},
        {"a door without state", hatch({{"kind", "DOOR"}}), kPasses},
        {"a door state in lower case", hatch({{"kind", "door"}, {"state", "open"}}), kPasses},
        {"an overgrowth without state", hatch({{"kind", "OVERGROWTH"}}), kPasses},
        {"a rocky wall broken, in any case", hatch({{"kind", "Rocky Wall"}, {"state", "broken"}}),
         kPasses},
        {"a lower-case wall with a key", hatch({{"kind", "wall"}, {"key", "IRON KEY"}}),
         "rooms.surface.hall.barriers.down PERMANENT OBSTRUCTIONS CANNOT USE KEYS"},
        {"an overgrowth with keys", hatch({{"kind", "OVERGROWTH"}, {"keys", {"IRON KEY"}}}),
         "rooms.surface.hall.barriers.down PERMANENT OBSTRUCTIONS CANNOT USE KEYS"},
        {"a wall with a null key and no keys",
         hatch({{"kind", "WALL"}, {"key", nullptr}, {"keys", Json::array()}}), kPasses},
        {"state before the key rule",
         hatch({{"kind", "WALL"}, {"state", "LOCKED"}, {"key", "IRON KEY"}}),
         "rooms.surface.hall.barriers.down.state IS INVALID"},
        {"the key rule of an obstruction before unknown keys",
         hatch({{"kind", "WALL"}, {"key", "NOPE"}}),
         "rooms.surface.hall.barriers.down PERMANENT OBSTRUCTIONS CANNOT USE KEYS"},
        {"unknown key", hatch({{"kind", "GATE"}, {"state", "LOCKED"}, {"key", "NOPE"}}),
         "rooms.surface.hall REFERENCES UNKNOWN BARRIER KEY: NOPE"},
        {"a known key", hatch({{"state", "LOCKED"}, {"key", "IRON KEY"}}), kPasses},
        {"keys as text", hatch({{"keys", "IRON KEY"}}),
         "rooms.surface.hall.barriers.down.keys MUST BE A LIST"},
        {"one unknown key among several", hatch({{"keys", {"IRON KEY", "NOPE"}}}),
         "rooms.surface.hall REFERENCES UNKNOWN BARRIER KEY: NOPE"},
        {"key before keys", hatch({{"key", "FIRST"}, {"keys", {"SECOND"}}}),
         "rooms.surface.hall REFERENCES UNKNOWN BARRIER KEY: FIRST"},
        {"an exit down beside a stair down",
         [](Json& c) {
             // The hall already has an exit down, so adding a stair down gives that direction two
             // physical routes.
             room(c, "surface", "hall")["stair_down"] = {"f1", "r1"};
         },
         "rooms.surface.hall DEFINES BOTH exits.down AND stair_down; ONE DIRECTION MAY HAVE ONLY "
         "ONE PHYSICAL ROUTE"},
        {"an exit up beside a stair up",
         [](Json& c) {
             // f1's r1 already has an exit up, so the stair up conflicts with it.
             room(c, "f1", "r1")["stair_up"] = {"surface", "hall"};
         },
         "rooms.f1.r1 DEFINES BOTH exits.up AND stair_up; ONE DIRECTION MAY HAVE ONLY ONE "
         "PHYSICAL ROUTE"},
        {"stair as text", [](Json& c) { room(c, "f1", "r2")["stair_up"] = "hall"; },
         "rooms.f1.r2.stair_up MUST BE [FLOOR_ID, ROOM_ID]"},
        {"stair of one element", [](Json& c) { room(c, "f1", "r2")["stair_down"] = {"surface"}; },
         "rooms.f1.r2.stair_down MUST BE [FLOOR_ID, ROOM_ID]"},
        {"a null stair is present, and no pair",
         [](Json& c) { room(c, "f1", "r2")["stair_up"] = nullptr; },
         "rooms.f1.r2.stair_up MUST BE [FLOOR_ID, ROOM_ID]"},
        {"a null stair beside an exit the same way",
         [](Json& c) { room(c, "surface", "hall")["stair_down"] = nullptr; },
         "rooms.surface.hall DEFINES BOTH exits.down AND stair_down; ONE DIRECTION MAY HAVE ONLY "
         "ONE PHYSICAL ROUTE"},
        {"a barrier up on a null stair reaches the stair rule",
         [](Json& c) {
             // A null stair_up still counts as present, so the barrier up finds a route. The stair
             // then fails its own shape check.
             room(c, "f1", "r2")["stair_up"] = nullptr;
             room(c, "f1", "r2")["barriers"] = {{"up", Json::object()}};
         },
         "rooms.f1.r2.stair_up MUST BE [FLOOR_ID, ROOM_ID]"},
        {"stair to a missing room",
         [](Json& c) {
             // There is no floor f2, and the bad pair is printed back as ['f2', 'r1'].
             room(c, "f1", "r2")["stair_down"] = {"f2", "r1"};
         },
         "rooms.f1.r2.stair_down POINTS TO INVALID ROOM: ['f2', 'r1']"},
        {"stair to a future room",
         [](Json& c) {
             room(c, "f1", "r2")["stair_down"] = {"f2", "r1"};
             // future_destination true lets a stair point at a room that does not exist yet.
             room(c, "f1", "r2")["future_destination"] = true;
         },
         kPasses},
        {"nor does an empty text",
         [](Json& c) {
             room(c, "f1", "r2")["stair_down"] = {"f2", "r1"};
             // An empty string does not count as true, so the missing room is still reported.
             room(c, "f1", "r2")["future_destination"] = "";
         },
         "rooms.f1.r2.stair_down POINTS TO INVALID ROOM: ['f2', 'r1']"},
        {"future_destination false does not excuse it",
         [](Json& c) {
             room(c, "f1", "r2")["stair_down"] = {"f2", "r1"};
             // False is treated like absent.
             room(c, "f1", "r2")["future_destination"] = false;
         },
         "rooms.f1.r2.stair_down POINTS TO INVALID ROOM: ['f2', 'r1']"},
        {"stair up before stair down",
         [](Json& c) {
             // Both stairs are bad, and stair_up is reported, so it is checked before stair_down.
             room(c, "f1", "r2")["stair_down"] = {"f2", "r1"};
             room(c, "f1", "r2")["stair_up"] = {"f0", "r9"};
         },
         "rooms.f1.r2.stair_up POINTS TO INVALID ROOM: ['f0', 'r9']"},
        {"passages before barriers",
         [](Json& c) {
             // The passage fault wins over the barrier's invalid state, so passages are checked
             // before barriers.
             room(c, "surface", "hall")["passages"]["down"]["one_way"] = 1;
             room(c, "surface", "hall")["barriers"]["down"]["state"] = "AJAR";
         },
         "rooms.surface.hall.passages.down.one_way MUST BE TRUE OR FALSE"},
        {"barriers before stairs",
         [](Json& c) {
             // The barrier's state fault wins over the exit-and-stair conflict, so barriers are
             // checked before stairs.
             room(c, "surface", "hall")["stair_down"] = {"f1", "r1"};
             room(c, "surface", "hall")["barriers"]["down"]["state"] = "AJAR";
         },
         "rooms.surface.hall.barriers.down.state IS INVALID"},
    });
}

TEST(ContentValidation, RoomContentRules) {
    // Loose items are keyed by id, and their quantities are not checked. Containers and enemies
    // are lists of ids. An entry that is not text is never a known id and is echoed as written.
    expect_cases({
        {"items not an object", [](Json& c) { room(c, "f1", "r1")["items"] = {"HERB"}; },
         "rooms.f1.r1.items MUST BE AN OBJECT"},
        {"unknown loose item", [](Json& c) { room(c, "f1", "r1")["items"]["NOPE"] = 1; },
         "rooms.f1.r1 REFERENCES UNKNOWN ITEM: NOPE"},
        {"quantities of loose items are not tested",
         [](Json& c) { room(c, "f1", "r1")["items"]["HERB"] = "lots"; }, kPasses},
        {"unknown container",
         [](Json& c) {
             // CHEST_1 is known, so the first unknown id in the list is the one reported.
             room(c, "surface", "surface")["containers"] = {"CHEST_1", "NOPE"};
         },
         "rooms.surface.surface REFERENCES UNKNOWN CONTAINER: NOPE"},
        {"a container id that is not text",
         [](Json& c) { room(c, "surface", "surface")["containers"] = {5}; },
         "rooms.surface.surface REFERENCES UNKNOWN CONTAINER: 5"},
        {"a container list written as one id",
         [](Json& c) { room(c, "surface", "surface")["containers"] = "CHEST_1"; },
         "rooms.surface.surface.containers MUST BE A LIST"},
        {"unknown vendor", [](Json& c) { room(c, "surface", "surface")["vendors"] = {"NOPE"}; },
         "rooms.surface.surface REFERENCES UNKNOWN VENDOR: NOPE"},
        {"dark as text", [](Json& c) { room(c, "f1", "r1")["dark"] = "yes"; },
         "rooms.f1.r1.dark MUST BE TRUE OR FALSE"},
        {"is_altar as a number", [](Json& c) { room(c, "f1", "r1")["is_altar"] = 1; },
         "rooms.f1.r1.is_altar MUST BE TRUE OR FALSE"},
        {"enemies not a list", [](Json& c) { room(c, "surface", "hall")["enemies"] = "RAT"; },
         "rooms.surface.hall.enemies MUST BE A LIST"},
        {"unknown enemy",
         [](Json& c) {
             // RAT is known and WOLF is not, so WOLF is reported.
             room(c, "surface", "hall")["enemies"] = {"RAT", "WOLF"};
         },
         "rooms.surface.hall REFERENCES UNKNOWN ENEMY: WOLF"},
        {"authored display labels need no enemies entry",
         [](Json& c) {
             // Labels of the form "NAME (NOTE)" are allowed in rooms without a matching enemy
             // definition. The next case shows the space before the parenthesis is required.
             room(c, "surface", "hall")["enemies"] = {"RAT", "MIMIC (FAKE CHEST)",
                                                      "GHOST (AUTHORED MAP ENEMY)"};
         },
         kPasses},
        {"a display label needs its leading space",
         [](Json& c) { room(c, "surface", "hall")["enemies"] = {"MIMIC(FAKE CHEST)"}; },
         "rooms.surface.hall REFERENCES UNKNOWN ENEMY: MIMIC(FAKE CHEST)"},
        {"stair_down_locked as text",
         [](Json& c) { room(c, "f1", "r2")["stair_down_locked"] = "no"; },
         "rooms.f1.r2.stair_down_locked MUST BE TRUE OR FALSE"},
        {"unknown stair key", [](Json& c) { room(c, "f1", "r2")["stair_up_key"] = "NOPE"; },
         "rooms.f1.r2 REFERENCES UNKNOWN STAIR KEY: NOPE"},
        {"null stair keys",
         [](Json& c) {
             // Null stair keys are accepted as no key.
             room(c, "f1", "r2")["stair_up_key"] = nullptr;
             room(c, "f1", "r2")["stair_down_key"] = nullptr;
         },
         kPasses},
        {"stair down key before stair up key",
         [](Json& c) {
             // Both keys are unknown, and DOWN KEY is reported, so stair_down_key is checked
             // before stair_up_key.
             room(c, "f1", "r2")["stair_up_key"] = "UP KEY";
             room(c, "f1", "r2")["stair_down_key"] = "DOWN KEY";
         },
         "rooms.f1.r2 REFERENCES UNKNOWN STAIR KEY: DOWN KEY"},
        {"locked exits not an object",
         [](Json& c) { room(c, "f1", "r1")["locked_exits"] = Json::array(); },
         "rooms.f1.r1.locked_exits MUST BE AN OBJECT"},
        {"lock on an exit the room lacks",
         [](Json& c) {
             // r1 has a north exit but no west one, so a lock on west names a missing exit.
             room(c, "f1", "r1")["locked_exits"] = {{"west", {{"key", "IRON KEY"}}}};
         },
         "rooms.f1.r1 LOCKS MISSING EXIT: west"},
        {"lock not an object",
         [](Json& c) {
             room(c, "f1", "r1")["locked_exits"] = {{"north", "IRON KEY"}};
         },
         "rooms.f1.r1.locked_exits.north MUST BE AN OBJECT"},
        {"lock without key",
         [](Json& c) {
             room(c, "f1", "r1")["locked_exits"] = {{"north", Json::object()}};
         },
         "rooms.f1.r1.locked_exits.north MISSING REQUIRED FIELD: key"},
        {"lock with an unknown key",
         [](Json& c) {
             room(c, "f1", "r1")["locked_exits"] = {{"north", {{"key", "NOPE"}}}};
         },
         "rooms.f1.r1 REFERENCES UNKNOWN EXIT KEY: NOPE"},
        {"lock with a known key",
         [](Json& c) {
             room(c, "f1", "r1")["locked_exits"] = {{"north", {{"key", "IRON KEY"}}}};
         },
         kPasses},
        {"loose items before enemies",
         [](Json& c) {
             // The unknown loose item wins over the unknown enemy, so loose items are checked
             // first.
             room(c, "surface", "hall")["enemies"] = {"WOLF"};
             room(c, "surface", "hall")["items"] = {{"NOPE", 1}};
         },
         "rooms.surface.hall REFERENCES UNKNOWN ITEM: NOPE"},
        {"enemies before locked exits",
         [](Json& c) {
             // The unknown enemy wins over the lock on a missing exit, so enemies are checked
             // before locked exits.
             room(c, "surface", "hall")["locked_exits"] = {{"west", Json::object()}};
             room(c, "surface", "hall")["enemies"] = {"WOLF"};
         },
         "rooms.surface.hall REFERENCES UNKNOWN ENEMY: WOLF"},
    });
}

TEST(ContentValidation, ContainerRules) {
    // A container's kind is its kind field if present, otherwise the prefix of its id before the
    // underscore. Both are matched without regard to case.
    expect_cases({
        {"container not an object", [](Json& c) { c["containers"]["CHEST_1"] = "x"; },
         "containers.CHEST_1 MUST BE AN OBJECT"},
        {"no name", [](Json& c) { c["containers"]["CHEST_1"].erase("name"); },
         "containers.CHEST_1 MISSING REQUIRED FIELD: name"},
        {"unknown kind", chest("kind", "BOX"),
         "containers.CHEST_1.kind MUST BE CHEST, BARREL, CRATE, CORPSE, SARCOPHAGUS, COFFIN, OR "
         "ALTAR"},
        {"kind taken from an unknown id prefix",
         [](Json& c) {
             // The id prefix BOX is not a known kind, and there is no kind field to override it.
             c["containers"]["BOX_1"] = {{"name", "BOX"}, {"floor_id", "f1"}, {"room_id", "r2"}};
         },
         "containers.BOX_1.kind MUST BE CHEST, BARREL, CRATE, CORPSE, SARCOPHAGUS, COFFIN, OR "
         "ALTAR"},
        {"kind taken from a lower-case id prefix",
         [](Json& c) {
             // The lower-case prefix coffin is accepted, so the prefix is compared without regard
             // to case.
             c["containers"]["coffin_2"] = {
                 {"name", "COFFIN"}, {"floor_id", "f1"}, {"room_id", "r2"}};
         },
         kPasses},
        {"kind in lower case", chest("kind", "sarcophagus"), kPasses},
        {"is_open as text", chest("is_open", "yes"),
         "containers.CHEST_1.is_open MUST BE TRUE OR FALSE"},
        {"is_locked as a number", chest("is_locked", 1),
         "containers.CHEST_1.is_locked MUST BE TRUE OR FALSE"},
        {"gold_min negative", chest("gold_min", -1), "containers.CHEST_1.gold_min MUST BE >= 0"},
        {"gold_max as text", chest("gold_max", "5"),
         "containers.CHEST_1.gold_max MUST BE AN INTEGER"},
        {"gold_min above gold_max",
         [](Json& c) {
             // gold_min 6 above gold_max 5 breaks the pair rule. Either value alone passes, with a
             // missing gold_min read as 0.
             c["containers"]["CHEST_1"]["gold_min"] = 6;
             c["containers"]["CHEST_1"]["gold_max"] = 5;
         },
         "containers.CHEST_1.gold_min CANNOT EXCEED gold_max"},
        {"gold_min beyond the signed range",
         [](Json& c) {
             // The huge unsigned minimum is compared as a large number, not wrapped to a negative
             // one, so it still exceeds 5.
             c["containers"]["CHEST_1"]["gold_min"] = kHugeUnsigned;
             c["containers"]["CHEST_1"]["gold_max"] = 5;
         },
         "containers.CHEST_1.gold_min CANNOT EXCEED gold_max"},
        {"gold_min alone", chest("gold_min", 6), kPasses},
        {"gold_max alone reads gold_min as 0", chest("gold_max", 0), kPasses},
        {"is_broken as text", chest("is_broken", "no"),
         "containers.CHEST_1.is_broken MUST BE TRUE OR FALSE"},
        {"released enemies not a list", chest("released_enemies", "RAT"),
         "containers.CHEST_1.released_enemies MUST BE A LIST"},
        {"unknown released enemy", chest("released_enemies", {"RAT", "WOLF"}),
         "containers.CHEST_1 REFERENCES UNKNOWN RELEASED ENEMY: WOLF"},
        {"display labels are not released", chest("released_enemies", {"MIMIC (FAKE CHEST)"}),
         "containers.CHEST_1 REFERENCES UNKNOWN RELEASED ENEMY: MIMIC (FAKE CHEST)"},
        {"trap not an object", chest("trap", "POISON"),
         "containers.CHEST_1.trap MUST BE AN OBJECT"},
        {"trap without type", chest("trap", Json::object()),
         "containers.CHEST_1.trap MISSING REQUIRED FIELD: type"},
        {"trap of fire", chest("trap", {{"type", "fire"}}),
         "containers.CHEST_1.trap.type MUST BE POISON OR BLEED"},
        {"trap chance has no upper bound", chest("trap", {{"type", "poison"}, {"chance", 150}}),
         kPasses},
        {"trap chance negative", chest("trap", {{"type", "BLEED"}, {"chance", -1}}),
         "containers.CHEST_1.trap.chance MUST BE >= 0"},
        {"trap duration 0", chest("trap", {{"type", "BLEED"}, {"duration", 0}}),
         "containers.CHEST_1.trap.duration MUST BE >= 1"},
        {"trap damage negative", chest("trap", {{"type", "BLEED"}, {"damage", -1}}),
         "containers.CHEST_1.trap.damage MUST BE >= 0"},
        {"sacrifice of armour", chest("sacrifice_type", "ARMOR"),
         "containers.CHEST_1.sacrifice_type MUST BE WEAPON"},
        {"sacrifice quantity 0",
         [](Json& c) {
             // The lower-case "weapon" is accepted as a type. sacrifice_quantity is checked only
             // when a sacrifice type is present.
             c["containers"]["CHEST_1"]["sacrifice_type"] = "weapon";
             c["containers"]["CHEST_1"]["sacrifice_quantity"] = 0;
         },
         "containers.CHEST_1.sacrifice_quantity MUST BE >= 1"},
        {"sacrifice quantity is only read with a sacrifice type", chest("sacrifice_quantity", 0),
         kPasses},
        {"capacity negative", chest("capacity", -1), "containers.CHEST_1.capacity MUST BE >= 0"},
        {"capacity 0", chest("capacity", 0), kPasses},
        {"a crate cannot be locked", crate({{"is_locked", true}}),
         "containers.CRATE_9 CRATE CANNOT BE LOCKED"},
        {"a crate cannot start open", crate({{"is_open", true}}),
         "containers.CRATE_9 CRATE CANNOT START OPEN"},
        {"locked before open", crate({{"is_open", true}, {"is_locked", true}}),
         "containers.CRATE_9 CRATE CANNOT BE LOCKED"},
        {"a closed, unlocked crate", crate({{"is_open", false}, {"is_locked", false}}), kPasses},
        {"an authored kind wins over the id",
         [](Json& c) {
             // The kind field "crate" overrides the CHEST prefix of the id, so the crate rules
             // apply to CHEST_1.
             c["containers"]["CHEST_1"]["kind"] = "crate";
             c["containers"]["CHEST_1"]["is_open"] = true;
         },
         "containers.CHEST_1 CRATE CANNOT START OPEN"},
        {"a barrel cannot be locked",
         [](Json& c) { c["containers"]["BARREL_1"]["is_locked"] = true; },
         "containers.BARREL_1 BARREL SHOULD NOT BE LOCKED"},
        {"a chest may be locked", chest("is_locked", true), kPasses},
        {"no floor_id", [](Json& c) { c["containers"]["CHEST_1"].erase("floor_id"); },
         "containers.CHEST_1 MISSING REQUIRED FIELD: floor_id"},
        {"floor_id before room_id",
         [](Json& c) {
             // Both location fields are removed, and floor_id is reported, so it is required
             // before room_id.
             c["containers"]["CHEST_1"].erase("room_id");
             c["containers"]["CHEST_1"].erase("floor_id");
         },
         "containers.CHEST_1 MISSING REQUIRED FIELD: floor_id"},
        {"no room_id", [](Json& c) { c["containers"]["CHEST_1"].erase("room_id"); },
         "containers.CHEST_1 MISSING REQUIRED FIELD: room_id"},
        {"a room that does not exist", chest("room_id", "nowhere"),
         "containers.CHEST_1 REFERENCES INVALID ROOM: ('surface', 'nowhere')"},
        {"a room of another floor", chest("floor_id", "f1"),
         "containers.CHEST_1 REFERENCES INVALID ROOM: ('f1', 'surface')"},
        {"unknown key item", chest("key_name", "NOPE"),
         "containers.CHEST_1 REFERENCES UNKNOWN KEY ITEM: NOPE"},
        {"null key item", chest("key_name", nullptr), kPasses},
        {"contents not an object", chest("contents", {"OIL"}),
         "containers.CHEST_1.contents MUST BE AN OBJECT"},
        {"unknown content item", chest("contents", {{"OIL", 1}, {"NOPE", 1}}),
         "containers.CHEST_1 REFERENCES UNKNOWN CONTENT ITEM: NOPE"},
        {"the crate rule before the room", crate({{"is_locked", true}, {"room_id", "nowhere"}}),
         "containers.CRATE_9 CRATE CANNOT BE LOCKED"},
    });
}

TEST(ContentValidation, VendorRules) {
    // Every message here starts with the vendor's dotted path.
    const std::string V = "vendors.TRAVEL VENDOR";
    // Replaces one field of the TRAVEL VENDOR and leaves the rest as the minimal world has it.
    auto vendor = [](const std::string& field, Json value) -> Mutation {
        return [field, value](Json& c) { c["vendors"]["TRAVEL VENDOR"][field] = value; };
    };
    // The first exchange is always valid, so every fault in the case entry is reported at index
    // [1].
    auto exchange = [](Json entry) -> Mutation {
        return [entry](Json& c) {
            c["vendors"]["TRAVEL VENDOR"]["exchanges"] = {{{"give", "IRON KEY"}}, entry};
        };
    };
    expect_cases({
        {"vendor not an object", [](Json& c) { c["vendors"]["TRAVEL VENDOR"] = Json::array(); },
         V + " MUST BE AN OBJECT"},
        {"no greeting", [](Json& c) { c["vendors"]["TRAVEL VENDOR"].erase("greeting"); },
         V + " MISSING REQUIRED FIELD: greeting"},
        {"required fields in their order",
         [](Json& c) {
             // Both fields are removed, and farewell is reported, so it is required before
             // room_id.
             c["vendors"]["TRAVEL VENDOR"].erase("room_id");
             c["vendors"]["TRAVEL VENDOR"].erase("farewell");
         },
         V + " MISSING REQUIRED FIELD: farewell"},
        {"no inventory", [](Json& c) { c["vendors"]["TRAVEL VENDOR"].erase("inventory"); },
         V + " MISSING REQUIRED FIELD: inventory"},
        {"a room that does not exist", vendor("room_id", "nowhere"),
         V + " REFERENCES INVALID ROOM: ('surface', 'nowhere')"},
        {"the room before the inventory",
         [](Json& c) {
             // The invalid room wins over the malformed inventory, so the room is checked first.
             c["vendors"]["TRAVEL VENDOR"]["room_id"] = "nowhere";
             c["vendors"]["TRAVEL VENDOR"]["inventory"] = Json::array();
         },
         V + " REFERENCES INVALID ROOM: ('surface', 'nowhere')"},
        {"inventory not an object", vendor("inventory", Json::array()),
         V + ".inventory MUST BE AN OBJECT"},
        {"sells an unknown item", vendor("inventory", {{"NOPE", {{"price", 1}}}}),
         V + " SELLS UNKNOWN ITEM: NOPE"},
        {"ware not an object", vendor("inventory", {{"HERB", 3}}),
         V + ".inventory.HERB MUST BE AN OBJECT"},
        {"ware without price", vendor("inventory", {{"HERB", Json::object()}}),
         V + ".inventory.HERB MISSING REQUIRED FIELD: price"},
        {"negative price", vendor("inventory", {{"HERB", {{"price", -1}}}}),
         V + ".inventory.HERB.price MUST BE >= 0"},
        {"price as text", vendor("inventory", {{"HERB", {{"price", "3"}}}}),
         V + ".inventory.HERB.price MUST BE AN INTEGER"},
        {"free ware", vendor("inventory", {{"HERB", {{"price", 0}}}}), kPasses},
        {"exchanges not a list", vendor("exchanges", Json::object()),
         V + ".exchanges MUST BE A LIST"},
        {"exchange not an object", exchange(5), V + ".exchanges[1] MUST BE AN OBJECT"},
        {"exchange without give", exchange(Json::object()),
         V + ".exchanges[1] MISSING REQUIRED FIELD: give"},
        {"gives an unknown item", exchange({{"give", "NOPE"}}),
         V + ".exchanges[1] REFERENCES UNKNOWN GIVEN ITEM: NOPE"},
        {"exchange quantity 0", exchange({{"give", "OIL"}, {"quantity", 0}}),
         V + ".exchanges[1].quantity MUST BE >= 1"},
        {"receive not an object", exchange({{"give", "OIL"}, {"receive", {"HERB"}}}),
         V + ".exchanges[1].receive MUST BE AN OBJECT"},
        {"receives an unknown item", exchange({{"give", "OIL"}, {"receive", {{"NOPE", 1}}}}),
         V + ".exchanges[1] REFERENCES UNKNOWN REWARD ITEM: NOPE"},
        {"receives nothing of an item", exchange({{"give", "OIL"}, {"receive", {{"HERB", 0}}}}),
         V + ".exchanges[1].receive.HERB MUST BE >= 1"},
        {"an exchange without receive", exchange({{"give", "OIL"}}), kPasses},
    });
}

TEST(ContentValidation, SettingsRules) {
    // Settings sections are optional, and an empty settings object passes. Each section present is
    // type-checked, and hand rules apply only to the left and right hand slots.
    expect_cases({
        {"negative bag capacity", [](Json& c) { c["settings"]["bag_capacity"] = -1; },
         "settings.bag_capacity MUST BE >= 0"},
        {"bag capacity as text", [](Json& c) { c["settings"]["bag_capacity"] = "24"; },
         "settings.bag_capacity MUST BE AN INTEGER"},
        {"bag capacity 0", [](Json& c) { c["settings"]["bag_capacity"] = 0; }, kPasses},
        {"an empty settings object", [](Json& c) { c["settings"] = Json::object(); }, kPasses},
        {"starting inventory not an object", settings("starting_inventory", {"HERB"}),
         "settings.starting_inventory MUST BE AN OBJECT"},
        {"starting inventory of an unknown item", settings("starting_inventory", {{"NOPE", 1}}),
         "settings.starting_inventory REFERENCES UNKNOWN ITEM: NOPE"},
        {"negative starting quantity", settings("starting_inventory", {{"HERB", -1}}),
         "settings.starting_inventory.HERB MUST BE >= 0"},
        {"fractional starting quantity", settings("starting_inventory", {{"HERB", 1.5}}),
         "settings.starting_inventory.HERB MUST BE AN INTEGER"},
        {"starting equipment not an object", settings("starting_equipment", "PENDANT"),
         "settings.starting_equipment MUST BE AN OBJECT"},
        {"equipment of an unknown item", settings("starting_equipment", {{"head", "NOPE"}}),
         "settings.starting_equipment.head REFERENCES UNKNOWN ITEM: NOPE"},
        {"an unknown slot holding a known item",
         settings("starting_equipment", {{"feet", "LEATHER CAP"}}), kPasses},
        {"an unknown slot holding an unknown item",
         settings("starting_equipment", {{"feet", "NOPE"}}),
         "settings.starting_equipment.feet REFERENCES UNKNOWN ITEM: NOPE"},
        {"empty slots", settings("starting_equipment", {{"body", nullptr}, {"left_hand", nullptr}}),
         kPasses},
        {"a right-hand weapon in the left hand",
         settings("starting_equipment", {{"left_hand", "SWORD"}}),
         "settings.starting_equipment.left_hand: SWORD REQUIRES RIGHT HAND"},
        {"a left-hand weapon in the right hand",
         settings("starting_equipment", {{"right_hand", "BUCKLER"}}),
         "settings.starting_equipment.right_hand: BUCKLER REQUIRES LEFT HAND"},
        {"weapons in the hands they fit",
         settings("starting_equipment", {{"left_hand", "BUCKLER"}, {"right_hand", "SWORD"}}),
         kPasses},
        {"a weapon for either hand in both",
         settings("starting_equipment", {{"left_hand", "DAGGER"}, {"right_hand", "DAGGER"}}),
         kPasses},
        {"a two-handed weapon in the left hand",
         [](Json& c) {
             // A two-handed DBL weapon passes in the left hand; only SGL-R and SGL-L are tied to
             // one hand.
             c["weapons"]["DAGGER"]["type"] = "DBL";
             c["settings"]["starting_equipment"] = {{"left_hand", "DAGGER"}};
         },
         kPasses},
        {"the hand rule reads the items section too",
         [](Json& c) {
             // Giving an item from the items section a type makes the hand rule apply to it.
             c["items"]["OIL"]["type"] = "SGL-R";
             c["settings"]["starting_equipment"] = {{"left_hand", "OIL"}};
         },
         "settings.starting_equipment.left_hand: OIL REQUIRES RIGHT HAND"},
        {"helms have no hand rule",
         [](Json& c) {
             // The same type on a helm is ignored by the hand rule.
             c["helms"]["LEATHER CAP"]["type"] = "SGL-R";
             c["settings"]["starting_equipment"] = {{"left_hand", "LEATHER CAP"}};
         },
         kPasses},
        {"other slots have no hand rule", settings("starting_equipment", {{"body", "SWORD"}}),
         kPasses},
        {"player not an object", settings("player", Json::array()),
         "settings.player MUST BE AN OBJECT"},
        {"negative max_hp", settings("player", {{"max_hp", -1}}),
         "settings.player.max_hp MUST BE >= 0"},
        {"gold as text", settings("player", {{"starting_gold", "x"}}),
         "settings.player.starting_gold MUST BE AN INTEGER"},
        {"player fields in their order", settings("player", {{"speed", -1}, {"attack", -1}}),
         "settings.player.attack MUST BE >= 0"},
        {"starting_hp against an absent max_hp", settings("player", {{"starting_hp", 20}}),
         "settings.player.starting_hp CANNOT EXCEED max_hp"},
        {"starting_hp above max_hp", settings("player", {{"starting_hp", 31}, {"max_hp", 30}}),
         "settings.player.starting_hp CANNOT EXCEED max_hp"},
        {"starting_hp beyond the signed range",
         settings("player", {{"starting_hp", kHugeUnsigned}, {"max_hp", 30}}),
         "settings.player.starting_hp CANNOT EXCEED max_hp"},
        {"max_hp without starting_hp", settings("player", {{"max_hp", 40}}), kPasses},
        {"a start room that does not exist", settings("player", {{"starting_room", "nowhere"}}),
         "settings.player START LOCATION IS INVALID: ('surface', 'nowhere')"},
        {"a start floor turned into text", settings("player", {{"starting_floor", 5}}),
         "settings.player START LOCATION IS INVALID: ('5', 'surface')"},
        {"a start on another floor",
         settings("player", {{"starting_floor", "f1"}, {"starting_room", "r2"}}), kPasses},
        {"the name is not validated", settings("player", {{"name", 5}}), kPasses},
        {"the default start room must exist",
         [](Json& c) {
             // Without a player section the start defaults to the surface room on the surface
             // floor.
             c["settings"].erase("player");
             // After the start room is removed, the edits below keep every other reference valid,
             // so only the start location can fail.
             c["rooms"]["surface"]["rooms"].erase("surface");
             // The hall's south exit led to the removed room.
             c["rooms"]["surface"]["rooms"]["hall"]["exits"].erase("south");
             // The chest and the vendor both stood in the removed room, so they are moved to the
             // hall.
             c["containers"]["CHEST_1"]["room_id"] = "hall";
             c["vendors"]["TRAVEL VENDOR"]["room_id"] = "hall";
         },
         "settings.player START LOCATION IS INVALID: ('surface', 'surface')"},
        {"combat not an object", settings("combat", 5), "settings.combat MUST BE AN OBJECT"},
        {"a chance of 101", settings("combat", {{"normal_dodge_chance", 101}}),
         "settings.combat.normal_dodge_chance MUST BE <= 100"},
        {"a negative chance", settings("combat", {{"elite_guard_chance", -1}}),
         "settings.combat.elite_guard_chance MUST BE >= 0"},
        {"chances before the other combat values",
         settings("combat", {{"weapon_attack_baseline", -1}, {"elite_guard_chance", 101}}),
         "settings.combat.elite_guard_chance MUST BE <= 100"},
        {"die sides as text", settings("combat", {{"initiative_die_sides", "20"}}),
         "settings.combat.initiative_die_sides MUST BE AN INTEGER"},
        {"save_restore_hp is validated", settings("combat", {{"save_restore_hp", -1}}),
         "settings.combat.save_restore_hp MUST BE >= 0"},
        {"unarmed_damage_min against an absent maximum",
         settings("combat", {{"unarmed_damage_min", 2}}),
         "settings.combat.unarmed_damage_min CANNOT EXCEED unarmed_damage_max"},
        {"unarmed_damage_min beyond the signed range",
         settings("combat", {{"unarmed_damage_min", kHugeUnsigned}, {"unarmed_damage_max", 2}}),
         "settings.combat.unarmed_damage_min CANNOT EXCEED unarmed_damage_max"},
        {"unarmed_damage_max 0 alone", settings("combat", {{"unarmed_damage_max", 0}}), kPasses},
        {"block_flat_bonus is not validated", settings("combat", {{"block_flat_bonus", "lots"}}),
         kPasses},
        {"exploration not an object", settings("exploration", Json::array()),
         "settings.exploration MUST BE AN OBJECT"},
        {"negative torch uses", settings("exploration", {{"torch_dark_room_uses", -1}}),
         "settings.exploration.torch_dark_room_uses MUST BE >= 0"},
        {"container defaults not an object", settings("container_defaults", "big"),
         "settings.container_defaults MUST BE AN OBJECT"},
        {"negative default capacity", settings("container_defaults", {{"other_capacity", -1}}),
         "settings.container_defaults.other_capacity MUST BE >= 0"},
        {"boss rewards not an object", settings("boss_rewards", nullptr),
         "settings.boss_rewards MUST BE AN OBJECT"},
        {"a reward as text", settings("boss_rewards", {{"bag_capacity", "6"}}),
         "settings.boss_rewards.bag_capacity MUST BE AN INTEGER"},
        {"presentation is not validated", settings("presentation", "loud"), kPasses},
        {"starting inventory before equipment",
         [](Json& c) {
             // Both settings fields are bad, and starting_inventory is reported, so it is checked
             // before starting_equipment.
             c["settings"]["starting_equipment"] = {{"head", "NOPE"}};
             c["settings"]["starting_inventory"] = {{"GONE", 1}};
         },
         "settings.starting_inventory REFERENCES UNKNOWN ITEM: GONE"},
        {"equipment before the player",
         [](Json& c) {
             // The equipment fault wins over the player fault.
             c["settings"]["player"] = {{"max_hp", -1}};
             c["settings"]["starting_equipment"] = {{"head", "NOPE"}};
         },
         "settings.starting_equipment.head REFERENCES UNKNOWN ITEM: NOPE"},
        {"the player before combat",
         [](Json& c) {
             // The player's start location is checked before the combat section's type.
             c["settings"]["combat"] = 5;
             c["settings"]["player"] = {{"starting_room", "nowhere"}};
         },
         "settings.player START LOCATION IS INVALID: ('surface', 'nowhere')"},
        {"combat before exploration",
         [](Json& c) {
             // Combat is checked before exploration.
             c["settings"]["exploration"] = 5;
             c["settings"]["combat"] = 5;
         },
         "settings.combat MUST BE AN OBJECT"},
        {"exploration before container defaults",
         [](Json& c) {
             // Exploration is checked before container_defaults.
             c["settings"]["container_defaults"] = 5;
             c["settings"]["exploration"] = 5;
         },
         "settings.exploration MUST BE AN OBJECT"},
        {"container defaults before boss rewards",
         [](Json& c) {
             // container_defaults is checked before boss_rewards, the last section in this order.
             c["settings"]["boss_rewards"] = 5;
             c["settings"]["container_defaults"] = 5;
         },
         "settings.container_defaults MUST BE AN OBJECT"},
    });
}

TEST(ContentValidation, CountsComeLast) {
    auto no_enemies = [](Json& c) {
        // The hall names RAT, so emptying enemies alone would fail on that room reference before
        // the counts are reached.
        c["enemies"] = Json::object();
        room(c, "surface", "hall").erase("enemies");
    };
    expect_cases({
        {"no enemies", no_enemies, "EXPECTED AT LEAST ONE ENEMY"},
        {"no weapons", [](Json& c) { c["weapons"] = Json::object(); },
         "EXPECTED AT LEAST ONE WEAPON"},
        {"enemies counted before weapons",
         [&](Json& c) {
             // With both sections empty, the enemy count is reported first.
             no_enemies(c);
             c["weapons"] = Json::object();
         },
         "EXPECTED AT LEAST ONE ENEMY"},
        {"every other rule before the counts",
         [](Json& c) {
             // The negative boss reward is reported although weapons is empty, so the counts run
             // after every other rule.
             c["weapons"] = Json::object();
             c["settings"]["boss_rewards"] = {{"max_hp", -1}};
         },
         "settings.boss_rewards.max_hp MUST BE >= 0"},
        {"a room naming an enemy that no longer exists",
         [](Json& c) { c["enemies"] = Json::object(); },
         "rooms.surface.hall REFERENCES UNKNOWN ENEMY: RAT"},
    });
}

// Each case plants two faults and expects the one the rule order reaches first. Sections go items,
// helms, armors, accessories, weapons, then enemies, rooms, containers, vendors and settings, and
// records within a section go in file order.
TEST(ContentValidation, FirstFaultInRuleOrder) {
    expect_cases({
        {"an item fault before an enemy fault",
         [](Json& c) {
             // The enemy fault is set first, but the item fault is reported.
             c["enemies"]["RAT"]["hp"] = 0;
             c["items"]["OIL"]["weight"] = -1;
         },
         "items.OIL.weight MUST BE >= 0"},
        {"a weapon fault is an item fault",
         [](Json& c) {
             // BUCKLER's crit fault wins over RAT's hp, so weapons are checked with the items,
             // before enemies.
             c["enemies"]["RAT"]["hp"] = 0;
             c["weapons"]["BUCKLER"]["crit"] = -1;
         },
         "weapons.BUCKLER.crit MUST BE >= 0"},
        {"items before helms",
         [](Json& c) {
             // Both weights are negative, and the items section is reported before helms.
             c["helms"]["LEATHER CAP"]["weight"] = -1;
             c["items"]["IRON KEY"]["weight"] = -1;
         },
         "items.IRON KEY.weight MUST BE >= 0"},
        {"accessories before weapons",
         [](Json& c) {
             // The accessory fault wins over the weapon fault.
             c["weapons"]["DAGGER"]["crit"] = -1;
             c["accessories"]["PENDANT"]["weight"] = -1;
         },
         "accessories.PENDANT.weight MUST BE >= 0"},
        {"an earlier record in file order, not by name",
         [](Json& c) {
             // OIL comes before IRON KEY in the file, while by name IRON KEY would come first.
             c["items"]["IRON KEY"]["weight"] = -1;
             c["items"]["OIL"]["weight"] = -1;
         },
         "items.OIL.weight MUST BE >= 0"},
        {"an earlier field before a later one",
         [](Json& c) {
             // Both fields are bad, and crit is reported, so crit is checked before weight.
             c["weapons"]["DAGGER"]["weight"] = 2.5;
             c["weapons"]["DAGGER"]["crit"] = true;
         },
         "weapons.DAGGER.crit MUST BE AN INTEGER"},
        {"an enemy fault before a room fault",
         [](Json& c) {
             // The enemy fault wins over the room fault.
             room(c, "surface", "surface").erase("desc");
             c["enemies"]["RAT"]["hp"] = 0;
         },
         "enemies.RAT.hp MUST BE >= 1"},
        {"rooms in file order, not by name",
         [](Json& c) {
             // The surface floor precedes f1 in the file, so the hall's fault wins although f1
             // sorts first by name.
             room(c, "f1", "r1").erase("desc");
             room(c, "surface", "hall").erase("desc");
         },
         "rooms.surface.hall MISSING REQUIRED FIELD: desc"},
        {"a room fault before a container fault",
         [](Json& c) {
             // The room fault wins over the container fault.
             c["containers"]["CHEST_1"].erase("name");
             room(c, "f1", "r2").erase("desc");
         },
         "rooms.f1.r2 MISSING REQUIRED FIELD: desc"},
        {"containers in file order, not by name",
         [](Json& c) {
             // CHEST_1 precedes BARREL_1 in the file, so it is reported although BARREL_1 sorts
             // first.
             c["containers"]["BARREL_1"].erase("name");
             c["containers"]["CHEST_1"].erase("name");
         },
         "containers.CHEST_1 MISSING REQUIRED FIELD: name"},
        {"a container fault before a vendor fault",
         [](Json& c) {
             // The container fault wins over the vendor fault.
             c["vendors"]["TRAVEL VENDOR"].erase("name");
             c["containers"]["BARREL_1"].erase("name");
         },
         "containers.BARREL_1 MISSING REQUIRED FIELD: name"},
        {"a vendor fault before a settings fault",
         [](Json& c) {
             // The vendor fault wins over the settings fault.
             c["settings"]["bag_capacity"] = -1;
             c["vendors"]["TRAVEL VENDOR"].erase("name");
         },
         "vendors.TRAVEL VENDOR MISSING REQUIRED FIELD: name"},
    });
}

TEST(ContentValidation, RuleBuilders) {
    // A key whose value is null still counts as present for require_field.
    const Json record = {{"present", nullptr}, {"n", 3}};
    EXPECT_NO_THROW(require_field(record, "present", "rec"));
    // The third argument is the lowest value allowed, and it is inclusive: 3 passes a minimum of
    // 3.
    EXPECT_NO_THROW(require_int(record.at("n"), "rec.n", 3));
    // With no minimum given, negative integers pass.
    EXPECT_NO_THROW(require_int(Json(-7), "rec.n"));
    // The largest unsigned value passes a minimum of 0 rather than being read as negative.
    EXPECT_NO_THROW(require_int(Json(kHugeUnsigned), "rec.n", 0));
    EXPECT_NO_THROW(require_bool(Json(false), "rec.b"));

    // Wraps any check callable, returning its fault text or kPasses, so each builder's message can
    // be compared exactly.
    auto message = [](auto check) {
        try {
            check();
        } catch (const ContentValidationError& fault) {
            return std::string(fault.what());
        }
        return kPasses;
    };
    EXPECT_EQ(message([&] { require_field(record, "absent", "rec"); }),
              "rec MISSING REQUIRED FIELD: absent");
    EXPECT_EQ(message([&] { require_int(record.at("n"), "rec.n", 4); }), "rec.n MUST BE >= 4");
    // Non-negative numbers may arrive unsigned; a small one is still below a minimum of 1.
    EXPECT_EQ(message([] { require_int(Json::parse("0"), "rec.n", 1); }), "rec.n MUST BE >= 1");
    EXPECT_EQ(message([] { require_int(Json::parse("2"), "rec.n", 3); }), "rec.n MUST BE >= 3");
    // A float with a whole value, 1.0, is not an integer.
    EXPECT_EQ(message([] { require_int(Json(1.0), "rec.n"); }), "rec.n MUST BE AN INTEGER");
    // The integer 0 is not a boolean.
    EXPECT_EQ(message([] { require_bool(Json(0), "rec.b"); }), "rec.b MUST BE TRUE OR FALSE");
    EXPECT_EQ(message([] { require_mapping(Json::array(), "rec"); }), "rec MUST BE AN OBJECT");
    // validate_damage requires both fields, so a record with only damage_min fails on damage_max.
    EXPECT_EQ(message([] {
                  validate_damage(Json{{"damage_min", 0}}, "rec");
              }),
              "rec MISSING REQUIRED FIELD: damage_max");
}

TEST(ContentValidation, IdSets) {
    const Json content = minimal_content();
    // item_ids gathers ids from items and all four equipment sections into one sorted set.
    EXPECT_EQ(item_ids(content), (std::set<std::string, std::less<>>{
                                     "BUCKLER", "DAGGER", "HERB", "IRON KEY", "LEATHER CAP",
                                     "LEATHER VEST", "OIL", "PENDANT", "SWORD"}));
    // room_ids holds (floor, room) pairs, sorted by floor and then by room.
    EXPECT_EQ(room_ids(content),
              (std::set<std::pair<std::string, std::string>>{
                  {"f1", "r1"}, {"f1", "r2"}, {"surface", "hall"}, {"surface", "surface"}}));
}

}  // namespace
}  // namespace korven::content
