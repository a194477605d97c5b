// Typed item definitions: every key read once, with its absent value, whatever passed validation.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/content/content_tables.h"
#include "engine/content/item_def.h"
#include "unit/content/content_fixture.h"

namespace korven::content {
namespace {

// One table row. Category and definition are kept as Json values, because the loop compares raw
// with them by value.
struct Case {
    std::string what;
    ItemCategory category;
    Json definition;
    std::function<void(const ItemDef&)> check;
};

TEST(ItemDef, AbsentAndPresentKeys) {
    const std::vector<Case> cases = {
        {"every key absent takes its absent value", ItemCategory::Items, Json::object(),
         [](const ItemDef& d) {
             EXPECT_EQ(d.description, "");
             EXPECT_EQ(d.weight, 0);
             // With no type key, the item has no hand rule.
             EXPECT_EQ(d.hands, HandRule::None);
             EXPECT_FALSE(d.family.has_value());
             // With no damage keys, has_damage_min and strikes() are both false.
             EXPECT_FALSE(d.has_damage_min);
             EXPECT_FALSE(d.strikes());
             EXPECT_EQ(d.crit, 0);
             EXPECT_FALSE(d.throwable);
             EXPECT_FALSE(d.sharpenable);
             EXPECT_EQ(d.element, "");
             EXPECT_FALSE(d.effect.has_value());
             EXPECT_EQ(d.attack + d.defense + d.speed, 0);
             EXPECT_EQ(d.dodge_bonus + d.parry_bonus + d.block_bonus + d.stagger_bonus, 0);
             EXPECT_TRUE(d.status_effects.empty());
             EXPECT_TRUE(d.instant_kill_targets.empty());
             // Each shown text is no value when the key it shows is absent.
             EXPECT_FALSE(d.shown.damage || d.shown.crit || d.shown.type);
             // With no family key, range_family falls back to the id THING.
             EXPECT_EQ(d.range_family(), "THING");
         }},
        {"a full weapon", ItemCategory::Weapons,
         Json::parse(R"({"description": "A BLADE.", "type": "DBL", "family": "great axe",
             "damage_min": 4, "damage_max": 8, "crit": 6, "weight": 10, "throwable": true,
             "sharpenable": true, "element": "fire", "attack": 2, "defense": -1, "speed": -2,
             "dodge_bonus": 3, "parry_bonus": 4, "block_bonus": 5, "stagger_bonus": 6,
             "instant_kill_targets": ["RAT", 7, "BAT"]})"),
         [](const ItemDef& d) {
             EXPECT_EQ(d.description, "A BLADE.");
             // Type "DBL" gives the Both hand rule.
             EXPECT_EQ(d.hands, HandRule::Both);
             // family keeps its written case, and range_family upper-cases it to "GREAT AXE".
             EXPECT_EQ(d.family, "great axe");
             EXPECT_EQ(d.range_family(), "GREAT AXE");
             EXPECT_TRUE(d.strikes());
             EXPECT_EQ(d.damage_min, 4);
             EXPECT_EQ(d.damage_max, 8);
             EXPECT_EQ(d.crit, 6);
             EXPECT_EQ(d.weight, 10);
             EXPECT_TRUE(d.throwable);
             EXPECT_TRUE(d.sharpenable);
             EXPECT_EQ(d.element, "FIRE");
             EXPECT_EQ(d.attack, 2);
             EXPECT_EQ(d.defense, -1);
             EXPECT_EQ(d.speed, -2);
             EXPECT_EQ(d.dodge_bonus, 3);
             EXPECT_EQ(d.parry_bonus, 4);
             EXPECT_EQ(d.block_bonus, 5);
             EXPECT_EQ(d.stagger_bonus, 6);
             // The non-string 7 is dropped from the kill targets.
             EXPECT_EQ(d.instant_kill_targets, (std::vector<std::string>{"RAT", "BAT"}));
             // shown.damage joins the two written bounds with a dash: 4 and 8 give "4-8".
             EXPECT_EQ(d.shown.damage, "4-8");
             EXPECT_EQ(d.shown.crit, "6");
             EXPECT_EQ(d.shown.type, "DBL");
         }},
        {"hand rules are exact texts",
         ItemCategory::Items,
         {{"type", "KEY"}},
         [](const ItemDef& d) {
             // "KEY" is not a hand rule, so hands is None, but shown.type still shows it.
             EXPECT_EQ(d.hands, HandRule::None);
             EXPECT_EQ(d.shown.type, "KEY");
         }},
        {"a lower-case hand rule holds nothing",
         ItemCategory::Items,
         {{"type", "sgl-l"}},
         [](const ItemDef& d) { EXPECT_EQ(d.hands, HandRule::None); }},
        {"left, right and either",
         ItemCategory::Weapons,
         {{"type", "SGL-L"}},
         [](const ItemDef& d) { EXPECT_EQ(d.hands, HandRule::LeftOnly); }},
        {"right",
         ItemCategory::Weapons,
         {{"type", "SGL-R"}},
         [](const ItemDef& d) { EXPECT_EQ(d.hands, HandRule::RightOnly); }},
        {"either",
         ItemCategory::Weapons,
         {{"type", "SGL-B"}},
         [](const ItemDef& d) { EXPECT_EQ(d.hands, HandRule::Either); }},
        {"an empty family is a family and does not fall back to the id",
         ItemCategory::Weapons,
         {{"family", ""}},
         [](const ItemDef& d) {
             // An empty family stays empty in range_family instead of falling back to the id.
             EXPECT_EQ(d.family, "");
             EXPECT_EQ(d.range_family(), "");
         }},
        {"damage_min alone is no strike, but marks a weapon",
         ItemCategory::Items,
         {{"damage_min", 2}},
         [](const ItemDef& d) {
             // damage_min alone sets has_damage_min, but strikes() and shown.damage need more than
             // that.
             EXPECT_TRUE(d.has_damage_min);
             EXPECT_FALSE(d.strikes());
             EXPECT_FALSE(d.shown.damage.has_value());
         }},
        {"unchecked values that are not integers read as absent, and LOOK shows them as written",
         ItemCategory::Items,
         Json::parse(R"({"damage_min": "2", "damage_max": 2.5, "crit": true, "attack": "3"})"),
         [](const ItemDef& d) {
             // strikes() is true because both damage keys exist, even though neither is an integer
             // and both read as 0.
             EXPECT_TRUE(d.strikes());
             EXPECT_EQ(d.damage_min, 0);
             EXPECT_EQ(d.damage_max, 0);
             EXPECT_EQ(d.crit, 0);
             EXPECT_EQ(d.attack, 0);
             // LOOK texts render the raw values: "2" and 2.5 give "2-2.5", and true gives "true".
             EXPECT_EQ(d.shown.damage, "2-2.5");
             EXPECT_EQ(d.shown.crit, "true");
         }},
        {"flags follow the authored truth rule",
         ItemCategory::Items,
         {{"throwable", 1}, {"sharpenable", ""}},
         [](const ItemDef& d) {
             // 1 counts as true and the empty string as false.
             EXPECT_TRUE(d.throwable);
             EXPECT_FALSE(d.sharpenable);
         }},
        {"rider defaults; entries that are not objects are skipped", ItemCategory::Weapons,
         Json::parse(R"({"status_effects": [{"type": "bleed"}, "POISON",
             {"type": "STUN", "chance": 30, "duration": 2, "damage": 1}, {}]})"),
         [](const ItemDef& d) {
             // "POISON" is skipped and {} is kept, giving 3 riders.
             ASSERT_EQ(d.status_effects.size(), 3u);
             EXPECT_EQ(d.status_effects[0].type, "BLEED");
             // A rider's chance defaults to 100, unlike an enemy special's 0.
             EXPECT_EQ(d.status_effects[0].chance, 100);
             EXPECT_EQ(d.status_effects[0].duration, 1);
             EXPECT_EQ(d.status_effects[0].damage, 0);
             EXPECT_EQ(d.status_effects[1].type, "STUN");
             EXPECT_EQ(d.status_effects[1].chance, 30);
             EXPECT_EQ(d.status_effects[1].duration, 2);
             EXPECT_EQ(d.status_effects[1].damage, 1);
             EXPECT_EQ(d.status_effects[2].type, "");
         }},
        {"an effect of the items section is read", ItemCategory::Items,
         Json::parse(R"({"effect": {"cure": "poison", "hp": 5}})"),
         [](const ItemDef& d) {
             ASSERT_TRUE(d.effect.has_value());
             // The cure is upper-cased, and combat_escape defaults to false.
             EXPECT_EQ(d.effect->cure, "POISON");
             EXPECT_EQ(d.effect->hp, 5);
             EXPECT_FALSE(d.effect->combat_escape);
         }},
        {"an empty effect is still an effect",
         ItemCategory::Items,
         {{"effect", Json::object()}},
         [](const ItemDef& d) {
             ASSERT_TRUE(d.effect.has_value());
             // An empty effect object gives an effect whose fields are all unset or false.
             EXPECT_FALSE(d.effect->cure || d.effect->hp || d.effect->combat_escape ||
                          d.effect->escape);
         }},
        {"ropes", ItemCategory::Items,
         Json::parse(R"({"effect": {"combat_escape": true, "escape": true, "hp": "5"}})"),
         [](const ItemDef& d) {
             ASSERT_TRUE(d.effect.has_value());
             // Both escape flags are read. hp as the string "5" reads as no value.
             EXPECT_TRUE(d.effect->combat_escape);
             EXPECT_TRUE(d.effect->escape);
             EXPECT_FALSE(d.effect->hp.has_value());
         }},
        {"an effect in another section is ignored",
         ItemCategory::Accessories,
         {{"effect", Json::object()}},
         [](const ItemDef& d) { EXPECT_FALSE(d.effect.has_value()); }},
        {"a definition that is not an object reads as empty", ItemCategory::Helms, "WARM",
         [](const ItemDef& d) {
             // The string "WARM" reads as an empty object, yet raw still equals the string, as the
             // loop checks.
             EXPECT_EQ(d.weight, 0);
             EXPECT_EQ(d.description, "");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ItemDef def = read_item_def("THING", c.category, c.definition);
        EXPECT_TRUE(def.defined);
        EXPECT_EQ(def.id, "THING");
        EXPECT_EQ(def.category, c.category);
        // *def.raw is compared by value against the row's Json.
        EXPECT_EQ(*def.raw, c.definition);
        c.check(def);
    }
}

// Each row gives an id, section and definition with the two expected answers. A Weapons entry
// counts as an offered weapon with no family. In Items, only the DAGGER and "great axe" families
// count here. Only "WHETSTONE (FIRE)" with a damage_min is a whetstone. A bare WHETSTONE without
// damage_min and OLD WHETSTONE with one are not.
TEST(ItemDef, OfferedWeaponsAndWhetstones) {
    struct Named {
        std::string id;
        ItemCategory category;
        Json definition;
        bool offered_weapon;
        bool whetstone;
    };
    const std::vector<Named> cases = {
        {"SWORD", ItemCategory::Weapons, Json::object(), true, false},
        {"KNIFE", ItemCategory::Items, {{"family", "DAGGER"}}, true, false},
        {"AXE", ItemCategory::Items, {{"family", "great axe"}}, true, false},
        {"CLUB", ItemCategory::Items, {{"family", "CLUB"}}, false, false},
        {"GREATSWORD", ItemCategory::Items, Json::object(), false, false},
        {"WHETSTONE (FIRE)", ItemCategory::Items, {{"damage_min", 2}}, false, true},
        {"WHETSTONE", ItemCategory::Items, Json::object(), false, false},
        {"OLD WHETSTONE", ItemCategory::Items, {{"damage_min", 2}}, false, false},
    };
    for (const Named& c : cases) {
        const ItemDef def = read_item_def(c.id, c.category, c.definition);
        // The id is streamed into the failure message to show which row failed.
        EXPECT_EQ(def.counts_as_offered_weapon(), c.offered_weapon) << c.id;
        EXPECT_EQ(def.is_whetstone(), c.whetstone) << c.id;
    }
}

TEST(ItemDef, TablesHoldOneDefinitionPerId) {
    auto t = test::tables_from(test::minimal_content_with([](Json& c) {
        // An effect is added to the DAGGER weapon. It is ignored below because effects are read
        // only in the items section.
        c["weapons"]["DAGGER"]["effect"] = {{"hp", 1}};
    }));
    ASSERT_NE(t->item("SWORD"), nullptr);
    // The values below come from the minimal content fixture.
    EXPECT_EQ(t->item("SWORD")->hands, HandRule::RightOnly);
    EXPECT_EQ(t->item("SWORD")->weight, 6);
    EXPECT_EQ(t->item("SWORD")->category, ItemCategory::Weapons);
    EXPECT_EQ(t->item("PENDANT")->category, ItemCategory::Accessories);
    EXPECT_EQ(t->item("HERB")->effect->hp, 5);
    EXPECT_FALSE(t->item("DAGGER")->effect.has_value());
    // raw points at the same stored JSON that item_def returns.
    EXPECT_EQ(t->item("SWORD")->raw, &t->item_def("SWORD"));

    EXPECT_EQ(t->item("NOPE"), nullptr);
    // Lookup is case-sensitive, so "sword" finds nothing.
    EXPECT_EQ(t->item("sword"), nullptr);
    // An unknown id gives a reference to an undefined item: weight 0, no hand rule, no effect, not
    // an offered weapon, and an empty object as raw.
    const ItemDef& unknown = t->item_or_undefined("NOPE");
    EXPECT_FALSE(unknown.defined);
    EXPECT_EQ(unknown.weight, 0);
    EXPECT_EQ(unknown.hands, HandRule::None);
    EXPECT_FALSE(unknown.effect.has_value());
    EXPECT_FALSE(unknown.counts_as_offered_weapon());
    EXPECT_EQ(*unknown.raw, Json::object());
}

}  // namespace
}  // namespace korven::content
