#pragma once

#include <memory>

#include "engine/world/records.h"

namespace korven::testing {

// Gives the room a definition of its own and returns it for the test to change. Definitions
// are shared by every world of the same content, so this is how a test authors a room
// differently for one game without writing a whole content fixture.
inline content::RoomDef& own_definition(world::Room& room) {
    auto copy = std::make_shared<content::RoomDef>(*room.def);
    content::RoomDef& mine = *copy;
    room.def = std::move(copy);
    return mine;
}

}  // namespace korven::testing
