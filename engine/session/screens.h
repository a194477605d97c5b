#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/world/command_result.h"
#include "engine/world/game.h"

namespace korven::session {

// The three fixed screens. Each is a list of lines; none of them takes time, in or out of a
// fight.

// What the hands hold and, when the bag is open, the bag's stacks in the bag's order.
std::vector<std::string> inventory_lines(const world::Game& game);

// Name, HP, gold, effective ATK/DEF/SPD, equipment, and an active honing or enchantment. First
// ends a honing or enchantment whose weapon the player no longer possesses, so the screen never
// shows one.
std::vector<std::string> status_lines(world::Game& game);

// The command overview (no topic), the advanced list (HELP HELP), one of the six help topics,
// or the unknown-topic answer. `topic` is the text after HELP as the parser gives it.
std::vector<std::string> help_lines(const std::optional<std::string>& topic);

// The actions the dispatcher routes "inventory", "status" and "help" to.
world::CommandResult show_inventory(world::Game& game);
world::CommandResult show_status(world::Game& game);
world::CommandResult show_help(world::Game& game, const std::optional<std::string>& topic);

}  // namespace korven::session
