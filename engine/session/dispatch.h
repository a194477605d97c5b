#pragma once

#include "engine/parser/command.h"
#include "engine/world/command_result.h"
#include "engine/world/game.h"

namespace korven::session {

// One turn of play: pursuers arrive, a bare number answers a pending container question, the
// command is routed, and the time it spent is accounted for (the enemies' turn, condition
// ticks), with presentation blocks kept in step with the lines.
world::CommandResult resolve(world::Game& game, const parser::Command& command);

// The routing alone.
world::CommandResult resolve_command(world::Game& game, const parser::Command& command);

bool bag_is_open(const world::Game& game);

}  // namespace korven::session
