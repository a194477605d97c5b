#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "launcher/status.h"

namespace korven::launcher {

// "{operation} {path}: {reason}" for the current errno, the way the launcher words every
// failure of a file operation.
Status errno_failure(std::string_view operation, const std::filesystem::path& path);

// Creates `folder` and any missing parents with `mode`; an existing folder is fine.
Status make_folders(const std::filesystem::path& folder, mode_t mode);

// The whole content of a regular file, or nothing when it cannot be read.
std::optional<std::vector<std::byte>> read_whole_file(const std::filesystem::path& path);

}  // namespace korven::launcher
