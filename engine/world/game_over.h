#pragma once

#include <string>
#include <vector>

#include "engine/world/game.h"

namespace korven::world {

extern const std::vector<std::string> GAME_OVER_LINES;

// The single way into the game-over state: the player's hp becomes 0; the four game-over lines
// are answered the first time only, so one death is announced once.
std::vector<std::string> enter_game_over(Game& game);

}  // namespace korven::world
