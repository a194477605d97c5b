#pragma once

#include <optional>
#include <string_view>

#include "engine/world/command_result.h"
#include "engine/world/game.h"
#include "engine/world/hands.h"

namespace korven::objects {

using world::CommandResult;
using world::Game;

// USE {item}: an item of the open bag by its effect — cure, retreat rope, escape rope, healing,
// or a plain use that keeps the item. A whetstone answers with the ways to use it.
CommandResult use_item(Game& game, std::string_view item);

// USE {tool} ON {target}: the disarm pin on a chest, or a whetstone on a hand (a socket) or on
// a weapon (SHARPEN for the plain stone, ENCHANT for an elemental one).
CommandResult use_item_on(Game& game, std::string_view tool, std::string_view target);

// SOCKET {whetstone or element} INTO {hand}: what USE {whetstone} ON {hand} does; an element
// names its own whetstone. Without a stone or a hand it asks for the missing one.
CommandResult socket_into_hand(Game& game, std::string_view stone, std::optional<world::Hand> hand);

}  // namespace korven::objects
