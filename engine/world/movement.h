#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/world/barrier_view.h"
#include "engine/world/command_result.h"
#include "engine/world/game.h"

namespace korven::world {

// The one line a blocked route answers. Walking into a barrier never reveals its state: only
// once the player knows it (by examining or changing it) does a door answer "THE {name} IS
// {state}."; otherwise, and always for walls and overgrowth, "YOU CANNOT PASS THE {name}.".
std::string barrier_passage_denial(const Barrier& barrier);

// The exit a typed route word selects: an exact exit key, else the one exit whose key or passage
// words equal the phrase or, with at least three characters, begin with it. Stairs are never
// selected this way.
std::optional<std::string> resolve_passage_direction(const Room& room, std::string_view phrase);

// Movement through an exit (and, for up and down without such an exit, the room's stairs). The
// player moves only on success; the first line says what happened ("YOU GO NE.", a denial).
std::vector<std::string> move(Game& game, std::string_view direction);
// The stair up, through its barrier and key; "YOU ASCEND." and the new room's name.
std::vector<std::string> ascend(Game& game);
// The stair down, likewise; "YOU DESCEND." and the new room's name.
std::vector<std::string> descend(Game& game);

// Starts a fight in the player's room when one is due and answers its lines; those lines begin
// with exactly the room's encounter phases (`battle_intro_lines`). Supplied by the combat layer.
using StartCombat = std::vector<std::string> (*)(Game&);

// The answer to a movement command. A refusal is its lines alone. A move shows the action line
// and the new room's view at once, then the enemies' encounter phases as their own blocks, then
// the start of the fight (initiative and what follows) as a last block. Always spends time.
CommandResult movement_result(Game& game, std::vector<std::string> movement_lines,
                              StartCombat start_combat = nullptr);

}  // namespace korven::world
