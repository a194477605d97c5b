#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/world/game.h"

namespace korven::combat {

// Gives the player a status, replacing any entry of that name (nothing stacks). BLEED and POISON
// last until cured and keep no duration; the others last at least one tick. A running STUN or
// BIND is resisted and stays as it was. Answers the status's own line, if it has one.
std::optional<std::string> apply_player_status(world::Game& game, std::string_view status,
                                               int duration, int damage = 0);

}  // namespace korven::combat
