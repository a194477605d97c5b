// The launcher's runtime start against the real engine library and a content folder built for
// each case.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "launcher/runtime_start.h"
#include "test_folder.h"

namespace korven::launcher {
namespace {

namespace fs = std::filesystem;
using testing::TestFolder;

// What one start_runtime call left behind: its return value and all it wrote to standard output
// and standard error while it ran.
struct RunOutput {
    int status;
    std::string out;
    std::string errors;
};

RunOutput run_engine(const fs::path& app_folder) {
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    int status = start_runtime(ENGINE_RUNTIME_DIR, app_folder);
    std::string errors = ::testing::internal::GetCapturedStderr();
    std::string out = ::testing::internal::GetCapturedStdout();
    return {status, out, errors};
}

// An app folder holding the shipped content with one file changed by `edit`.
fs::path app_with(const TestFolder& folder, const std::string& file,
                  const std::function<std::string(std::string)>& edit) {
    fs::path content = folder.path() / "app" / "KORVEN" / "content";
    fs::create_directories(content);
    // Copies only the top-level entries of the shipped folder, and a subfolder there would make
    // fs::copy_file throw and fail the test.
    for (const auto& entry : fs::directory_iterator(KORVEN_SHIPPED_CONTENT_DIR)) {
        fs::copy_file(entry.path(), content / entry.path().filename());
    }
    testing::write_text(content / file, edit(testing::read_text(content / file)));
    return folder.path() / "app";
}

std::string truncated(std::string text) {
    // Keeps the first half, rounding down, so 11 characters give 5.
    return text.substr(0, text.size() / 2);
}

// The first room loses its description.
std::string without_first_desc(std::string text) {
    auto at = text.find("\"desc\":");
    // The 7 characters of "desc": become the 7 of "dusk":, so the file still parses but its first
    // room loses that key; only the first match changes.
    if (at != std::string::npos) text.replace(at, 7, "\"dusk\":");
    return text;
}

TEST(EngineLibraryTest, ContentThatDoesNotLoadIsReportedByKindAndEndsWithStatusZero) {
    TestFolder folder;
    RunOutput run = run_engine(app_with(folder, "rooms.json", truncated));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "");
    // rfind with start 0 is a starts-with check.
    EXPECT_EQ(run.errors.rfind("ContentLoadError: ", 0), 0u) << run.errors;
    EXPECT_EQ(run.errors.back(), '\n');
    // The first line feed is also the last character, so the report is exactly one line.
    EXPECT_EQ(run.errors.find('\n'), run.errors.size() - 1) << "one line: " << run.errors;
}

TEST(EngineLibraryTest, ContentThatBreaksARuleIsReportedByKind) {
    TestFolder folder;
    RunOutput run = run_engine(app_with(folder, "rooms.json", without_first_desc));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.errors.rfind("ContentValidationError: ", 0), 0u) << run.errors;
}

TEST(EngineLibraryTest, MissingContentFolderIsAContentLoadError) {
    TestFolder folder;
    // Nothing is created under this path, so the content folder is absent.
    RunOutput run = run_engine(folder.path() / "app");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.errors.rfind("ContentLoadError: ", 0), 0u) << run.errors;
}

}  // namespace
}  // namespace korven::launcher
