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

// Writes all of `bytes` to the open file `fd`; `path` names it in a failure.
Status write_all(int fd, std::span<const std::byte> bytes, const std::filesystem::path& path);

// Creates `folder` and any missing parents with `mode`; an existing folder is fine.
Status make_folders(const std::filesystem::path& folder, mode_t mode);

// The whole content of a regular file, or nothing when it cannot be read.
std::optional<std::vector<std::byte>> read_whole_file(const std::filesystem::path& path);

// Writes `bytes` to a new file created with `mode`, replacing what was there.
Status write_file(const std::filesystem::path& path, std::span<const std::byte> bytes, mode_t mode);

// Writes `bytes` so that `path` holds either its old content or all of the new one, even if
// the process or the machine stops half-way: a temporary file beside it, flushed to disk,
// then renamed over it, and the folder flushed so the rename itself lasts.
Status write_file_durably(const std::filesystem::path& path, std::span<const std::byte> bytes,
                          mode_t mode);

}  // namespace korven::launcher
