/*
 * Reads, compares and writes the install folder's version stamp. write_stamp stores the digest
 * plus a line feed through a durable replacement file, and read_stamp trims surrounding whitespace
 * so that stamp_is_current compares equal to the bare digest it was given.
 */
#include "launcher/stamp.h"

#include <span>

#include "launcher/files.h"
#include "platform/replacement_file.h"

namespace korven::launcher {

namespace fs = std::filesystem;

std::string read_stamp(const fs::path& install_folder) {
    auto bytes = read_whole_file(install_folder / STAMP_FILE);
    if (!bytes) return {};
    std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    constexpr std::string_view WHITE_SPACE = " \t\r\n";
    auto first = text.find_first_not_of(WHITE_SPACE);
    // A file holding only whitespace reads as empty, the same as an unreadable one.
    if (first == std::string_view::npos) return {};
    // For "ab\n", first is 0 and last is 1, so the substring has length 2: "ab".
    auto last = text.find_last_not_of(WHITE_SPACE);
    return std::string(text.substr(first, last - first + 1));
}

bool stamp_is_current(const fs::path& install_folder, std::string_view digest) {
    return read_stamp(install_folder) == digest;
}

Status write_stamp(const fs::path& install_folder, std::string_view digest) {
    std::string line(digest);
    line += '\n';
    // Moved into place whole, so a game reading it without the lock never sees half of it.
    if (auto error = platform::write_file_durably(install_folder / STAMP_FILE,
                                                  std::as_bytes(std::span(line)), 0644,
                                                  platform::OtherWriters::Excluded))
        return Status::failure(error.message());
    return Status::success();
}

}  // namespace korven::launcher
