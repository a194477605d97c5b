#pragma once

#include <string>
#include <vector>

#include "engine/world/game.h"

namespace korven::combat {

// Whether, after a combat command's opening (the initiative of a fight it started), the player
// still has the turn in a running fight.
bool players_turn_in_fight(world::Game& game);

// A combat command's opening: the lines of the fight it started (none when one ran already), and
// whether the enemies' opening turn landed an ordinary blow on the player.
struct Opening {
    std::vector<std::string> lines;
    bool ordinary_blow_landed = false;
};
Opening open_fight(world::Game& game);

}  // namespace korven::combat
