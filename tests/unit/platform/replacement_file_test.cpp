#include "platform/replacement_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <string_view>

namespace korven::platform {
namespace {

namespace fs = std::filesystem;

class ReplacementFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "korven-platform-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    static std::string read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void put(const fs::path& path, std::string_view text) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    }
    static FileError replace(const fs::path& path, std::string_view text) {
        return write_file_durably(path, std::as_bytes(std::span(text)), 0644);
    }
    // Everything in the folder but the files named.
    std::vector<fs::path> others(std::initializer_list<fs::path> expected) const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (std::find(expected.begin(), expected.end(), entry.path()) == expected.end())
                found.push_back(entry.path());
        }
        return found;
    }

    fs::path folder;
};

// A game that has the engine library mapped, or a content file open, while another game puts
// a new one in place keeps reading the one it has, whole; rewriting it in place would cut the
// mapping short under it (SIGBUS) or show it a half-written file.
TEST_F(ReplacementFileTest, WhoeverHasTheOldFileKeepsReadingItWhole) {
    const fs::path target = folder / "libengine.so";
    const std::string old_text(3 * 4096, 'o');
    put(target, old_text);
    const int fd = ::open(target.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    void* mapped = ::mmap(nullptr, old_text.size(), PROT_READ, MAP_SHARED, fd, 0);
    ASSERT_NE(mapped, MAP_FAILED);

    ASSERT_FALSE(replace(target, "new"));

    EXPECT_EQ(std::string_view(static_cast<const char*>(mapped), old_text.size()), old_text);
    std::string through_fd(old_text.size(), '\0');
    EXPECT_EQ(::pread(fd, through_fd.data(), through_fd.size(), 0),
              static_cast<ssize_t>(old_text.size()));
    EXPECT_EQ(through_fd, old_text);
    EXPECT_EQ(read(target), "new");
    ::munmap(mapped, old_text.size());
    ::close(fd);
    EXPECT_TRUE(others({target}).empty());
}

// Links are never followed: one standing under the temporary name (planted by someone who
// guessed the process's number) and one standing at the target are both replaced, and what
// they point at is untouched.
TEST_F(ReplacementFileTest, LinksAreReplacedNeverFollowed) {
    const fs::path victim = folder / "victim";
    put(victim, "untouched");
    struct Case {
        const char* what;
        fs::path link;
    };
    const fs::path target = folder / "save.json";
    const Case cases[] = {
        {"at the temporary name", folder / (".save.json.tmp-" + std::to_string(::getpid()))},
        {"at the target", target},
    };
    for (const Case& planted : cases) {
        SCOPED_TRACE(planted.what);
        fs::create_symlink(victim, planted.link);
        ASSERT_FALSE(replace(target, "new"));
        EXPECT_EQ(read(victim), "untouched");
        EXPECT_FALSE(fs::is_symlink(target));
        EXPECT_EQ(read(target), "new");
        EXPECT_TRUE(others({target, victim}).empty());
        fs::remove(target);
    }
}

TEST_F(ReplacementFileTest, AFailureLeavesTheTargetAndNoTemporaryFile) {
    const fs::path target = folder / "in_the_way";
    fs::create_directory(target);
    const FileError error = replace(target, "new");
    ASSERT_TRUE(error);
    EXPECT_EQ(error.operation, "rename");
    EXPECT_EQ(error.message(), "rename " + target.string() + ": Is a directory");
    EXPECT_TRUE(fs::is_directory(target));
    EXPECT_TRUE(others({target}).empty());
}

TEST_F(ReplacementFileTest, AReplacementNeverCommittedLeavesNothing) {
    const fs::path target = folder / "content.json";
    put(target, "old");
    {
        ReplacementFile replacement;
        ASSERT_FALSE(ReplacementFile::create(target, 0644, replacement));
        const std::string_view half = "{\"hal";
        ASSERT_FALSE(replacement.write(std::as_bytes(std::span(half))));
    }
    EXPECT_EQ(read(target), "old");
    EXPECT_TRUE(others({target}).empty());
}

TEST_F(ReplacementFileTest, OnlyTemporaryFilesOfOtherRunningProcessesAreInUse) {
    const std::string mine = std::to_string(::getpid());
    struct Case {
        std::string name;
        bool of_running_process;
    };
    const Case cases[] = {
        {".save.json.tmp-1", true},
        {".save.json.tmp-" + mine, false},    // this process's own: never in use elsewhere
        {".save.json.tmp-999999999", false},  // beyond any process number in use
        {".save.json.tmp-", false},
        {".save.json.tmp-12x", false},
        {".save.json.tmp-01", false},
        {"save.json.tmp-1", false},
        {".tmp-1", false},
        {"save.json", false},
    };
    for (const Case& file : cases) {
        SCOPED_TRACE(file.name);
        EXPECT_EQ(is_temporary_of_running_process(folder / file.name), file.of_running_process);
    }
}

}  // namespace
}  // namespace korven::platform
