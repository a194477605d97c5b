#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/world/game.h"

namespace korven::world {

// The one item that lights dark rooms, takes oil and sets things alight.
inline constexpr std::string_view kTorch = "TORCH";

// Whether the torch lights this dark room now: the room is dark, the torch burns with dark-room
// uses left, and it is held in a hand.
bool torch_lights_room(const Game& game, const Room& room);

// Records that the current flame has revealed this dark room. A flame pays once per room, so
// the first reveal spends one use; the reveal that spends the last use puts the torch out and
// answers "THE TORCH GOES OUT.".
std::optional<std::string> mark_dark_room_revealed_by_torch(Game& game, Room& room);

}  // namespace korven::world
