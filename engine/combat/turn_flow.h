#pragma once

#include <string>
#include <vector>

#include "engine/parser/command.h"
#include "engine/world/command_result.h"
#include "engine/world/game.h"

namespace korven::combat {

// The current room's combat state map, or nullptr when no fight runs there. A room whose
// fighters are all dead loses its stale combat state here.
const Json* current_combat_state(world::Game& game);

// Ends the player's action: the enemies' turn follows when one is due.
std::vector<std::string> finish_player_turn(world::Game& game, std::vector<std::string> lines);

// The player's conditions after an action that spent time.
std::vector<std::string> tick_player_statuses_after_action(world::Game& game);

// Enemies that followed the player arrive.
std::vector<std::string> resolve_pending_pursuit(world::Game& game);

// Runs one movement step and leaves a pending pursuit behind it when trackers were left behind.
world::CommandResult move_with_enemy_pursuit(world::Game& game, const std::string& direction,
                                             world::CommandResult (*step)(world::Game&,
                                                                          const std::string&));

// Starts the fight that the player's arrival in a room calls for and answers its lines, which
// begin with exactly the room's encounter phases (`battle_intro_lines`); none when no fight is
// due.
std::vector<std::string> start_combat_if_due(world::Game& game);

bool finale_choice_pending(world::Game& game);
world::CommandResult resolve_finale_choice(world::Game& game, const parser::Command& command);

}  // namespace korven::combat
