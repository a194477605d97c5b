#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/world/command_result.h"
#include "engine/world/game.h"
#include "engine/world/hands.h"

namespace korven::objects {

using world::CommandResult;
using world::Game;
using world::Hand;

// The plain whetstone that SHARPEN uses when none is named.
inline constexpr std::string_view kWhetstone = "WHETSTONE";

// Every whetstone the item files define: ids beginning "WHETSTONE" that have damage_min.
std::vector<std::string> whetstone_ids(const Game& game);

// A whetstone as the player may name it: its id, or its id without the parentheses
// (WHETSTONE FIRE).
std::string whetstone_spoken_name(std::string_view id);

// The ids the player may hone: sharpenable ids in the bag (open or closed) or in a hand.
std::vector<std::string> sharpenable_weapon_names(const Game& game);

// SHARPEN / WHET {weapon}: five honed hits on a possessed sharpenable weapon. The whetstone stays.
CommandResult sharpen_weapon(Game& game, std::string_view weapon,
                             std::string_view whetstone = kWhetstone);

// ENCHANT {weapon} WITH {element}: five hits of the element on a possessed striking weapon, from
// the possessed whetstone of that element. An empty element asks which one.
CommandResult enchant_weapon(Game& game, std::string_view weapon, std::string_view element);

// USE {whetstone} ON {hand}: the whetstone's element (CONFUSE for the plain one) for the next
// five blows of that empty hand. Allowed in a fight.
CommandResult socket_whetstone(Game& game, const std::string& whetstone, Hand hand);

}  // namespace korven::objects
