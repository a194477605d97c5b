#pragma once

#include <string>
#include <vector>

#include "engine/presentation/console.h"

namespace korven::presentation {

enum class DialogueSkip { Allowed, NotAllowed };

// Shows authored dialogue one line at a time: each line rendered like print_colored, then an
// empty line, then a wait for ENTER. ESC skips the remaining lines when skipping is allowed;
// Ctrl+C throws Interrupted; other keys are ignored. When input or output is not a terminal
// every line is shown at once and nothing is read. The end of input while waiting counts as
// ENTER, so a closed input never hangs the game. Returns true when the player skipped.
bool dialogue_lines(Console& console, const std::vector<std::string>& lines, DialogueSkip skip);

}  // namespace korven::presentation
