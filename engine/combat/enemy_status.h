#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/world/combatants.h"
#include "engine/world/game.h"

namespace korven::combat {

using world::Combatant;

// An enemy's lasting conditions: status name -> {"duration": n, and per status "damage",
// "accuracy_penalty" or "speed_penalty"}. Durations count the enemy's own turns.
Json& enemy_statuses(Combatant& combatant);
// Whether the status's entry is present (as a map) on the enemy.
// The statuses an element (or a whetstone's confusion) puts on an enemy: effect -> status.
std::vector<std::pair<std::string_view, std::string_view>> element_statuses();

bool enemy_has_status(const Combatant& combatant, std::string_view status);

// True when any reason in the enemy's `disabled` map still has turns left.
bool enemy_disabled(const Combatant& combatant);

// The enemy's upkeep at the start of its turn: its guard drops, BLEED and BURN hurt it, every
// status, disablement and cooldown counts down. Answers the damage lines. A death here is not
// announced: the caller shows it through `resolve_enemy_defeat`.
std::vector<std::string> tick_enemy_state(world::Game& game, Combatant& combatant);

// A status a weapon's hit puts on the enemy, replacing any entry of that name; STUN and BIND
// also keep it from acting for the duration. Answers "THE {label} SUFFERS {status}.".
std::string give_enemy_status(Combatant& combatant, std::string_view status, int duration,
                              int damage);

// The rider of an elemental or socketed hit (FIRE, WATER, LIGHTNING, EARTH or CONFUSE): on a
// living target one draw with chance 45 decides whether it takes hold. No effect, no draw.
std::vector<std::string> apply_whetstone_hit_effect(world::Game& game, Combatant& combatant,
                                                    const std::optional<std::string>& effect);

// Whether the enemy's family or kind is weak to the element.
bool enemy_is_weak_to_element(const world::Game& game, const Combatant& combatant,
                              std::string_view element);

// What an attack's element does to the enemy: its authored modifier for the element, minus 3 when
// it is weak to it. Positive: more reduction; negative: that much more damage. 0 without element.
int elemental_damage_modifier(const world::Game& game, const Combatant& combatant,
                              const std::optional<std::string>& element);

}  // namespace korven::combat
