#pragma once

#include <string>
#include <vector>

#include "engine/world/game.h"

namespace korven::combat {

// Creatures that burst from a smashed crate when no fight was under way strike first: the room's
// fight begins on the enemies' turn without an initiative roll, every living enemy of the room
// is announced as approaching, and the enemies' turn runs at once. Answers those lines.
std::vector<std::string> crate_ambush(world::Game& game);

}  // namespace korven::combat
