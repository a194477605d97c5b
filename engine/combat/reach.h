#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/world/combatants.h"
#include "engine/world/game.h"

namespace korven::combat {

// The band an enemy stands in: its stored range in upper case; anything but CLOSE, MID or FAR
// (or nothing) counts as CLOSE.
std::string enemy_range(const world::Combatant& combatant);

// The bands a strike with the item reaches, nearest first. A fist (no item) reaches CLOSE only;
// a flail or spear (by family, or by id when the item has no family) reaches CLOSE and MID.
// No strike reaches FAR.
std::vector<std::string_view> weapon_range(const world::Game& game,
                                           const std::optional<std::string>& item);

bool weapon_reaches(const world::Game& game, const std::optional<std::string>& item,
                    std::string_view band);

}  // namespace korven::combat
