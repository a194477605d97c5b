#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "engine/content/content_loader.h"
#include "engine/content/content_tables.h"
#include "engine/content/errors.h"

namespace korven::tools {

// Runs `use` on the tables of the folder, loaded and checked exactly as the game's start-up does
// them (and, given `positions`, with where each key stands). A folder that does not load prints
// the fault's message and gives the status 1.
template <class Use>
int with_content(const std::string& dir, Use&& use, content::JsonPositions* positions = nullptr) {
    try {
        return use(positions != nullptr ? content::start_up(dir, *positions)
                                        : content::start_up(dir));
    } catch (const content::ContentLoadError& e) {
        std::printf("%s\n", e.what());
    } catch (const content::ContentValidationError& e) {
        std::printf("%s\n", e.what());
    }
    return 1;
}

}  // namespace korven::tools
