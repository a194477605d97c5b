#pragma once

#include <string_view>

#include "engine/world/command_result.h"
#include "engine/world/game.h"

namespace korven::combat {

// THROW: hurls a held throwable weapon at a living enemy, or smashes a potion. Phrases are empty
// when absent; `hand` is "LEFT", "RIGHT" or empty. Refusals take no time.
world::CommandResult throw_item(world::Game& game, std::string_view item, std::string_view target,
                                std::string_view hand);

// The throw of a weapon the player holds, at the enemy the phrase names.
world::CommandResult throw_equipped_weapon(world::Game& game, const std::string& weapon,
                                           std::string_view target);

}  // namespace korven::combat
