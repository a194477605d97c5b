#include "tests/fuzz/fuzz_support.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

namespace korven::fuzz {

std::uint64_t seed_of(std::span<const std::byte> input) {
    // FNV-1a: every byte moves the seed.
    std::uint64_t seed = 0xcbf29ce484222325ULL;
    for (const std::byte byte : input) {
        seed ^= static_cast<std::uint64_t>(byte);
        seed *= 0x100000001b3ULL;
    }
    return seed;
}

namespace {

// Saving and unpacking sync every file and folder they write, which costs tens of milliseconds
// on a disk and nothing in memory: scratch goes to the shared-memory folder when the system has
// one and no TMPDIR asks for another place.
std::filesystem::path scratch_base() {
    std::error_code ignored;
    if (std::getenv("TMPDIR") == nullptr && std::filesystem::is_directory("/dev/shm", ignored) &&
        ::access("/dev/shm", W_OK) == 0)
        return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

}  // namespace

ScratchFolder::ScratchFolder(std::string_view purpose) {
    std::string pattern = scratch_base() / ("korven-fuzz-" + std::string(purpose) + "-XXXXXX");
    if (::mkdtemp(pattern.data()) == nullptr) fail("cannot make a scratch folder");
    path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void fail(std::string_view what) {
    std::fprintf(stderr, "FUZZ TARGET FAULT: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

}  // namespace korven::fuzz
