#pragma once

#include <string_view>

#include "engine/world/game.h"

namespace korven::world {

// The player's combat statistics: the base values of the player record plus what the equipment
// adds. Each distinct item id counts once, so a two-handed weapon (held in both hands) and two
// copies of one id in the two hands add their values a single time. Non-integer values count 0.

// Sum of the integer item key `stat` over the distinct ids in both hands, head, body and
// accessory. `stat` names a numeric key of the typed item definition ("attack", "defense",
// "speed" or one of the bonuses); any other name sums to 0.
int equipped_stat(const Game& game, std::string_view stat);

int player_attack(const Game& game);   // atk + equipped "attack"
int player_defense(const Game& game);  // def_ + equipped "defense"
int player_speed(const Game& game);    // spd + equipped "speed"

// The same sum over the distinct ids held in the two hands only; `field` is one of
// "dodge_bonus", "parry_bonus" or "block_bonus".
int equipped_weapon_bonus(const Game& game, std::string_view field);

}  // namespace korven::world
