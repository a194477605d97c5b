#pragma once

#include <string>
#include <string_view>

#include "engine/world/command_result.h"
#include "engine/world/game.h"

namespace korven::combat {

enum class BandStep { Closer, Farther };

// The band one step from `band` (CLOSE, MID or FAR; anything else reads as CLOSE), never past
// CLOSE or FAR: at an end the band stays as it is.
std::string band_one_step(std::string_view band, BandStep step);

// ADVANCE or RETREAT: the named enemy (or the only one) moves one band nearer or farther, and
// the player's turn is spent. Stunned or bound players may still move.
world::CommandResult change_combat_range(world::Game& game, std::string_view target,
                                         std::string_view action);

}  // namespace korven::combat
