#pragma once

#include <string>
#include <vector>

#include "engine/world/combatants.h"
#include "engine/world/game.h"

namespace korven::combat {

// The lines shown when the enemy dies: its authored defeat text, one line per entry, or
// "THE {label} IS DEAD.".
std::vector<std::string> defeat_text_lines(const world::Game& game,
                                           const world::Combatant& combatant);

// Everything a death brings, whatever killed the enemy (a strike, a throw, a status, its own
// confused blow): its prepared attack is dropped, its defeat text is shown, and its loot is rolled
// onto the floor of the player's room the first time only (`loot_resolved` guards it), one
// draw per candidate the item table knows.
std::vector<std::string> resolve_enemy_defeat(world::Game& game, world::Combatant& combatant);

}  // namespace korven::combat
