#pragma once

#include <string_view>

#include "engine/world/command_result.h"
#include "engine/world/game.h"

namespace korven::objects {

using world::CommandResult;
using world::Game;

// Whether a TORCH is in either hand or among the open bag's stacks.
bool has_accessible_torch(const Game& game);

// OIL TORCH: one OIL from the open bag gives the torch a fresh set of dark-room uses (replacing,
// not adding to, what was left) and puts out a burning torch.
CommandResult oil_torch(Game& game, std::string_view phrase);

// LIGHT TORCH: a held, oiled torch starts a new flame; in a dark room the room is shown at once,
// and that view is paid for by the new flame.
CommandResult light_torch(Game& game, std::string_view phrase);

// EXTINGUISH / PUT OUT [TORCH]: ends the flame; the uses left stay for the next one. An empty
// phrase means the torch.
CommandResult extinguish_torch(Game& game, std::string_view phrase);

}  // namespace korven::objects
