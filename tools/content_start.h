#pragma once

#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "engine/content/content_loader.h"
#include "engine/content/content_tables.h"
#include "engine/content/errors.h"

namespace korven::tools {

// Runs `use` on the tables of the folder, loaded and checked exactly as the game's start-up does
// them (and, given `positions`, with where each key stands). A folder that does not load prints
// the fault's message and gives `fault_status`.
template <class Use>
int with_content(const std::string& dir, Use&& use, int fault_status = 1,
                 content::JsonPositions* positions = nullptr) {
    try {
        return use(positions != nullptr ? content::start_up(dir, *positions)
                                        : content::start_up(dir));
    } catch (const content::ContentLoadError& e) {
        std::printf("%s\n", e.what());
    } catch (const content::ContentValidationError& e) {
        std::printf("%s\n", e.what());
    } catch (const std::exception& e) {
        // A folder the file system refuses (permissions, a file where a folder should be).
        std::printf("CANNOT READ CONTENT: %s\n", e.what());
    }
    return fault_status;
}

}  // namespace korven::tools
