#pragma once

#include <string_view>

#include "engine/world/command_result.h"
#include "engine/world/game.h"

namespace korven::objects {

// UNLOCK {target} WITH {key}: a barrier of the room's routes first (one key, or a gate of several
// keys set in one at a time), then a chest. An unlocked lock stays closed until opened.
world::CommandResult unlock_target(world::Game& game, std::string_view target,
                                   std::string_view key);

// Whether no lock in the world still asks for this key: no LOCKED barrier names it as its key
// or still waits for it among its keys, and no locked container takes it.
bool progression_key_is_exhausted(world::Game& game, std::string_view key);

}  // namespace korven::objects
