#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/world/combatants.h"
#include "engine/world/game.h"
#include "engine/world/hands.h"

namespace korven::combat {

// The living enemy a typed phrase names. No phrase names the only living enemy. A bare number
// picks by position among the living (1 first; a number too large for any list is out of
// range); "BAT 2" and "2 BAT" pick by troop number; then an exact id, display name or label,
// then a partial one under the shared phrase rule. `ambiguous` says that several fitted.
struct EnemyTarget {
    std::optional<world::Combatant> enemy;
    bool ambiguous = false;
};
EnemyTarget resolve_enemy_target(world::Game& game, std::string_view phrase /* empty: none */);

// The hand that strikes and what it holds (no item: a fist). No hand: the tool named nothing
// the player holds.
struct StrikingHand {
    std::optional<world::Hand> hand;
    std::optional<std::string> item;
};
StrikingHand equipped_hand_for_tool(const world::Game& game, std::string_view tool,
                                    std::optional<world::Hand> explicit_hand);

// The element an attack carries: the weapon's own, else a live enchantment on it (and nothing
// else then), else the striking hand's live socket when it holds one of the four elements.
std::optional<std::string> attack_element(const world::Game& game,
                                          const std::optional<std::string>& weapon,
                                          std::optional<world::Hand> hand);

// The integer `field` of the enemy's resistance object ("crit", "stagger", a status in lower
// case); 0 when absent.
int enemy_resistance(const world::Game& game, const world::Combatant& combatant,
                     std::string_view field);

}  // namespace korven::combat
