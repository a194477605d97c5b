/*
 * Checks the stamp file that records which archive digest an install folder holds.
 * stamp_is_current reads the file, trims white space around it and compares the rest exactly, case
 * included, with the digest. read_stamp gives an empty string when the file cannot be read.
 * write_stamp replaces any earlier content with the digest and one line feed, moving it into place
 * by rename.
 */
#include "launcher/stamp.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "test_folder.h"

namespace korven::launcher {
namespace {

using testing::TestFolder;

const std::string DIGEST = "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08";

struct StampCase {
    std::string description;
    std::optional<std::string> stamp;  // nothing: no stamp file
    bool current;
};

class StampTest : public ::testing::TestWithParam<StampCase> {};

TEST_P(StampTest, DecidesWhetherToUnpack) {
    const StampCase& stamp = GetParam();
    TestFolder install;
    if (stamp.stamp) testing::write_text(install.path() / STAMP_FILE, *stamp.stamp);
    EXPECT_EQ(stamp_is_current(install.path(), DIGEST), stamp.current) << stamp.description;
}

// The cast to unsigned char keeps std::toupper defined for bytes above 127.
std::string upper(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Trimming covers spaces, tabs and several line ends on both sides, but the rest must equal the
// digest whole: a 63-character prefix and the digest twice both fail.
INSTANTIATE_TEST_SUITE_P(
    Stamps, StampTest,
    ::testing::Values(StampCase{"as written", DIGEST + "\n", true},
                      StampCase{"without a line end", DIGEST, true},
                      StampCase{"Windows line end", DIGEST + "\r\n", true},
                      StampCase{"padded", " \t " + DIGEST + " \r\n\n", true},
                      StampCase{"missing", std::nullopt, false}, StampCase{"empty", "", false},
                      StampCase{"only white space", " \n", false},
                      StampCase{"upper case", upper(DIGEST) + "\n", false},
                      StampCase{"another archive", std::string(64, '0') + "\n", false},
                      StampCase{"a prefix of the digest", DIGEST.substr(0, 63), false},
                      StampCase{"the digest twice", DIGEST + DIGEST, false}));

TEST(StampTest, UnreadableStampCountsAsEmpty) {
    TestFolder install;
    // A folder at the stamp's name cannot be read as a file, so read_stamp yields an empty string.
    std::filesystem::create_directory(install.path() / STAMP_FILE);
    EXPECT_EQ(read_stamp(install.path()), "");
    EXPECT_FALSE(stamp_is_current(install.path(), DIGEST));
}

TEST(StampTest, WritesTheDigestAndOneLineFeedOverAnyEarlierContent) {
    TestFolder install;
    // 200 bytes of old content make sure a shorter stamp leaves no tail behind.
    testing::write_text(install.path() / STAMP_FILE, std::string(200, 'x'));
    ASSERT_TRUE(write_stamp(install.path(), DIGEST).ok());
    EXPECT_EQ(testing::read_text(install.path() / STAMP_FILE), DIGEST + "\n");
    EXPECT_TRUE(stamp_is_current(install.path(), DIGEST));
}

TEST(StampTest, NewStampIsCreatedWithMode0644) {
    TestFolder install;
    ASSERT_TRUE(write_stamp(install.path(), DIGEST).ok());
    // 65 bytes: the 64 digest characters and the line feed.
    EXPECT_EQ(testing::read_text(install.path() / STAMP_FILE).size(), 65u);
    // With a umask of 022 this is 0644; with 077 it is 0600.
    EXPECT_EQ(testing::permission_bits(install.path() / STAMP_FILE), testing::after_umask(0644));
}

TEST(StampTest, WriteFailureNamesTheFile) {
    TestFolder install;
    std::filesystem::create_directory(install.path() / STAMP_FILE);
    Status status = write_stamp(install.path(), DIGEST);
    ASSERT_FALSE(status.ok());
    // The rename step fails because a folder sits at the target name.
    EXPECT_EQ(status.message(),
              "rename " + (install.path() / STAMP_FILE).string() + ": Is a directory");
}

}  // namespace
}  // namespace korven::launcher
