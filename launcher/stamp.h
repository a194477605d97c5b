#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "launcher/status.h"

namespace korven::launcher {

// The version stamp in the install folder: the digest of the archive unpacked last. It is
// written only after every entry was unpacked, so a missing or stale stamp means the folder
// must be unpacked again.
inline constexpr std::string_view STAMP_FILE = ".bundle-version";

// The stamp's content without surrounding spaces, tabs, carriage returns and line feeds; empty
// when it cannot be read.
std::string read_stamp(const std::filesystem::path& install_folder);

// Whether the install folder holds an unpacked copy of the archive with `digest`. The
// comparison is exact, so a stamp in upper case is stale.
bool stamp_is_current(const std::filesystem::path& install_folder, std::string_view digest);

// Replaces the stamp with `digest` and one line feed, through a new file moved over the old one,
// so a game that reads it without the lock sees the old stamp or the new one. Only the holder
// of the install folder's lock writes it.
Status write_stamp(const std::filesystem::path& install_folder, std::string_view digest);

}  // namespace korven::launcher
