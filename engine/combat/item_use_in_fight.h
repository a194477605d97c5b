#pragma once

#include <string_view>

#include "engine/world/game.h"

namespace korven::combat {

// What item use needs to know of, and do to, the fight in the player's room. The turn that a
// time-taking use costs in a fight is settled by the dispatcher, not here.

// A fight is under way: the current room has a combat state with living enemies.
bool fight_under_way(world::Game& game);

// The player slips away by the retreat rope: the room's fight ends, its enemies stay as they
// are (hurt ones stay hurt) and no enemy turn follows.
void end_fight_by_retreat(world::Game& game);

// A lasting condition an item cures (BLEED by the bandage, POISON by the antidote) is gone.
// Whether the player has it is `has_player_status` (player_status.h).
void cure_player_status(world::Game& game, std::string_view status);

}  // namespace korven::combat
