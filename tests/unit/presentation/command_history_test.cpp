/*
 * Checks `CommandHistory`, which keeps typed commands in a file and reloads them, and
 * `history_file`, which picks where that file lives. Each fixture test gets a fresh folder from
 * `mkdtemp`, and the history file path is two levels inside it. The cases cover dropping blank
 * lines and immediate repeats, a size bound, repairing a file edited by hand, and carrying on in
 * memory when the file cannot be used.
 */
#include "engine/presentation/command_history.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace korven::presentation {
namespace {

namespace fs = std::filesystem;

// The history file's folder does not exist at first, so the history itself must create it before
// the first write.
class CommandHistoryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "korven-history-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        base = pattern;
        file = base / "KORVEN" / "history";
    }
    void TearDown() override {
        std::error_code ignored;
        // Owner permissions are restored first so that `remove_all` can enter a folder a test has
        // locked.
        fs::permissions(base, fs::perms::owner_all, ignored);
        fs::remove_all(base, ignored);
    }

    std::string stored() const {
        std::ifstream in(file, std::ios::binary);
        // If the file is missing, the stream fails and the two iterators are equal at once, so the
        // result is an empty string.
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void store(const std::string& text) const {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    fs::path base;
    fs::path file;
};

// "", "   " and the second of two adjacent "LOOK" lines are dropped. A later "LOOK" after a
// different command is kept.
TEST_F(CommandHistoryTest, KeepsCommandsAcrossGamesWithoutBlanksOrRepeats) {
    {
        CommandHistory history(file);
        EXPECT_TRUE(history.entries().empty()) << "no file yet";
        for (const char* line : {"START", "", "   ", "LOOK", "LOOK", "TAKE TORCH", "LOOK"})
            history.add(line);
    }
    EXPECT_EQ(stored(), "START\nLOOK\nTAKE TORCH\nLOOK\n");
    const CommandHistory next(file);
    EXPECT_EQ(next.entries(), (std::vector<std::string>{"START", "LOOK", "TAKE TORCH", "LOOK"}));
}

// With a bound of 3, the oldest line is pushed out. The file is read while `history` is still
// alive, so each add is written at once.
TEST_F(CommandHistoryTest, IsBoundedToTheNewestLines) {
    CommandHistory history(file, 3);
    for (const char* line : {"ONE", "TWO", "THREE", "FOUR"})
        history.add(line);
    EXPECT_EQ(stored(), "TWO\nTHREE\nFOUR\n");
    // A file grown longer elsewhere is read down to the bound too.
    store("A\nB\nC\nD\nE\n");
    EXPECT_EQ(CommandHistory(file, 3).entries(), (std::vector<std::string>{"C", "D", "E"}));
}

// CRLF counts as a line end, and the 0xFF byte becomes U+FFFD. The two "LOOK" lines collapse
// because the empty line between them is dropped first. The final line without a line end is still
// kept.
TEST_F(CommandHistoryTest, AFileEditedByHandIsReadAsTypedLinesWouldBe) {
    store("LOOK\r\n\nLOOK\nTA\xFFKE\n   \nQUIT");
    EXPECT_EQ(CommandHistory(file).entries(),
              (std::vector<std::string>{"LOOK", "TA\xEF\xBF\xBDKE", "QUIT"}));
}

// Neither reading nor writing the file makes the history fail: `add` still reports true, and the
// entry is kept in memory.
TEST_F(CommandHistoryTest, AHistoryThatCannotBeReadOrWrittenStaysInMemory) {
    if (::geteuid() == 0) {
        // Permissions do not stop root: make the file's folder a plain file instead.
        std::ofstream(base / "KORVEN") << "in the way";
    } else {
        fs::create_directories(file.parent_path());
        fs::permissions(file.parent_path(), fs::perms::none);
    }
    CommandHistory history(file);
    EXPECT_TRUE(history.entries().empty());
    EXPECT_TRUE(history.add("LOOK"));
    EXPECT_EQ(history.entries(), std::vector<std::string>{"LOOK"});
}

// An absolute XDG_STATE_HOME wins. A relative or empty one falls back to HOME/.local/state. With
// neither variable set, there is no path.
TEST(HistoryFile, FollowsXdgStateHomeThenHome) {
    using Environment = std::map<std::string, std::string>;
    struct Case {
        const char* label;
        Environment environment;
        std::optional<fs::path> expected;
    };
    const std::vector<Case> cases = {
        {"state home", {{"XDG_STATE_HOME", "/s"}, {"HOME", "/h"}}, fs::path("/s/KORVEN/history")},
        {"relative state home is ignored",
         {{"XDG_STATE_HOME", "state"}, {"HOME", "/h"}},
         fs::path("/h/.local/state/KORVEN/history")},
        {"empty state home is ignored",
         {{"XDG_STATE_HOME", ""}, {"HOME", "/h"}},
         fs::path("/h/.local/state/KORVEN/history")},
        {"neither", {}, std::nullopt},
    };
    for (const Case& c : cases) {
        // Stands in for the process environment, so the test never touches real variables.
        const auto lookup = [&](const char* name) -> std::optional<std::string> {
            const auto found = c.environment.find(name);
            if (found == c.environment.end()) return std::nullopt;
            return found->second;
        };
        EXPECT_EQ(history_file(lookup), c.expected) << c.label;
    }
}

}  // namespace
}  // namespace korven::presentation
