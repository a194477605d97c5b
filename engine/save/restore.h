#pragma once

#include "engine/content/json.h"
#include "engine/world/game.h"

namespace korven::save {

// Where the player stands after a restore.
enum class Placement {
    AsSaved,          // the saved room
    AtLastAltar,      // the saved room is not in this world; the retreat point is
    AtStartingPlace,  // neither is; the world's starting room
};

// Merges a read snapshot into the game member by member; whatever the snapshot does not
// mention keeps the value the game has. A stored value of the wrong type or out of range keeps
// the game's value too, and the free-form maps are repaired so that nothing loaded can trip the
// rules later. Meant for a freshly built game: the authored room fields are not saved, so a
// restore into a played world would keep that world's smashed crates and raised enemies.
Placement restore_runtime_snapshot(world::Game& game, const Json& snapshot);
// The same, taking the snapshot's maps over instead of copying them.
Placement restore_runtime_snapshot(world::Game& game, Json&& snapshot);

}  // namespace korven::save
