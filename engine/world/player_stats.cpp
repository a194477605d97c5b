/*
 * Combat statistics are the player record's base values plus sums over equipped items. The places
 * to sum become pointers to the player's optional item ids. distinct_item_sum walks those pointers
 * in order, skipping empty places and ids already met, and reads one integer field of each item
 * definition through a member pointer. Sums run in long long and are clamped to int at the end.
 */
#include "engine/world/player_stats.h"

#include <algorithm>
#include <array>
#include <climits>
#include <optional>
#include <string>

namespace korven::world {
namespace {

using Place = const std::optional<std::string>*;
using Field = int content::ItemDef::*;

// Sums `field` over the distinct ids found in `places`; empty places and unknown ids add nothing.
template <size_t N>
long long distinct_item_sum(const Game& game, const std::array<Place, N>& places, Field field) {
    // The wide accumulator lets several large item values add up without overflowing before
    // held_to_int clamps the total.
    long long total = 0;
    for (size_t i = 0; i < N; ++i) {
        const std::optional<std::string>& id = *places[i];
        if (!id) continue;
        // Only earlier places are compared, so the first occurrence counts. If the left and right
        // hands both hold SWORD, its attack is added once.
        const bool seen_before = std::any_of(places.begin(), places.begin() + i,
                                             [&](Place earlier) { return *earlier == id; });
        if (seen_before) continue;
        total += game.tables().item_or_undefined(*id).*field;
    }
    return total;
}

// The item fields readers name by their content key.
Field field_named(std::string_view key) {
    struct Named {
        std::string_view key;
        Field field;
    };
    static constexpr Named kFields[] = {
        {"attack", &content::ItemDef::attack},
        {"defense", &content::ItemDef::defense},
        {"speed", &content::ItemDef::speed},
        {"dodge_bonus", &content::ItemDef::dodge_bonus},
        {"parry_bonus", &content::ItemDef::parry_bonus},
        {"block_bonus", &content::ItemDef::block_bonus},
        {"stagger_bonus", &content::ItemDef::stagger_bonus},
    };
    for (const Named& named : kFields)
        if (named.key == key) return named.field;
    // An unknown key gives nullptr, which equipped_stat and equipped_weapon_bonus both answer with
    // 0.
    return nullptr;
}

int held_to_int(long long value) {
    // For example, a base atk of INT_MAX plus an item attack of 5 gives INT_MAX rather than a
    // wrapped negative value.
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

template <size_t N>
std::array<Place, N> places_of(const Player& p, const std::array<EquipmentPlace, N>& places) {
    // The pointers refer into `p`, so the array is only good while that player lives.
    std::array<Place, N> out{};
    for (size_t i = 0; i < N; ++i)
        out[i] = &(p.*places[i]);
    return out;
}

std::array<Place, 5> equipment_places(const Player& p) {
    return places_of(p, EQUIPMENT_PLACES);
}

std::array<Place, 2> hand_places(const Player& p) {
    return places_of(p, HAND_PLACES);
}

}  // namespace

int equipped_stat(const Game& game, std::string_view stat) {
    const Field field = field_named(stat);
    if (field == nullptr) return 0;
    return held_to_int(distinct_item_sum(game, equipment_places(game.player), field));
}

int player_attack(const Game& game) {
    return held_to_int(game.player.atk + distinct_item_sum(game, equipment_places(game.player),
                                                           &content::ItemDef::attack));
}

int player_defense(const Game& game) {
    return held_to_int(game.player.def_ + distinct_item_sum(game, equipment_places(game.player),
                                                            &content::ItemDef::defense));
}

int player_speed(const Game& game) {
    return held_to_int(game.player.spd + distinct_item_sum(game, equipment_places(game.player),
                                                           &content::ItemDef::speed));
}

// Any key of the field table is accepted here, including attack, defense and speed, not just the
// three bonuses.
int equipped_weapon_bonus(const Game& game, std::string_view field) {
    const Field member = field_named(field);
    if (member == nullptr) return 0;
    return held_to_int(distinct_item_sum(game, hand_places(game.player), member));
}

}  // namespace korven::world
