#pragma once

#include <string>
#include <vector>

#include "engine/content/block_mode.h"

namespace korven::world {

// One ordered phase of output. Dialogue and typewriter blocks are paced by the player.
struct PresentationBlock {
    content::BlockMode mode = content::BlockMode::Instant;
    std::vector<std::string> lines;
};

// What every action returns; only the session prints it.
struct CommandResult {
    std::vector<std::string> lines;
    bool consumed_time = true;
    std::vector<PresentationBlock> presentation;
};

}  // namespace korven::world
