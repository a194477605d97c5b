#pragma once

#include <string>
#include <vector>

#include "engine/parser/command.h"
#include "engine/presentation/console.h"
#include "engine/world/command_result.h"
#include "engine/world/game.h"

namespace korven::session {

using parser::Command;
using presentation::Console;
using world::CommandResult;
using world::Game;

std::vector<std::string> menu_lines();

// Replaces the game with a clean one built from the same content and answers the start room.
// An injected random source is kept.
CommandResult start_new_game(Game& game);

// The only resolver while the game is not being played: START, LOAD and QUIT act.
CommandResult resolve_menu_command(Game& game, const Command& command);

// Shows one result: instant lines through the renderer, paced lines and blocks through the
// dialogue presenter.
void print_result(Game& game, Console& console, const CommandResult& result);

// The title, the menu, then one command at a time until the game stops running or the input
// ends.
void run(Game& game, Console& console);

}  // namespace korven::session
