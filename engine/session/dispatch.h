#pragma once

#include "engine/parser/command.h"
#include "engine/world/command_result.h"
#include "engine/world/game.h"

namespace korven::session {

// One turn of play: pursuers arrive, a bare number answers a pending container question, the
// command is routed, and the time it spent is accounted for (the enemies' turn, condition
// ticks, the turn counter), with presentation blocks kept in step with the lines. The authored
// dialogue the command showed is paced, in its own blocks.
world::CommandResult resolve(world::Game& game, const parser::Command& command);

// The routing alone, through the verb table: the finale's question first, then the verb's row
// (what it needs, its action, its time rule).
world::CommandResult resolve_command(world::Game& game, const parser::Command& command);

// The one place the world's turn counter advances: once for every answer that spent time.
void end_turn(world::Game& game, const world::CommandResult& result);

bool bag_is_open(const world::Game& game);

}  // namespace korven::session
