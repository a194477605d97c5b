/*
 * Checks check_payload on an archive and its digest. It refuses empty bytes, bytes that do not
 * open as a zip archive, and a digest that is not 64 lowercase hexadecimal characters, each with
 * its own message. The same digest is accepted with two different archives, so only the digest's
 * form is judged here.
 */
#include "launcher/payload.h"

#include <gtest/gtest.h>

#include <string>

#include "zip_builder.h"

namespace korven::launcher {
namespace {

const std::string DIGEST = "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08";

TEST(PayloadTest, ArchiveWithItsDigestIsAccepted) {
    auto archive = testing::build_zip({testing::file_entry("a.txt", "a")});
    EXPECT_TRUE(check_payload({archive, DIGEST}).ok());
    // An archive without entries is only its end record.
    std::string empty_archive("PK\x05\x06", 4);
    empty_archive.append(18, '\0');
    EXPECT_TRUE(check_payload({std::as_bytes(std::span(empty_archive)), DIGEST}).ok());
}

TEST(PayloadTest, WhatTheBuildCannotHaveEmbeddedIsRefused) {
    auto archive = testing::build_zip({testing::file_entry("a.txt", "a")});
    std::string not_zip = "MZ not an archive";
    // The payload holds a view of its digest: the shortened one must outlive the cases.
    const std::string short_digest = DIGEST.substr(1);
    // The uppercase copy fails like the empty and 63-character digests, so letters must be
    // lowercase.
    struct Case {
        Payload payload;
        std::string message;
    } cases[] = {
        {{{}, DIGEST}, "the executable carries no payload"},
        {{std::as_bytes(std::span(not_zip)), DIGEST}, "the embedded payload is not a zip archive"},
        {{archive, ""}, "the embedded payload has no valid digest"},
        {{archive, short_digest}, "the embedded payload has no valid digest"},
        {{archive, "9F86D081884C7D659A2FEAA0C55AD015A3BF4F1B2B0B822CD15D6C15B0F00A08"},
         "the embedded payload has no valid digest"},
    };
    for (const Case& c : cases) {
        Status status = check_payload(c.payload);
        EXPECT_FALSE(status.ok()) << c.message;
        EXPECT_EQ(status.message(), c.message);
    }
}

}  // namespace
}  // namespace korven::launcher
