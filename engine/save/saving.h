#pragma once

#include "engine/world/command_result.h"
#include "engine/world/game.h"

namespace korven::save {

using world::CommandResult;
using world::Game;

inline constexpr const char* kNoSavedProgress = "NO SAVED PROGRESS WAS FOUND.";
inline constexpr const char* kUnreadableSave = "THE SAVED PROGRESS COULD NOT BE READ.";
inline constexpr const char* kRestored = "YOUR PROGRESS HAS BEEN RESTORED.";
inline constexpr const char* kKneel =
    "YOU KNEEL AT THE ALTAR, CLEANSING YOUR FACE IN THE FOUNTAIN'S BLESSED WATERS.";
inline constexpr const char* kAwakenAtAltar =
    "THE PLACE OF YOUR SAVE IS NO MORE: YOU AWAKEN AT YOUR LAST ALTAR.";
inline constexpr const char* kAwakenAtStart =
    "THE PLACE OF YOUR SAVE IS NO MORE: YOU AWAKEN AT THE START OF YOUR JOURNEY.";

// SAVE at an altar outside a fight: the hero is healed and cleansed, the altar becomes the
// retreat point, and the game is written to the save file. A write that fails is reported and
// the old save stays; the altar's blessing holds all the same. Never spends time.
CommandResult save_game(Game& game);

// What LOAD did: its answer, and whether the saved game now stands in place of the old one.
struct LoadOutcome {
    CommandResult result;
    bool restored = false;
};

// Reads the save file and restores it onto a freshly built game, which replaces this game's
// player and world only when the whole restore worked; a missing or unreadable file changes
// nothing. The injected random source is kept. Never spends time.
LoadOutcome load_saved_game(Game& game);

// LOAD as a verb: the answer alone.
CommandResult load_game(Game& game);

}  // namespace korven::save
