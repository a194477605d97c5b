#pragma once

#include "engine/world/game.h"

namespace korven::save {

// Puts a room's state map, as a save file brought it, into the shapes the rules read: a key of
// the wrong shape is removed (the rules then start it afresh, as for a room never visited) or,
// inside a fighter's record, reset to what a new fighter has. Keys the rules do not know stay.
void repair_room_state(const world::Game& game, world::Room& room);

}  // namespace korven::save
