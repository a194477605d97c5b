#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/world/combatants.h"
#include "engine/world/command_result.h"
#include "engine/world/game.h"

namespace korven::combat {

// What an enemy's blow is: an ordinary attack, or a released heavy or fire attack. It decides
// the dodge chance, whether a parry is possible and what a block says.
enum class AttackKind { Attack, Heavy };

// The stance the player took in the current room's fight: BLOCK, DODGE or PARRY; none when no
// fight runs there or no stance is held.
std::optional<std::string> current_stance(world::Game& game);

// BLOCK, DODGE or PARRY spends the player's turn on a stance that meets the next enemy attack.
world::CommandResult defend_player(world::Game& game, std::string_view action);

// The stance meets an enemy attack that got past its approach and any miss. A DODGE stance
// draws against both kinds, a PARRY stance against ordinary attacks only (a heavy blow cannot
// be parried and draws nothing). When the attack is avoided the stance is spent and the lines
// say so; a parry also clears the enemy's prepared attack and costs it its next turn. None when
// the attack goes on.
std::optional<std::vector<std::string>> stance_avoids_attack(world::Game& game,
                                                             world::Combatant& enemy,
                                                             AttackKind kind);

// A BLOCK stance takes its share off the damage the player is about to receive (never more than
// that damage) and says so; answers the damage that gets through. Without a BLOCK stance the
// damage is unchanged and nothing is said.
int block_with_stance(world::Game& game, AttackKind kind, int received,
                      std::vector<std::string>& lines);

// The attack that reached the player spends whatever stance there was.
void spend_stance(world::Game& game);

}  // namespace korven::combat
