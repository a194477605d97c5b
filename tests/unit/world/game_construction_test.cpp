// A new Game: the player from the settings, a fresh world, and the start room visited.

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/content/settings.h"
#include "engine/world/game.h"
#include "unit/content/content_fixture.h"

namespace korven::world {
namespace {

using test::minimal_content_with;
using test::tables_from;

// Replaces the whole settings object of the minimal content, so every key left out falls back to
// the defaults the tests check.
Game game_with_settings(const Json& settings) {
    return Game(tables_from(minimal_content_with([&](Json& c) { c["settings"] = settings; })));
}

TEST(GameConstruction, EmptySettingsGiveTheDefaults) {
    const Game game = game_with_settings(Json::object());
    // The settings are kept exactly as given; defaults are not written back into them.
    EXPECT_EQ(game.settings, Json::object());

    const Player& p = game.player;
    EXPECT_EQ(p.name, "KORVEN");
    EXPECT_EQ(p.hp, 30);
    EXPECT_EQ(p.max_hp, 30);
    EXPECT_EQ(p.atk, 6);
    EXPECT_EQ(p.def_, 5);
    EXPECT_EQ(p.spd, 4);
    EXPECT_EQ(p.gold, 0);
    EXPECT_EQ(p.floor_id, "surface");
    EXPECT_EQ(p.room_id, "surface");
    EXPECT_EQ(p.eq_l, std::nullopt);
    EXPECT_EQ(p.eq_r, std::nullopt);
    EXPECT_EQ(p.head, std::nullopt);
    EXPECT_EQ(p.body, std::nullopt);
    // The record's own default names an accessory; the settings decide.
    EXPECT_EQ(p.acc, std::nullopt);

    // With no bag_capacity the bag holds 25 and starts empty.
    EXPECT_EQ(game.world.bag().capacity, 25);
    EXPECT_TRUE(game.world.bag().contents.empty());

    struct Default {
        content::IntSetting key;
        int value;
    };
    namespace s = content::setting;
    // Each integer default is read two ways: through the IntSetting key, and through its section,
    // field and fallback. With empty settings both must give the listed value, which pins each
    // key's fallback.
    const std::vector<Default> defaults = {
        {s::base_parry_chance, 55},      {s::block_defense_divisor, 2},
        {s::block_flat_bonus, 1},        {s::elite_guard_chance, 30},
        {s::elite_heavy_chance, 35},     {s::elite_low_hp_attack_chance, 40},
        {s::heavy_dodge_chance, 60},     {s::initiative_die_sides, 20},
        {s::minimum_damage_received, 1}, {s::normal_dodge_chance, 45},
        {s::passive_defense_divisor, 2}, {s::unarmed_attack_baseline, 5},
        {s::unarmed_damage_max, 2},      {s::unarmed_damage_min, 1},
        {s::weapon_attack_baseline, 5},  {s::reward_max_hp, 10},
        {s::reward_all_stats, 1},        {s::reward_bag_capacity, 6},
        {s::torch_dark_room_uses, 5},
    };
    for (const auto& d : defaults) {
        EXPECT_EQ(game_setting(game, d.key), d.value) << d.key.field;
        EXPECT_EQ(game_setting(game, d.key.section, d.key.field, d.key.fallback), d.value)
            << d.key.field;
    }
    // With no dialogue setting, skipping dialogue is allowed.
    EXPECT_TRUE(content::dialogue_skip_allowed(game.settings));
}

TEST(GameConstruction, PlayerFromTheSettings) {
    // Every player field is set at once, with bag_capacity at the top level beside "player" rather
    // than inside it.
    const Game game = game_with_settings({{"player",
                                           {{"name", "ASH"},
                                            {"max_hp", 40},
                                            {"starting_hp", 25},
                                            {"attack", 9},
                                            {"defense", 1},
                                            {"speed", 0},
                                            {"starting_gold", 12},
                                            {"starting_floor", "f1"},
                                            {"starting_room", "r2"}}},
                                          {"bag_capacity", 30}});
    const Player& p = game.player;
    EXPECT_EQ(p.name, "ASH");
    EXPECT_EQ(p.hp, 25);
    EXPECT_EQ(p.max_hp, 40);
    EXPECT_EQ(p.atk, 9);
    EXPECT_EQ(p.def_, 1);
    EXPECT_EQ(p.spd, 0);
    EXPECT_EQ(p.gold, 12);
    EXPECT_EQ(p.floor_id, "f1");
    EXPECT_EQ(p.room_id, "r2");
    EXPECT_EQ(game.world.bag().capacity, 30);
}

TEST(GameConstruction, StartingHpIsTheSmallerOfStartingHpAndMaxHp) {
    struct Case {
        std::string what;
        Json player;
        int hp;
        int max_hp;
    };
    // Worked cases: hp is the smaller of starting_hp and max_hp, so 50 against 40 gives 40. A
    // missing max_hp uses the default 30, so 50 alone gives 30. Values that are not integers, such
    // as the text "20" or 35.5, are ignored and both fall back to 30.
    const std::vector<Case> cases = {
        {"max_hp alone", {{"max_hp", 40}}, 40, 40},
        {"below max_hp", {{"starting_hp", 20}, {"max_hp", 30}}, 20, 30},
        {"above max_hp", {{"starting_hp", 50}, {"max_hp", 40}}, 40, 40},
        {"starting_hp alone, against the default maximum", {{"starting_hp", 50}}, 30, 30},
        {"not integers", {{"starting_hp", "20"}, {"max_hp", 35.5}}, 30, 30},
    };
    for (const auto& c : cases) {
        const Game game = game_with_settings({{"player", c.player}});
        EXPECT_EQ(game.player.hp, c.hp) << c.what;
        EXPECT_EQ(game.player.max_hp, c.max_hp) << c.what;
    }
}

TEST(GameConstruction, StartingEquipment) {
    // Slot keys map left_hand to eq_l and right_hand to eq_r; head, body and accessory keep their
    // names, and "feet" matches no slot.
    const Game game = game_with_settings({{"starting_equipment",
                                           {{"left_hand", "BUCKLER"},
                                            {"right_hand", "SWORD"},
                                            {"head", "LEATHER CAP"},
                                            {"body", "LEATHER VEST"},
                                            {"accessory", "PENDANT"},
                                            {"feet", "DAGGER"}}},
                                          {"starting_inventory", {{"OIL", 1}}}});
    const Player& p = game.player;
    EXPECT_EQ(p.eq_l, "BUCKLER");
    EXPECT_EQ(p.eq_r, "SWORD");
    EXPECT_EQ(p.head, "LEATHER CAP");
    EXPECT_EQ(p.body, "LEATHER VEST");
    EXPECT_EQ(p.acc, "PENDANT");
    // Worn and held items are not taken from the bag, and an unknown slot puts its item nowhere.
    EXPECT_EQ(game.world.bag().contents.size(), 1u);
    EXPECT_TRUE(game.world.bag().contents.contains("OIL"));

    // A null slot leaves that slot empty.
    const Game empty_slots = game_with_settings(
        {{"starting_equipment", {{"accessory", nullptr}, {"left_hand", nullptr}}}});
    EXPECT_EQ(empty_slots.player.acc, std::nullopt);
    EXPECT_EQ(empty_slots.player.eq_l, std::nullopt);

    // When the accessory key is absent the slot is empty too, not the record's own accessory; the
    // other slots still apply.
    const Game no_accessory_key =
        game_with_settings({{"starting_equipment", {{"head", "LEATHER CAP"}}}});
    EXPECT_EQ(no_accessory_key.player.acc, std::nullopt);
    EXPECT_EQ(no_accessory_key.player.head, "LEATHER CAP");
}

TEST(GameConstruction, NameIsAnyValueAsText) {
    // A number given as the name is turned into its text.
    EXPECT_EQ(game_with_settings({{"player", {{"name", 7}}}}).player.name, "7");
}

TEST(GameConstruction, OnlyTheStartRoomIsVisited) {
    const Game game =
        game_with_settings({{"player", {{"starting_floor", "f1"}, {"starting_room", "r1"}}}});
    for (const auto& [floor_id, floor] : game.world.floors) {
        for (const auto& [room_id, room] : floor.rooms) {
            const bool start = floor_id == "f1" && room_id == "r1";
            // The start room's state holds only visited: true, and every other room's state is an
            // empty object.
            EXPECT_EQ(room.state, (start ? Json{{"visited", true}} : Json::object()))
                << floor_id << "/" << room_id;
        }
    }
    // current_room must return the very room find_room finds, compared by address.
    EXPECT_EQ(&game.world.current_room(game.player), game.world.find_room("f1", "r1"));
}

// The record's initial values and the settings' defaults are one set of numbers; only the
// accessory differs, because a game always takes it from the settings.
TEST(GameConstruction, ABareRecordAgreesWithAGameFromEmptySettings) {
    // The bare record is compared after its accessory is cleared, so the tuple checks every other
    // field.
    Player from_settings = game_with_settings(Json::object()).player;
    Player bare;
    EXPECT_EQ(bare.acc, "MOTHER'S PENDANT");
    EXPECT_EQ(from_settings.acc, std::nullopt);
    bare.acc = std::nullopt;
    // A tuple of the fields gives one comparison, which fails on any single differing field.
    auto fields = [](const Player& p) {
        return std::tuple(p.name, p.hp, p.max_hp, p.atk, p.def_, p.spd, p.gold, p.floor_id,
                          p.room_id, p.eq_l, p.eq_r, p.head, p.body, p.acc);
    };
    EXPECT_EQ(fields(bare), fields(from_settings));
}

TEST(GameConstruction, SettingsComeFromTheContent) {
    auto tables = tables_from(test::minimal_content());
    const Game game(tables);
    // A game built from the content keeps the content's own SETTINGS, whose accessory and bag
    // capacity differ from the empty-settings defaults.
    EXPECT_EQ(game.settings, tables->SETTINGS);
    EXPECT_EQ(game.player.acc, "PENDANT");
    EXPECT_EQ(game.world.bag().capacity, 24);
    // The game refers to the same tables object it was given, checked by address.
    EXPECT_EQ(&game.tables(), tables.get());
}

}  // namespace
}  // namespace korven::world
