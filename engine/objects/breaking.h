#pragma once

#include <string_view>

#include "engine/world/command_result.h"
#include "engine/world/game.h"

namespace korven::objects {

using world::CommandResult;
using world::Game;

// BREAK / SMASH. A barrier of the room first: a breakable one is smashed through for good. Then
// a crate: its contents and its gold spill onto the floor, whatever hid inside comes out, and a
// crate that hid enemies outside a fight starts one on the enemies' turn. A phrase that fits
// several crates asks which one and leaves the question in the room, so a bare number answers
// it. Spends time only when something is smashed.
CommandResult break_target(Game& game, std::string_view phrase);

}  // namespace korven::objects
