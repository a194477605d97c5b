// The settings accessors: integer settings with their defaults, container capacities by kind,
// and whether paced dialogue may be skipped.

#include "engine/content/settings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace korven::content {
namespace {

// The lookup goes from section to field. A missing step, a step that is not an object, or a value
// that is not an integer gives the default 60. That includes 7.0 written with a fraction and both
// booleans. Integers outside int clamp, as as_int does, rather than falling back.
TEST(Settings, GameSettingFallsBackUnlessTheValueIsAnInteger) {
    struct Case {
        std::string what;
        Json settings;
        int expected;
    };
    const std::vector<Case> cases = {
        {"an integer", {{"combat", {{"heavy_dodge_chance", 7}}}}, 7},
        {"a negative integer", {{"combat", {{"heavy_dodge_chance", -3}}}}, -3},
        {"empty settings", Json::object(), 60},
        {"settings not an object", Json::array(), 60},
        {"section absent", {{"exploration", {{"heavy_dodge_chance", 7}}}}, 60},
        {"section not an object", {{"combat", 5}}, 60},
        {"value absent", {{"combat", {{"normal_dodge_chance", 7}}}}, 60},
        {"value fractional", {{"combat", {{"heavy_dodge_chance", 7.5}}}}, 60},
        {"value whole but written with a fraction",
         {{"combat", {{"heavy_dodge_chance", 7.0}}}},
         60},
        {"value true", {{"combat", {{"heavy_dodge_chance", true}}}}, 60},
        {"value false", {{"combat", {{"heavy_dodge_chance", false}}}}, 60},
        {"value as text", {{"combat", {{"heavy_dodge_chance", "7"}}}}, 60},
        {"value null", {{"combat", {{"heavy_dodge_chance", nullptr}}}}, 60},
        {"value too large for play",
         {{"combat", {{"heavy_dodge_chance", std::numeric_limits<std::uint64_t>::max()}}}},
         std::numeric_limits<int>::max()},
        {"value too small for play",
         {{"combat", {{"heavy_dodge_chance", std::numeric_limits<std::int64_t>::min()}}}},
         std::numeric_limits<int>::min()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(game_setting(c.settings, setting::heavy_dodge_chance), c.expected) << c.what;
        // The four-argument form, with its section, field and fallback spelled out, must answer
        // exactly as the named key does.
        EXPECT_EQ(game_setting(c.settings, "combat", "heavy_dodge_chance", 60), c.expected)
            << c.what;
    }
}

// Each key falls back to its own default, so text here gives 1 rather than some shared value.
TEST(Settings, BlockFlatBonusAsTextGivesOne) {
    const Json settings = {{"combat", {{"block_flat_bonus", "lots"}}}};
    EXPECT_EQ(game_setting(settings, setting::block_flat_bonus), 1);
}

// The table pins each key's section, field and default. Every row checks that empty settings give
// the default, and that 99 written at the row's own path overrides it. A key aimed at the wrong
// section or field would fail on either check.
TEST(Settings, EveryIntegerSettingHasItsDefault) {
    struct Case {
        IntSetting key;
        std::string_view section;
        std::string_view field;
        int fallback;
    };
    const std::vector<Case> cases = {
        {setting::base_parry_chance, "combat", "base_parry_chance", 55},
        {setting::block_defense_divisor, "combat", "block_defense_divisor", 2},
        {setting::block_flat_bonus, "combat", "block_flat_bonus", 1},
        {setting::elite_guard_chance, "combat", "elite_guard_chance", 30},
        {setting::elite_heavy_chance, "combat", "elite_heavy_chance", 35},
        {setting::elite_low_hp_attack_chance, "combat", "elite_low_hp_attack_chance", 40},
        {setting::heavy_dodge_chance, "combat", "heavy_dodge_chance", 60},
        {setting::initiative_die_sides, "combat", "initiative_die_sides", 20},
        {setting::minimum_damage_received, "combat", "minimum_damage_received", 1},
        {setting::normal_dodge_chance, "combat", "normal_dodge_chance", 45},
        {setting::passive_defense_divisor, "combat", "passive_defense_divisor", 2},
        {setting::unarmed_attack_baseline, "combat", "unarmed_attack_baseline", 5},
        {setting::unarmed_damage_max, "combat", "unarmed_damage_max", 2},
        {setting::unarmed_damage_min, "combat", "unarmed_damage_min", 1},
        {setting::weapon_attack_baseline, "combat", "weapon_attack_baseline", 5},
        {setting::reward_max_hp, "boss_rewards", "max_hp", 10},
        {setting::reward_all_stats, "boss_rewards", "all_stats", 1},
        {setting::reward_bag_capacity, "boss_rewards", "bag_capacity", 6},
        {setting::torch_dark_room_uses, "exploration", "torch_dark_room_uses", 5},
        {setting::barrel_capacity, "container_defaults", "barrel_capacity", 60},
        {setting::chest_capacity, "container_defaults", "chest_capacity", 40},
        {setting::crate_capacity, "container_defaults", "crate_capacity", 0},
        {setting::burial_capacity, "container_defaults", "burial_capacity", 80},
        {setting::other_capacity, "container_defaults", "other_capacity", 25},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.key.section, c.section) << c.field;
        EXPECT_EQ(c.key.field, c.field) << c.field;
        EXPECT_EQ(game_setting(Json::object(), c.key), c.fallback) << c.field;
        // Builds the path from the row's names, for example {"combat": {"base_parry_chance": 99}}.
        const Json set = {{std::string(c.section), {{std::string(c.field), 99}}}};
        EXPECT_EQ(game_setting(set, c.key), 99) << c.field;
    }
}

// bag_capacity is read from the top level of the given JSON, not from a section. Text "30" and
// 12.0 both fall back to 25, while an integer 0 is kept, so zero is not treated as missing.
TEST(Settings, BagCapacity) {
    EXPECT_EQ(bag_capacity_setting(Json::object()), 25);
    EXPECT_EQ(bag_capacity_setting(Json{{"bag_capacity", "30"}}), 25);
    EXPECT_EQ(bag_capacity_setting(Json{{"bag_capacity", 12.0}}), 25);
    EXPECT_EQ(bag_capacity_setting(Json{{"bag_capacity", 0}}), 0);
    EXPECT_EQ(bag_capacity_setting(Json{{"bag_capacity", 24}}), 24);
}

// Kinds map onto container_defaults fields: SARCOPHAGUS and COFFIN share burial_capacity. CORPSE,
// ALTAR and BAG have no field of their own and use other_capacity. Empty settings give each kind
// its built-in default, for example CRATE 0 and COFFIN 80.
TEST(Settings, DefaultContainerCapacityByKind) {
    const Json custom = {{"container_defaults",
                          {{"barrel_capacity", 1},
                           {"chest_capacity", 2},
                           {"crate_capacity", 3},
                           {"burial_capacity", 4},
                           {"other_capacity", 5}}}};
    struct Case {
        std::string kind;
        int by_default;
        int customised;
    };
    const std::vector<Case> cases = {
        {"BARREL", 60, 1}, {"CHEST", 40, 2},  {"CRATE", 0, 3},  {"SARCOPHAGUS", 80, 4},
        {"COFFIN", 80, 4}, {"CORPSE", 25, 5}, {"ALTAR", 25, 5}, {"BAG", 25, 5},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(default_container_capacity(c.kind, Json::object()), c.by_default) << c.kind;
        EXPECT_EQ(default_container_capacity(c.kind, custom), c.customised) << c.kind;
    }
    // A container_defaults that is not an object, or a text capacity, falls back to the barrel's
    // own default 60 rather than to other_capacity.
    EXPECT_EQ(default_container_capacity("BARREL", Json{{"container_defaults", "big"}}), 60);
    EXPECT_EQ(default_container_capacity(
                  "BARREL", Json{{"container_defaults", {{"barrel_capacity", "big"}}}}),
              60);
}

// Skipping is allowed by default when presentation or dialogue_skip is absent, or presentation is
// not an object. A value that is present is judged by truthiness, so null, 0, 0.0, "", [] and {}
// forbid skipping. -1 and the text "false" allow it.
TEST(Settings, DialogueSkipIsTruthy) {
    struct Case {
        std::string what;
        Json settings;
        bool allowed;
    };
    // Wraps a value at presentation.dialogue_skip, so each row states only the value under test.
    auto skip = [](Json value) { return Json{{"presentation", {{"dialogue_skip", value}}}}; };
    const std::vector<Case> cases = {
        {"no presentation", Json::object(), true},
        {"presentation not an object", {{"presentation", "quiet"}}, true},
        {"no dialogue_skip", {{"presentation", Json::object()}}, true},
        {"true", skip(true), true},
        {"false", skip(false), false},
        {"null", skip(nullptr), false},
        {"0", skip(0), false},
        {"0.0", skip(0.0), false},
        {"1", skip(1), true},
        {"-1", skip(-1), true},
        {"empty text", skip(""), false},
        {"the text false", skip("false"), true},
        {"empty list", skip(Json::array()), false},
        {"list", skip(Json::array({0})), true},
        {"empty object", skip(Json::object()), false},
        {"object", skip(Json{{"a", 0}}), true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dialogue_skip_allowed(c.settings), c.allowed) << c.what;
}

}  // namespace
}  // namespace korven::content
