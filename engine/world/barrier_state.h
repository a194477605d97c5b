#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/content/json.h"

namespace korven::world {

// OVERGROWTH, WALL and ROCKY WALL can only be destroyed, never opened or unlocked.
bool is_permanent_obstruction(const Json& barrier);

// The given state, or else the barrier's own (default "CLOSED"), upper-cased; a permanent
// obstruction is only ever "BROKEN" or "INTACT", so older door-like states become "INTACT".
std::string normalize_barrier_state(const Json& barrier,
                                    std::optional<std::string_view> state = std::nullopt);

}  // namespace korven::world
