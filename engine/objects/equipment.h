#pragma once

#include <optional>
#include <string_view>

#include "engine/world/command_result.h"
#include "engine/world/game.h"
#include "engine/world/hands.h"

namespace korven::objects {

using world::CommandResult;
using world::Game;
using world::Hand;

// EQUIP {item} [LEFT|RIGHT]: an item from the open bag into a hand or a worn place. What it
// pushes out goes into the bag, and a change the bag could not take is refused before anything
// moves. An empty phrase names nothing.
CommandResult equip_item(Game& game, std::string_view item, std::optional<Hand> hand = {});

// UNEQUIP [{item}] [LEFT|RIGHT]: an equipped item back into the open bag; it never drops.
CommandResult unequip_item(Game& game, std::string_view item, std::optional<Hand> hand = {});

// SWAP HANDS: the two hands exchange what they hold; the bag plays no part.
CommandResult swap_hands(Game& game);

}  // namespace korven::objects
