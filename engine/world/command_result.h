#pragma once

#include <string>
#include <vector>

namespace korven::world {

// One ordered phase of output. "dialogue" and "typewriter" are paced by the player.
struct PresentationBlock {
    std::string mode = "instant";
    std::vector<std::string> lines;
};

// What every action returns; only the session prints it.
struct CommandResult {
    std::vector<std::string> lines;
    bool consumed_time = true;
    std::vector<PresentationBlock> presentation;
};

}  // namespace korven::world
