#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "launcher/status.h"

namespace korven::launcher {

// The archive the executable carries, with its SHA-256 digest as 64 lower-case hexadecimal
// characters. The digest is computed over exactly the archive's bytes when the build writes the
// archive and travels beside it, so a start that finds the install folder current compares two
// short texts and never reads the archive.
struct Payload {
    std::span<const std::byte> archive;
    std::string_view digest;
};

// Whether `payload` is what the build embeds: a non-empty zip archive and a well-formed digest.
// A failure here means the executable was built or copied wrongly.
Status check_payload(const Payload& payload);

// The payload linked into the executable. Defined by the executable alone, so the launcher's
// pieces can be tested without one.
Payload embedded_payload();

}  // namespace korven::launcher
