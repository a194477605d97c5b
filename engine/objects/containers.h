#pragma once

#include <string_view>

#include "engine/world/command_result.h"
#include "engine/world/game.h"

namespace korven::objects {

// OPEN {phrase}: a barrier of the room's routes first, then a container (the bag included).
// A container that opens lets out the enemies it held, springs its trap, and shows what it holds.
world::CommandResult open_target(world::Game& game, std::string_view phrase);

// CLOSE {phrase}: a barrier first, then a container.
world::CommandResult close_target(world::Game& game, std::string_view phrase);

// USE DISARM PIN ON {phrase}: one pin is spent on a trapped chest, and it works 60 times in 100.
world::CommandResult use_disarm_pin(world::Game& game, std::string_view phrase);

}  // namespace korven::objects
