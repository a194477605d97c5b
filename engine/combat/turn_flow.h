#pragma once

#include <string>
#include <vector>

#include "engine/combat/finale.h"
#include "engine/combat/player_status.h"
#include "engine/parser/command.h"
#include "engine/world/combatants.h"
#include "engine/world/command_result.h"
#include "engine/world/game.h"

namespace korven::combat {

// The current room's combat state map, or nullptr when no fight runs there. A room whose
// fighters are all dead loses its stale combat state here.
const Json* current_combat_state(world::Game& game);

// Starts a fight in the player's room when its living enemies have none running: the initiative
// die (sides from the settings) for the player first, then for each enemy in list order. Answers
// exactly the enemies' encounter phase lines first (movement cuts them off to pace them), then
// the presence line, then the whole enemies' turn when they won, else "YOU ACT FIRST.". No lines
// when the room has no living enemy or a fight already runs there.
std::vector<std::string> start_combat_if_needed(world::Game& game);

// An enemy's speed in the acting order: its initiative, slowed by a BIND it suffers.
int effective_speed(const world::Game& game, const world::Combatant& combatant);

// The order in which the given enemies act: fastest first, equal speeds by label in descending
// character order (SKELETON 2 before SKELETON 1), full ties in list order.
std::vector<world::Combatant> combat_order(const world::Game& game,
                                           std::vector<world::Combatant> combatants);

// Ends the player's action, given the lines it produced: boss rewards follow, then the enemies'
// turn when the fight is still on, the player lives, it is the player's turn and no finale phase
// changed during the action.
std::vector<std::string> finish_player_turn(world::Game& game, std::vector<std::string> lines);

// The end of a combat verb that spent the turn: its lines, the player's conditions ticking, then
// `finish_player_turn`.
world::CommandResult end_combat_action(world::Game& game, std::vector<std::string> lines);

}  // namespace korven::combat
