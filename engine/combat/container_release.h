#pragma once

#include <string>
#include <vector>

#include "engine/world/game.h"

namespace korven::combat {

// Enemies a container held come out into the player's room, with their loot: their ids join the
// room's enemy list, each drop follows its enemy (its index shifted past the room's earlier
// enemies), and the container's lists are emptied so they come out once. The room's fighters
// are rebuilt to take the newcomers in; fighters already there keep their wounds and deaths.
// Answers the released ids in order, none when the container held no enemy.
std::vector<std::string> release_container_enemies(world::Game& game, world::Container& container);

// The opening of the fight that released enemies bring: initiative at once unless a fight is
// already under way in the room.
std::vector<std::string> start_fight_after_release(world::Game& game);

}  // namespace korven::combat
