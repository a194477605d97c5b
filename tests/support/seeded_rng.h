#pragma once

#include "engine/world/seeded_rng.h"

namespace korven::testing {

// The repeatable source lives with the game's random source, where the content tool can use it.
using SeededRng = world::SeededRng;

}  // namespace korven::testing
