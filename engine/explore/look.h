#pragma once

#include <string_view>

#include "engine/world/barrier_view.h"
#include "engine/world/command_result.h"
#include "engine/world/game.h"

namespace korven::explore {

using world::Barrier;
using world::CommandResult;
using world::Game;

// LOOK. No target: the room view (spends time). Then, in this order: the hero; a barrier of the
// room; a container; a visible item. An ambiguous barrier asks "WHICH BARRIER?", an ambiguous
// container asks the container question, an ambiguous name "BE MORE SPECIFIC.", and anything
// else, vendors and enemies included, "YOU CAN'T SEE THAT."; none of these spends time.
// Phrases are passed as typed (upper case from the parser); empty means none.
CommandResult look(Game& game, std::string_view target);

// LOOK IN: the container question or a refusal without time, else `look_container`.
CommandResult look_in(Game& game, std::string_view target);

// Examining a barrier; never spends time. A door-like barrier's state becomes known to the
// player from here on (the room view, a blocked move and OPEN then name it).
CommandResult look_barrier(Barrier barrier);

// Whether an item is in view: held or worn, in the open bag, lying in the room, or inside an open
// container of the room.
bool item_is_visible(Game& game, std::string_view item);

// An item's description, with its damage, crit and type when it has them. Spends time.
CommandResult look_item(const Game& game, std::string_view item);

}  // namespace korven::explore
