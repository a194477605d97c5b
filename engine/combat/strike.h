#pragma once

#include <string_view>

#include "engine/world/command_result.h"
#include "engine/world/game.h"

namespace korven::combat {

// ATTACK: a strike at a living enemy of the room with a held weapon or a fist. Phrases are
// empty when absent; `hand` is "LEFT", "RIGHT" or empty. Refusals take no time; a strike ends
// the player's turn itself (the status tick, then the enemies).
world::CommandResult attack_enemy(world::Game& game, std::string_view target, std::string_view tool,
                                  std::string_view hand);

}  // namespace korven::combat
