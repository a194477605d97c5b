#pragma once

#include <string_view>

#include "engine/world/command_result.h"
#include "engine/world/game.h"

namespace korven::objects {

using world::CommandResult;
using world::Game;

// Phrases arrive upper case from the parser; an empty phrase is a phrase not given.

// TAKE {target} [FROM {source}]: one unit into the bag (a floor GOLD COIN stack into gold).
CommandResult take_item(Game& game, std::string_view target, std::string_view source);
// One unit out of the named container into the bag.
CommandResult take_from(Game& game, std::string_view target, std::string_view source);
// One unit from the floor, else from the first open container of the room that holds it.
CommandResult take_visible(Game& game, std::string_view target);

// PUT {target} IN {container}: one unit out of the open bag (into the bag itself it is a TAKE).
CommandResult put_item(Game& game, std::string_view target, std::string_view container);

// DROP {target}: one unit from a hand, a worn place or the open bag onto the floor.
CommandResult drop_item(Game& game, std::string_view target);

}  // namespace korven::objects
