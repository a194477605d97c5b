#pragma once

#include <string>
#include <vector>

#include "engine/world/game.h"

namespace korven::combat {

// Enemies a container held come out into the player's room, with their loot: their ids join the
// room's enemy list, each drop follows its enemy (its index shifted past the room's earlier
// enemies), and the container's lists are emptied so they come out once. When the room's
// fighters already exist, every record stays as it is (the slain stay slain with their loot
// rolled, the hurt stay hurt, pursuers who followed the player in stay) and the newcomers are
// appended with their drops; labels are then renumbered across the room. Answers the released
// ids in order, none when the container held no enemy. The fight's opening is the caller's:
// `start_combat_if_needed`.
std::vector<std::string> release_container_enemies(world::Game& game, world::Container& container);

}  // namespace korven::combat
