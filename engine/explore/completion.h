#pragma once

#include <string>
#include <vector>

#include "engine/presentation/console.h"
#include "engine/world/game.h"

namespace korven::explore {

// The phrases Tab may complete at the prompt: the parser's verbs and fixed phrases to open a
// line; its directions and the names the player can see now — what the room view shows (loose
// items, the contents of open containers, containers, vendors, living enemies, routes and what
// guards them) and what the player holds (the bag, the open bag's contents, equipped items).
// Nothing the room view would not show: a closed container's contents, a dark room's things and an
// enemy not yet met stay unnamed. Outside play only the menu's commands. Reads the game only.
presentation::CompletionPhrases completion_candidates(world::Game& game);

}  // namespace korven::explore
