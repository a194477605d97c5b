#pragma once

#include <string>
#include <vector>

#include "engine/world/game.h"

namespace korven::objects {

// An armed trap springs as its container opens, once: a POISON needle or a BLEED blade. The trap
// always springs and its status lasts until cured. Answers the trap's lines and the status's.
std::vector<std::string> spring_trap(world::Game& game, world::Container& container);

}  // namespace korven::objects
