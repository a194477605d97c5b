#pragma once

#include <string>
#include <vector>

#include "engine/world/combatants.h"
#include "engine/world/command_result.h"
#include "engine/world/game.h"

namespace korven::combat {

using world::Combatant;
using world::Game;
using world::Player;
using world::PresentationBlock;

// Who won the initiative roll; it decides how the enemies are announced.
enum class InitiativeWinner { Player, Enemies };

// The authored encounter phases of the given fighters, in order: each enemy's `battle_sequence`
// (one block per phase that has lines), or else its `battle_intro` as one dialogue block. Changes
// nothing, so the same phases come back whether or not a fight already runs.
std::vector<PresentationBlock> battle_sequence_blocks(const Game& game,
                                                      const std::vector<Combatant>& combatants);
// The phases of the living enemies of the player's room.
std::vector<PresentationBlock> battle_sequence_blocks(Game& game);

// The same phases' lines, flattened in order.
std::vector<std::string> battle_intro_lines(const Game& game,
                                            const std::vector<Combatant>& combatants);
std::vector<std::string> battle_intro_lines(Game& game);

// The one line that announces the enemies as a fight starts (no lines for no enemies).
std::vector<std::string> enemy_presence_lines(const Game& game,
                                              const std::vector<Combatant>& combatants,
                                              InitiativeWinner winner);

}  // namespace korven::combat
