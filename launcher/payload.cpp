/*
 * Checks that the embedded payload looks like what the build produces before anything is installed
 * from it, and names the first thing that is wrong.
 */
#include "launcher/payload.h"

#include <algorithm>
#include <array>

namespace korven::launcher {

namespace {

bool is_zip_archive(std::span<const std::byte> archive) {
    // A local file header, or the end record of an archive without entries.
    constexpr std::array<std::byte, 4> FILE_RECORD{std::byte{'P'}, std::byte{'K'}, std::byte{3},
                                                   std::byte{4}};
    constexpr std::array<std::byte, 4> END_RECORD{std::byte{'P'}, std::byte{'K'}, std::byte{5},
                                                  std::byte{6}};
    auto starts_with = [&](const std::array<std::byte, 4>& record) {
        // Only the first four bytes are compared, so an archive shorter than four bytes matches
        // neither record.
        return archive.size() >= record.size() &&
               std::equal(record.begin(), record.end(), archive.begin());
    };
    return starts_with(FILE_RECORD) || starts_with(END_RECORD);
}

bool is_sha256_hex(std::string_view digest) {
    // Upper-case hex digits are refused, as is any length other than 64.
    return digest.size() == 64 && std::all_of(digest.begin(), digest.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

}  // namespace

Status check_payload(const Payload& payload) {
    // An empty archive gets its own message, ahead of the signature check.
    if (payload.archive.empty()) return Status::failure("the executable carries no payload");
    if (!is_zip_archive(payload.archive)) {
        return Status::failure("the embedded payload is not a zip archive");
    }
    if (!is_sha256_hex(payload.digest)) {
        return Status::failure("the embedded payload has no valid digest");
    }
    return Status::success();
}

}  // namespace korven::launcher
