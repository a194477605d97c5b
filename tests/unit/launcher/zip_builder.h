#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace korven::launcher::testing {

// One entry of an archive written by a test.
struct ZipEntry {
    enum class Kind { File, UnixFolder, DosFolder };

    std::string name;
    std::string content;
    Kind kind = Kind::File;
};

inline ZipEntry file_entry(std::string name, std::string content) {
    return {std::move(name), std::move(content), ZipEntry::Kind::File};
}

inline ZipEntry folder_entry(std::string name) {
    return {std::move(name), "", ZipEntry::Kind::UnixFolder};
}

enum class ZipCompression { Deflate, Store };

// The bytes of a zip archive holding `entries` in the order given, names stored exactly as
// given (no separator is rewritten), files deflated or stored as they are.
std::vector<std::byte> build_zip(const std::vector<ZipEntry>& entries,
                                 ZipCompression compression = ZipCompression::Deflate);

}  // namespace korven::launcher::testing
