#pragma once

#include <string>
#include <vector>

#include "engine/world/game.h"

namespace korven::combat {

// The rewards of every boss of the player's room that died and was not yet rewarded, and the
// finale's advance each of them brings.
std::vector<std::string> finalize_dead_boss_rewards(world::Game& game);

}  // namespace korven::combat
