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

}  // namespace korven::save
