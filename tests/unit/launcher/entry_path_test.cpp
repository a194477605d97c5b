/*
 * Checks safe_entry_path, which turns an archive entry name into a relative path with forward
 * slashes or refuses it with nullopt, and clean_entry_name, which resolves separators, "." and
 * ".." by text alone. Each row of the table gives one name and its expected result. A name is
 * refused when it is empty, absolute, drive-qualified or starts with two dots, or when it cleans
 * to the folder itself or above it.
 */
#include "launcher/entry_path.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace korven::launcher {
namespace {

struct EntryCase {
    std::string name;
    std::optional<std::string> target;  // nothing when the entry is refused
};

class EntryPathTest : public ::testing::TestWithParam<EntryCase> {};

TEST_P(EntryPathTest, CleansOrRefuses) {
    const EntryCase& entry = GetParam();
    EXPECT_EQ(safe_entry_path(entry.name), entry.target) << entry.name;
}

// "a..b" passing and "..x" failing show that the two dots only count at the start of the name;
// "./" and "" are refused because they clean to the install folder itself.
INSTANTIATE_TEST_SUITE_P(
    Names, EntryPathTest,
    ::testing::Values(
        // Ordinary entries, folders with their trailing separator dropped.
        EntryCase{"runtime/", "runtime"}, EntryCase{"runtime/libkorven.so", "runtime/libkorven.so"},
        EntryCase{"app/KORVEN/content/rooms.json", "app/KORVEN/content/rooms.json"},
        // Both separators count, and what cleaning removes is gone.
        EntryCase{"app\\KORVEN\\x.json", "app/KORVEN/x.json"}, EntryCase{"a//b/./c", "a/b/c"},
        EntryCase{"a/b/../c", "a/c"}, EntryCase{"./a", "a"}, EntryCase{"a..b", "a..b"},
        // Names that would land on or outside the install folder.
        EntryCase{"../evil.txt", std::nullopt}, EntryCase{"..\\evil.txt", std::nullopt},
        EntryCase{"..x", std::nullopt}, EntryCase{"..", std::nullopt},
        EntryCase{"a\\..\\..\\x", std::nullopt}, EntryCase{"a/../../x", std::nullopt},
        EntryCase{"a/..", std::nullopt}, EntryCase{"./", std::nullopt}, EntryCase{"", std::nullopt},
        EntryCase{"/etc/evil", std::nullopt}, EntryCase{"\\evil.txt", std::nullopt},
        EntryCase{"/../evil.txt", std::nullopt}, EntryCase{"C:\\evil.txt", std::nullopt},
        EntryCase{"c:evil.txt", std::nullopt}));

// Unresolvable ".." segments stay at the front, while ".." at the root is dropped: in "a\..\..\x"
// the first ".." cancels "a" and the second remains, giving "../x".
TEST(CleanEntryName, ResolvesParentsAndKeepsTheRoot) {
    EXPECT_EQ(clean_entry_name("a\\..\\..\\x"), "../x");
    EXPECT_EQ(clean_entry_name("../../x"), "../../x");
    EXPECT_EQ(clean_entry_name("/../x"), "/x");
    EXPECT_EQ(clean_entry_name("a/b/"), "a/b");
    EXPECT_EQ(clean_entry_name(""), ".");
    EXPECT_EQ(clean_entry_name("/"), "/");
}

}  // namespace
}  // namespace korven::launcher
