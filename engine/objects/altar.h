#pragma once

#include <string>

#include "engine/world/command_result.h"
#include "engine/world/game.h"

namespace korven::objects {

// An altar that asks for an offering and has not had it yet.
bool is_pending_altar(const world::Container& container);

// PUT {item} IN a pending altar, the item already found in the open bag: a WEAPON altar refuses
// anything else; otherwise the item is given up and the altar opens on what it keeps.
world::CommandResult offer_to_altar(world::Game& game, world::Container& altar,
                                    const std::string& item);

}  // namespace korven::objects
