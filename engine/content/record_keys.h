#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "engine/content/settings.h"

namespace korven::content {

// The records the content files are made of, and the keys each one has: every key a rule of the
// game reads, and the authoring notes the file formats name (the game ignores them, but authors
// write them on purpose). The game accepts any other key and ignores it; the authors' tool warns
// of it. The item and enemy readers check at compile time that every key they read is listed
// here; the other records are still read by keys written where they are read, so a key a rule
// starts to read must be added here too (the shipped world then stays free of warnings).
enum class Record {
    Floor,
    Room,
    Passage,
    Barrier,
    ExitLock,
    EnemyDrop,
    Finale,
    Container,
    Trap,
    Vendor,
    Ware,
    Exchange,
    Item,
    StatusEffect,
    ItemEffect,
    Enemy,
    Special,
    TelegraphedAttack,
    Guard,
    Parry,
    Disarm,
    RecoveryItem,
    Whetstone,
    CarriedItem,
    BattlePhase,
    Settings,
    SettingsPlayer,
    SettingsCombat,
    SettingsExploration,
    SettingsContainerDefaults,
    SettingsBossRewards,
    SettingsStartingEquipment,
    SettingsPresentation,
};

namespace record_keys {

inline constexpr std::array<std::string_view, 2> floor{"name", "rooms"};
inline constexpr std::array<std::string_view, 24> room{
    "name",
    "desc",
    "exits",
    "stair_up",
    "stair_down",
    "stair_up_unlocks",
    "stair_up_key",
    "stair_up_locked_message",
    "stair_down_locked",
    "stair_down_key",
    "stair_down_locked_message",
    "locked_exits",
    "barriers",
    "passages",
    "dark",
    "is_altar",
    "items",
    "containers",
    "vendors",
    "enemies",
    "enemy_drops",
    "finale",
    "future_destination",
    "editor",
};
inline constexpr std::array<std::string_view, 4> passage{"name", "aliases", "one_way", "shape"};
inline constexpr std::array<std::string_view, 15> barrier{
    "id",          "kind",      "name",      "state",      "description",
    "breakable",   "aliases",   "key",       "keys",       "inserted_keys",
    "consume_key", "burn_tool", "burn_text", "break_text", "state_known",
};
inline constexpr std::array<std::string_view, 1> exit_lock{"key"};
inline constexpr std::array<std::string_view, 3> enemy_drop{"enemy_index", "items",
                                                            "released_from"};
inline constexpr std::array<std::string_view, 14> finale{
    "initial_boss", "boss",           "phase_two_boss", "final_boss",        "offer_item",
    "offer_prompt", "destroyed_desc", "victory_flag",   "interruption_text", "accept_text",
    "decline_text", "reveal_text",    "ascension_text", "victory_text",
};
inline constexpr std::array<std::string_view, 19> container{
    "name",
    "kind",
    "floor_id",
    "room_id",
    "is_open",
    "is_locked",
    "key_name",
    "contents",
    "capacity",
    "is_broken",
    "gold_min",
    "gold_max",
    "released_enemies",
    "released_enemy_drops",
    "trap",
    "trap_triggered",
    "sacrifice_type",
    "sacrifice_quantity",
    "sacrifice_complete",
};
inline constexpr std::array<std::string_view, 4> trap{"type", "damage", "duration", "chance"};
inline constexpr std::array<std::string_view, 8> vendor{
    "name",      "greeting",  "repeat_greeting", "farewell",
    "inventory", "exchanges", "floor_id",        "room_id",
};
inline constexpr std::array<std::string_view, 2> ware{"price", "effect"};
inline constexpr std::array<std::string_view, 6> exchange{"give", "quantity", "receive",
                                                          "once", "success",  "repeat"};
inline constexpr std::array<std::string_view, 21> item{
    "description", "weight",      "type",          "family",         "damage_min",
    "damage_max",  "crit",        "throwable",     "sharpenable",    "element",
    "effect",      "attack",      "defense",       "speed",          "dodge_bonus",
    "parry_bonus", "block_bonus", "stagger_bonus", "status_effects", "instant_kill_targets",
    "damage_kind",
};
inline constexpr std::array<std::string_view, 4> status_effect{"type", "chance", "duration",
                                                               "damage"};
inline constexpr std::array<std::string_view, 4> item_effect{"cure", "combat_escape", "escape",
                                                             "hp"};
inline constexpr std::array<std::string_view, 35> enemy{
    "hp",
    "damage_min",
    "damage_max",
    "initiative",
    "evasion",
    "defense",
    "crit",
    "drain_bleeding",
    "family",
    "pattern",
    "engine_fallback",
    "preferred_range",
    "special",
    "heavy",
    "fire",
    "guard",
    "parry",
    "disarm",
    "resistance",
    "elements",
    "recovery_items",
    "whetstones",
    "carried_items",
    "defeat_text",
    "battle_sequence",
    "battle_intro",
    "tracks_player",
    "display_name",
    "reflexive_pronoun",
    "subject_pronoun",
    "object_pronoun",
    "possessive_pronoun",
    "core_behavior",
    "special_threat",
    "effect",
};
inline constexpr std::array<std::string_view, 6> special{"type",   "chance",   "duration",
                                                         "damage", "cooldown", "telegraphed"};
inline constexpr std::array<std::string_view, 5> telegraphed_attack{
    "damage_min", "damage_max", "telegraph", "resolve", "chance"};
inline constexpr std::array<std::string_view, 1> guard{"reduction"};
inline constexpr std::array<std::string_view, 2> parry{"chance", "text"};
inline constexpr std::array<std::string_view, 2> disarm{"chance", "actions"};
inline constexpr std::array<std::string_view, 4> recovery_item{"item", "quantity", "hp",
                                                               "threshold_percent"};
inline constexpr std::array<std::string_view, 5> whetstone{"item", "quantity", "element", "hits",
                                                           "text"};
inline constexpr std::array<std::string_view, 3> carried_item{"item", "quantity", "drop_chance"};
inline constexpr std::array<std::string_view, 2> battle_phase{"mode", "lines"};

inline constexpr std::array<std::string_view, 9> settings{
    settings_key::bag_capacity,
    settings_key::starting_inventory,
    settings_key::starting_equipment,
    settings_key::player,
    settings_key::presentation,
    "combat",
    "exploration",
    "container_defaults",
    "boss_rewards",
};
inline constexpr std::array<std::string_view, 9> settings_player{
    player_key::name,          player_key::max_hp,         player_key::starting_hp,
    player_key::attack,        player_key::defense,        player_key::speed,
    player_key::starting_gold, player_key::starting_floor, player_key::starting_room,
};
inline constexpr std::array<std::string_view, 16> settings_combat{
    setting::base_parry_chance.field,       setting::block_defense_divisor.field,
    setting::block_flat_bonus.field,        setting::elite_guard_chance.field,
    setting::elite_heavy_chance.field,      setting::elite_low_hp_attack_chance.field,
    setting::heavy_dodge_chance.field,      setting::initiative_die_sides.field,
    setting::minimum_damage_received.field, setting::normal_dodge_chance.field,
    setting::passive_defense_divisor.field, setting::unarmed_attack_baseline.field,
    setting::unarmed_damage_max.field,      setting::unarmed_damage_min.field,
    setting::weapon_attack_baseline.field,  "save_restore_hp",
};
inline constexpr std::array<std::string_view, 1> settings_exploration{
    setting::torch_dark_room_uses.field};
inline constexpr std::array<std::string_view, 5> settings_container_defaults{
    setting::barrel_capacity.field, setting::chest_capacity.field, setting::crate_capacity.field,
    setting::burial_capacity.field, setting::other_capacity.field,
};
inline constexpr std::array<std::string_view, 3> settings_boss_rewards{
    setting::reward_max_hp.field, setting::reward_all_stats.field,
    setting::reward_bag_capacity.field};
inline constexpr std::array<std::string_view, 5> settings_starting_equipment{
    equipment_slot::left_hand, equipment_slot::right_hand, equipment_slot::head,
    equipment_slot::body,      equipment_slot::accessory,
};
inline constexpr std::array<std::string_view, 1> settings_presentation{settings_key::dialogue_skip};

// Whether `key` is one of `keys`; usable at compile time, so a reader can assert that the keys it
// reads are listed.
template <std::size_t N>
constexpr bool lists(const std::array<std::string_view, N>& keys, std::string_view key) {
    for (std::string_view known : keys)
        if (known == key) return true;
    return false;
}

// Whether every name of a reader's member table (pairs of name and field) is one of `keys`.
template <std::size_t N, class Entry, std::size_t M>
constexpr bool lists_all(const std::array<std::string_view, N>& keys,
                         const std::array<Entry, M>& entries) {
    for (const Entry& entry : entries)
        if (!lists(keys, entry.first)) return false;
    return true;
}

}  // namespace record_keys

// A record's keys, and its name as messages write it ("room", "barrier").
std::span<const std::string_view> keys_of(Record record);
std::string_view record_name(Record record);

// Whether the record has the key.
bool is_known_key(Record record, std::string_view key);

}  // namespace korven::content
