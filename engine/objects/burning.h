#pragma once

#include <string_view>

#include "engine/world/command_result.h"
#include "engine/world/game.h"

namespace korven::objects {

using world::CommandResult;
using world::Game;

// BURN {target} [WITH {tool}]: burns away a barrier of the room that names a burning tool. The
// torch must be held and lit; any other named tool burns as soon as the phrase matches it. No
// item and no torch use is spent. Spends time only when the barrier burns.
CommandResult burn_target(Game& game, std::string_view target, std::string_view tool);

}  // namespace korven::objects
