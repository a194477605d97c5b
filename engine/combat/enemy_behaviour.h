#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/world/combatants.h"
#include "engine/world/game.h"

namespace korven::combat {

// Chooses and performs the enemy's action: a prepared attack is released first, then a healing
// item or a whetstone when one is due, else what its behaviour pattern calls for.
// The behaviour patterns that choose something besides an ordinary attack, as the enemies file
// names them.
std::vector<std::string_view> behaviour_patterns();

std::vector<std::string> resolve_enemy_action(world::Game& game, world::Combatant& enemy);

// The first of the enemy's own healing items that its wounds call for; no lines when none is used.
std::vector<std::string> enemy_recovery_action(world::Combatant& enemy);

// A whetstone once the last enchantment has faded; no lines when none is spent.
std::vector<std::string> enemy_whetstone_action(world::Combatant& enemy);

std::vector<std::string> enemy_guard(world::Game& game, world::Combatant& enemy);

// Telegraphs the authored heavy strike for the next action; an ordinary attack when the enemy
// has none.
std::vector<std::string> prepare_heavy(world::Game& game, world::Combatant& enemy);

}  // namespace korven::combat
