#pragma once

#include <string>
#include <vector>

#include "engine/world/game.h"

namespace korven::combat {

// The enemies' turn: every living enemy of the player's room acts once, in acting order; the
// player's death ends it at once. Hands the turn back to a surviving player.
std::vector<std::string> enemy_turn(world::Game& game);

}  // namespace korven::combat
