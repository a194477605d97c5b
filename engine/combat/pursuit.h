#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/world/command_result.h"
#include "engine/world/game.h"

namespace korven::combat {

// One movement step (a move through a direction, a stair up or down).
using MoveStep = world::CommandResult (*)(world::Game&, const std::string&);
// The route a typed direction takes out of a room (an exit key), when it selects one.
using RouteOf = std::optional<std::string> (*)(const world::Room&, std::string_view);

// Runs one movement step. When the player changed rooms and left enemies that track the player
// behind, the fight in the room left ends and the new room remembers where they are and the
// barrier of the route taken, so they arrive with the player's next command. `route` names the
// route the direction takes (else the direction as typed names it).
world::CommandResult move_with_enemy_pursuit(world::Game& game, const std::string& direction,
                                             MoveStep step, RouteOf route = nullptr);

// The trackers left behind arrive, unless the barrier of the route is now closed or locked,
// which cuts them off. Arriving pursuers join the room's fight, or start one.
std::vector<std::string> resolve_pending_pursuit(world::Game& game);

}  // namespace korven::combat
