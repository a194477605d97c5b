#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/content/json.h"
#include "engine/parser/command.h"
#include "engine/world/command_result.h"
#include "engine/world/game.h"

namespace korven::combat {

// A text list of the room's finale; anything but a list reads as no lines.
std::vector<std::string> finale_lines(const Json& finale, std::string_view key);

// Moves the current room's finale on after a boss died: the offer, the ascension to the final
// boss, or the victory. No lines when the room has no finale or the boss changes nothing.
std::vector<std::string> advance_finale_after_boss(world::Game& game, std::string_view enemy_id);

// The room's fighters become this one boss, met afresh: its encounter lines and a new initiative.
std::vector<std::string> spawn_finale_boss(world::Game& game, std::string_view enemy_id);

// Whether the current room's finale waits for YES or NO; every command then goes to the choice.
bool finale_choice_pending(world::Game& game);

// The answer to the finale's offer. Anything but YES or NO repeats the question and takes no time.
world::CommandResult resolve_finale_choice(world::Game& game, const parser::Command& command);

}  // namespace korven::combat
