#pragma once

#include "engine/world/command_result.h"
#include "engine/world/game.h"

namespace korven::save {

using world::CommandResult;
using world::Game;

inline constexpr const char* kNoSavedProgress = "NO SAVED PROGRESS WAS FOUND.";

// Restores the saved game onto this game. Saved games are not written yet, so there is never
// progress to find.
CommandResult load_game(Game& game);

}  // namespace korven::save
