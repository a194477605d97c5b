#pragma once

#include <string>
#include <string_view>

#include "engine/content/json.h"
#include "engine/content/json_fields.h"

namespace korven::content {

// One integer setting: where it lives and what the game uses when it is absent.
struct IntSetting {
    std::string_view section;
    std::string_view field;
    int fallback;
};

// Every integer setting the game reads during play, with its default. Reads go through
// `game_setting`, each time the value is needed, so a section may be absent or partly filled.
namespace setting {
inline constexpr IntSetting base_parry_chance{"combat", "base_parry_chance", 55};
inline constexpr IntSetting block_defense_divisor{"combat", "block_defense_divisor", 2};
inline constexpr IntSetting block_flat_bonus{"combat", "block_flat_bonus", 1};
inline constexpr IntSetting elite_guard_chance{"combat", "elite_guard_chance", 30};
inline constexpr IntSetting elite_heavy_chance{"combat", "elite_heavy_chance", 35};
inline constexpr IntSetting elite_low_hp_attack_chance{"combat", "elite_low_hp_attack_chance", 40};
inline constexpr IntSetting heavy_dodge_chance{"combat", "heavy_dodge_chance", 60};
inline constexpr IntSetting initiative_die_sides{"combat", "initiative_die_sides", 20};
inline constexpr IntSetting minimum_damage_received{"combat", "minimum_damage_received", 1};
inline constexpr IntSetting normal_dodge_chance{"combat", "normal_dodge_chance", 45};
inline constexpr IntSetting passive_defense_divisor{"combat", "passive_defense_divisor", 2};
inline constexpr IntSetting unarmed_attack_baseline{"combat", "unarmed_attack_baseline", 5};
inline constexpr IntSetting unarmed_damage_max{"combat", "unarmed_damage_max", 2};
inline constexpr IntSetting unarmed_damage_min{"combat", "unarmed_damage_min", 1};
inline constexpr IntSetting weapon_attack_baseline{"combat", "weapon_attack_baseline", 5};

inline constexpr IntSetting reward_max_hp{"boss_rewards", "max_hp", 10};
inline constexpr IntSetting reward_all_stats{"boss_rewards", "all_stats", 1};
inline constexpr IntSetting reward_bag_capacity{"boss_rewards", "bag_capacity", 6};

inline constexpr IntSetting torch_dark_room_uses{"exploration", "torch_dark_room_uses", 5};

inline constexpr IntSetting barrel_capacity{"container_defaults", "barrel_capacity", 60};
inline constexpr IntSetting chest_capacity{"container_defaults", "chest_capacity", 40};
inline constexpr IntSetting crate_capacity{"container_defaults", "crate_capacity", 0};
inline constexpr IntSetting burial_capacity{"container_defaults", "burial_capacity", 80};
inline constexpr IntSetting other_capacity{"container_defaults", "other_capacity", 25};
}  // namespace setting

inline constexpr int kDefaultBagCapacity = 25;

// The keys of the settings file outside the integer settings above, in one place.
namespace settings_key {
inline constexpr std::string_view bag_capacity = "bag_capacity";
inline constexpr std::string_view starting_inventory = "starting_inventory";
inline constexpr std::string_view starting_equipment = "starting_equipment";
inline constexpr std::string_view player = "player";
inline constexpr std::string_view presentation = "presentation";
inline constexpr std::string_view dialogue_skip = "dialogue_skip";
}  // namespace settings_key

// The members of the `player` section.
namespace player_key {
inline constexpr std::string_view name = "name";
inline constexpr std::string_view max_hp = "max_hp";
inline constexpr std::string_view starting_hp = "starting_hp";
inline constexpr std::string_view attack = "attack";
inline constexpr std::string_view defense = "defense";
inline constexpr std::string_view speed = "speed";
inline constexpr std::string_view starting_gold = "starting_gold";
inline constexpr std::string_view starting_floor = "starting_floor";
inline constexpr std::string_view starting_room = "starting_room";
}  // namespace player_key

// The slots of the `starting_equipment` section.
namespace equipment_slot {
inline constexpr std::string_view left_hand = "left_hand";
inline constexpr std::string_view right_hand = "right_hand";
inline constexpr std::string_view head = "head";
inline constexpr std::string_view body = "body";
inline constexpr std::string_view accessory = "accessory";
}  // namespace equipment_slot

// The player's starting values when the settings' `player` section leaves them out. The
// `Player` record starts from these too, so a record and a game built from empty settings agree
// (the one exception is the record's own accessory, below).
namespace player_default {
inline constexpr std::string_view name = "KORVEN";
inline constexpr int max_hp = 30;
inline constexpr int attack = 6;
inline constexpr int defense = 5;
inline constexpr int speed = 4;
inline constexpr int starting_gold = 0;
inline constexpr std::string_view starting_floor = "surface";
inline constexpr std::string_view starting_room = "surface";
// The accessory a bare `Player` record holds. A game always takes its accessory from the
// settings' `starting_equipment`, so with no `accessory` there it starts without one.
inline constexpr std::string_view record_accessory = "MOTHER'S PENDANT";
}  // namespace player_default

// Where a new game begins, and where the escape rope returns: the `player` section's
// `starting_floor` and `starting_room`, any value turned into text, "surface" when absent.
struct StartingPlace {
    std::string floor_id;
    std::string room_id;
};
StartingPlace starting_place(const Json& settings);

// The value of `field` in `section` of the settings when both are objects and the value is an
// integer (true and false are not); otherwise `fallback`.
int game_setting(const Json& settings, std::string_view section, std::string_view field,
                 int fallback);
inline int game_setting(const Json& settings, const IntSetting& key) {
    return game_setting(settings, key.section, key.field, key.fallback);
}

// The top-level `bag_capacity`, or its default.
int bag_capacity_setting(const Json& settings);

// Capacity of a container without its own, chosen by kind.
int default_container_capacity(std::string_view kind, const Json& settings);

// Whether ESC may skip paced dialogue; read each time dialogue is shown. Anything but a
// false-like value counts as true.
bool dialogue_skip_allowed(const Json& settings);

}  // namespace korven::content
