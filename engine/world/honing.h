#pragma once

#include "engine/world/game.h"

namespace korven::world {

// A honing or an enchantment belongs to the player and names a weapon; once the player neither
// holds, wears nor carries that weapon in the bag (open or closed), it ends. Honing is checked
// after every road by which a weapon leaves the player; an enchantment only when STATUS is shown.
void clear_stale_honing(Game& game);
void clear_stale_enchantment(Game& game);

}  // namespace korven::world
