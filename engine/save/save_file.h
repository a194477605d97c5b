#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace korven::save {

// The save lives in the folder `saves` beside the game package, under this one name. The
// launcher carries the same relative place across an unpacking, so neither may change.
inline constexpr std::string_view kSaveFolder = "saves";
inline constexpr std::string_view kSaveFileName = "korven_save.json";

// The game package's folder, given once at start-up (tests give each their own folder).
// Until it is given, the current folder stands in for it.
void set_package_dir(std::filesystem::path dir);
const std::filesystem::path& package_dir();

// The save file's full path. The folder and any missing parents are made on every call; when
// that fails, `folder_error` (when given) receives why and the path is still answered.
std::filesystem::path save_path(std::error_code* folder_error = nullptr);

// Replaces the file with `text` so that no failure leaves it damaged or empty: the text goes
// to a temporary file of this process's own in the same folder (never through a link), is
// flushed to the disk and renamed over the file, and the folder is synced. On failure the old
// file is untouched, the temporary file is gone, and the answer is why. Writing past a file-size
// limit is a failure like a full disk, not the end of the process.
std::error_code write_file_durably(const std::filesystem::path& path, std::string_view text);

// The whole file as bytes, or nothing when it cannot be read; `missing` tells apart a file that
// is not there at all.
struct ReadOutcome {
    std::optional<std::string> bytes;
    bool missing = false;
};
ReadOutcome read_file(const std::filesystem::path& path);

// The system's description of a failure in capitals, as the player is shown it: "PERMISSION
// DENIED", "NO SPACE LEFT ON DEVICE", "FILE TOO LARGE".
std::string failure_reason(const std::error_code& error);

}  // namespace korven::save
