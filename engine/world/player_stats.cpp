#include "engine/world/player_stats.h"

#include <algorithm>
#include <array>
#include <climits>
#include <optional>
#include <string>

#include "engine/content/settings.h"

namespace korven::world {
namespace {

using Place = const std::optional<std::string>*;

// Sums `key` over the distinct ids found in `places`; empty places add nothing.
template <size_t N>
long long distinct_item_sum(const Game& game, const std::array<Place, N>& places,
                            std::string_view key) {
    long long total = 0;
    for (size_t i = 0; i < N; ++i) {
        const std::optional<std::string>& id = *places[i];
        if (!id) continue;
        const bool seen_before = std::any_of(places.begin(), places.begin() + i,
                                             [&](Place earlier) { return *earlier == id; });
        if (seen_before) continue;
        const Json* value = content::find_member(game.tables().item_def(*id), key);
        if (value != nullptr && content::is_integer(*value)) total += content::clamp_to_int(*value);
    }
    return total;
}

int held_to_int(long long value) {
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

std::array<Place, 5> equipment_places(const Player& p) {
    return {&p.eq_l, &p.eq_r, &p.head, &p.body, &p.acc};
}

std::array<Place, 2> hand_places(const Player& p) {
    return {&p.eq_l, &p.eq_r};
}

}  // namespace

int equipped_stat(const Game& game, std::string_view stat) {
    return held_to_int(distinct_item_sum(game, equipment_places(game.player), stat));
}

int player_attack(const Game& game) {
    return held_to_int(game.player.atk +
                       distinct_item_sum(game, equipment_places(game.player), "attack"));
}

int player_defense(const Game& game) {
    return held_to_int(game.player.def_ +
                       distinct_item_sum(game, equipment_places(game.player), "defense"));
}

int player_speed(const Game& game) {
    return held_to_int(game.player.spd +
                       distinct_item_sum(game, equipment_places(game.player), "speed"));
}

int equipped_weapon_bonus(const Game& game, std::string_view field) {
    return held_to_int(distinct_item_sum(game, hand_places(game.player), field));
}

}  // namespace korven::world
