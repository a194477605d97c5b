#pragma once

#include <string_view>

#include "engine/world/command_result.h"
#include "engine/world/game.h"

namespace korven::explore {

using world::CommandResult;
using world::Game;

// LOOK IN a container already resolved (also LOOK at a container, and the verb BAG with the id
// "BAG"): why it cannot be looked into, or one line per stack it holds. Always spends time.
CommandResult look_container(Game& game, std::string_view container_id);

}  // namespace korven::explore
