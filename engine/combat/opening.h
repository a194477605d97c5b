#pragma once

#include <string>
#include <vector>

#include "engine/world/game.h"

namespace korven::combat {

// Whether, after a combat command's opening (the initiative of a fight it started), the player
// still has the turn in a running fight.
bool players_turn_in_fight(world::Game& game);

// Whether any opening line is an enemy's ordinary attack that struck the player.
bool opening_struck_player(const std::vector<std::string>& opening);

}  // namespace korven::combat
