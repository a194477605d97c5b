#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/world/barrier_view.h"
#include "engine/world/game.h"

namespace korven::explore {

using world::Barrier;
using world::Game;

// What the player sees of the room they stand in: its name and description, then "YOU CAN SEE:"
// and one "* {entry}" line per loose item, unbroken container, vendor, living enemy and route.
// A dark room without torch light shows only its name and "IT IS DARK."; a lit dark room is
// paid for by the torch, and the view that spends its last use ends with "THE TORCH GOES OUT.".
// Listing the enemies builds the room's fighters when it has none yet.
std::vector<std::string> room_view_lines(Game& game);

// One container as the room lists it: its display name, with " (EMPTY)" or
// " (CONTAINING: {stacks})" when it is open; the bag, a closed container and a crate show only
// the name.
std::string room_container_summary(Game& game, std::string_view container_id);

// A guarded route as the room lists it: BURNED FOLIAGE WEST, ROCKY WALL NORTH, LOCKED GATE DOWN
// (the state only once the player knows it), IRON GATE DOWN.
std::string barrier_display_name(const Barrier& barrier, std::string_view route);

}  // namespace korven::explore
