#pragma once

#include <cstddef>
#include <filesystem>
#include <span>
#include <string_view>

#include "launcher/status.h"

namespace korven::launcher {

// The player's save file, relative to the install folder. It lives inside the app tree, which
// every unpacking replaces, so it is carried across.
inline constexpr std::string_view SAVE_FILE = "app/KORVEN/saves/korven_save.json";

// While an unpacking runs, the save waits here, in the install folder but outside the two trees
// an unpacking removes. It outlives a failed or interrupted unpacking and is deleted only once
// the save is back in place.
inline constexpr std::string_view CARRY_FILE = ".carried-save";

// Writes every entry of `archive` under `install_folder`, in the archive's order: folders with
// mode 0755, files with 0666. Entry names that would land outside the install folder stop the
// unpacking with "unsafe embedded path: {name as stored}".
Status unpack_archive(std::span<const std::byte> archive,
                      const std::filesystem::path& install_folder);

// Replaces the install folder's `runtime` and `app` trees with the archive's contents and keeps
// the save file. Nothing else in the install folder is touched apart from the carry file.
//
// The save to keep is the live save when it reads and is not empty, else the save a carry file
// holds from an unpacking that never finished. Before anything is removed it is written to the
// carry file (a failure there stops the unpacking with the save untouched); after unpacking it
// is put back and only then is the carry file deleted. A failed unpacking keeps the carry file
// for the next attempt. The stamp is not written here.
Status extract_payload(std::span<const std::byte> archive,
                       const std::filesystem::path& install_folder);

}  // namespace korven::launcher
