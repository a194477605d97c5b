#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/combat/stances.h"
#include "engine/content/enemy_def.h"
#include "engine/world/combatants.h"
#include "engine/world/game.h"

namespace korven::combat {

// An enemy's blow against the player, from the approach to its band through the stance, the
// defences and the block to the disarm it may bring. Answers its lines; the player's hit points
// may fall below 0 (the game-over step sets them to 0).
std::vector<std::string> deal_enemy_damage(world::Game& game, world::Combatant& enemy, int low,
                                           int high, AttackKind kind);

// The enemy knocks the first weapon out of the player's hands onto the room's floor. None when
// the player holds no weapon.
std::optional<std::string> disarm_player(world::Game& game, world::Combatant& enemy);

// The status the enemy's attack may put on the player: one draw with the special's chance; the
// line the status answers on success.
std::optional<std::string> maybe_apply_enemy_special(world::Game& game, world::Combatant& enemy,
                                                     const content::EnemySpecial& special);

// An ordinary attack with the enemy's own damage, then its special (unless written HEAVY).
std::vector<std::string> enemy_normal_attack(world::Game& game, world::Combatant& enemy);

// Releases a telegraphed heavy or fire attack (a copy of the authored object).
std::vector<std::string> enemy_heavy_attack(world::Game& game, world::Combatant& enemy,
                                            const Json& attack);

}  // namespace korven::combat
