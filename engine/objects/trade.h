#pragma once

#include <string_view>

#include "engine/world/command_result.h"
#include "engine/world/game.h"

namespace korven::objects {

using world::CommandResult;
using world::Game;

// The merchants. Phrases arrive upper case from the parser; an empty phrase means none was
// typed, and then the room's only vendor is meant. Wares never run out and prices never change.

// TALK: the first greeting once, the repeat greeting ever after. Never spends time.
CommandResult talk_to_vendor(Game& game, std::string_view vendor);

// ASK: the same pointer to the help topics from every vendor. Never spends time.
CommandResult ask_vendor(Game& game, std::string_view vendor);

// WARES: the vendor's wares with their prices, and the player's gold. Never spends time.
CommandResult show_wares(Game& game, std::string_view vendor);

// BUY: one unit for its price, into the bag whether it is open or closed. Spends time only
// when the purchase is made.
CommandResult buy_item(Game& game, std::string_view item, std::string_view vendor);

// GIVE: hands an item from the open bag to a vendor for the first exchange that asks for it.
// Spends time only when the exchange is made.
CommandResult give_item(Game& game, std::string_view item, std::string_view vendor);

}  // namespace korven::objects
