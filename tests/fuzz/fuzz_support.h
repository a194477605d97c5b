#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

// What the fuzz targets share. Each target defines LLVMFuzzerTestOneInput; the fuzz build links
// it with libFuzzer, the ordinary build with a small main that replays files, so a crash kept
// as a regression input is replayed by the test suite on every build.

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace korven::fuzz {

// A seed for the game's random source taken from the input's bytes, so an input that crashes
// the game crashes it again with the same draws.
std::uint64_t seed_of(std::span<const std::byte> input);

inline std::string_view as_text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A fresh folder under the system's temporary folder, removed with everything in it when the
// process ends.
class ScratchFolder {
  public:
    explicit ScratchFolder(std::string_view purpose);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// Stops the process the way a sanitizer report does: the fuzzer keeps the input, the replay
// test fails. For a broken rule that is no memory fault (an unexpected exception, a write
// outside the sandbox).
[[noreturn]] void fail(std::string_view what);

}  // namespace korven::fuzz
