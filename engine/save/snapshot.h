#pragma once

#include <string>

#include "engine/content/json.h"
#include "engine/world/game.h"

namespace korven::save {

// What play can change, in the save file's order: the player, the turn counter, and the
// mutable parts of containers, barriers, vendors, rooms and floors. Authored things come from
// the content when a save is loaded, so they are never written.
Json runtime_snapshot(const world::Game& game);

// The file's text: two-space indentation, every character outside ASCII as a lower-case \u
// escape (surrogate pairs beyond U+FFFF), no line end after the last brace. Text that is not
// valid UTF-8 is written with replacement characters rather than failing.
std::string save_text(const Json& snapshot);

// The file's text for the game as it stands: the same as the text of `runtime_snapshot`, made
// without copying the rooms' states (the game is unchanged afterwards).
std::string save_text(world::Game& game);

}  // namespace korven::save
