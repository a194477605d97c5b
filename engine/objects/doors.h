#pragma once

#include <string>

#include "engine/world/barrier_view.h"
#include "engine/world/command_result.h"

namespace korven::objects {

// What is left of a destroyed obstruction: BURNED FOLIAGE for overgrowth, DESTROYED WALL for a
// wall.
std::string obstruction_remains(const world::Barrier& barrier);

// OPEN and CLOSE on a barrier of the room's routes. The barrier is shared by the rooms on both
// sides, so the change shows from either side.
world::CommandResult open_barrier(world::Barrier barrier);
world::CommandResult close_barrier(world::Barrier barrier);

}  // namespace korven::objects
