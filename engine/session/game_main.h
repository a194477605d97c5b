#pragma once

#include <filesystem>

namespace korven::session {

// The game's entry routine: content start-up from `package_dir`/content, then the session on
// the process's standard input and output. Returns 0 when the game ends. Content faults
// (content::ContentLoadError, content::ContentValidationError) are not caught here: the caller
// reports them.
int game_main(const std::filesystem::path& package_dir);

}  // namespace korven::session
