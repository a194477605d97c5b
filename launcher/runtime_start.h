#pragma once

#include <filesystem>
#include <string_view>

namespace korven::launcher {

// The engine library inside the runtime folder.
inline constexpr std::string_view RUNTIME_LIBRARY = "libkorven.so";

// Loads the engine library from `runtime_folder` by its full path and hands it the game: set
// the runtime folder, set the app folder, initialise, run main, print the error report when
// main returned non-zero, finalise. Returns the process's exit status: 0 once the game has
// ended, whether normally or with a reported error; 1 when the library cannot be loaded or
// lacks an entry point, which is reported on standard error with the loader's reason.
int start_runtime(const std::filesystem::path& runtime_folder,
                  const std::filesystem::path& app_folder);

}  // namespace korven::launcher
