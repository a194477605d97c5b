#pragma once

#include <filesystem>
#include <functional>

namespace korven::launcher {

// Reads one environment variable; nullptr when it is not set.
using EnvironmentLookup = std::function<const char*(const char*)>;

// The process's own environment.
EnvironmentLookup process_environment();

// The per-user folder the game is installed under: LOCALAPPDATA when set and not empty, else
// XDG_DATA_HOME when absolute, else $HOME/.local/share, else the temporary folder. The
// temporary folder comes last because it is often wiped at boot and the save file lives in the
// install folder.
std::filesystem::path base_folder(const EnvironmentLookup& environment);

// The install folder: KORVEN under the base folder.
std::filesystem::path install_folder(const EnvironmentLookup& environment);

}  // namespace korven::launcher
