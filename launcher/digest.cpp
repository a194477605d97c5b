/*
 * Computes a SHA-256 digest through OpenSSL and spells it in lower-case hexadecimal.
 */
#include "launcher/digest.h"

#include <openssl/evp.h>

#include <array>
#include <stdexcept>

namespace korven::launcher {

std::string sha256_hex(std::span<const std::byte> bytes) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha256(), nullptr) !=
        1) {
        throw std::runtime_error("SHA-256 is not available");
    }
    static constexpr char HEX_DIGITS[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(2 * length);
    for (unsigned int i = 0; i < length; ++i) {
        // A byte 0xa5 gives "a5": the high nibble indexes the table first, then the low one, and
        // SHA-256's 32 bytes give 64 characters.
        hex += HEX_DIGITS[digest[i] >> 4];
        hex += HEX_DIGITS[digest[i] & 0x0f];
    }
    return hex;
}

}  // namespace korven::launcher
