#pragma once

#include <cstddef>
#include <span>
#include <string>

namespace korven::launcher {

// SHA-256 of `bytes` as 64 lower-case hexadecimal characters, high nibble first.
std::string sha256_hex(std::span<const std::byte> bytes);

}  // namespace korven::launcher
