#pragma once

#include <optional>
#include <string>

#include "engine/world/game.h"

namespace korven::testing {

// Writes the game as its save file's text, reads that text back into a new game built from the
// same content, and compares what the two would save. Answers where they first differ, or
// nothing when the save gives back the same game.
std::optional<std::string> save_round_trip_difference(const world::Game& game);

}  // namespace korven::testing
