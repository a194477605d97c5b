/*
 * Checks start_runtime against test builds of libkorven.so that append each entry-point call to
 * the file KORVEN_FAKE_RUNTIME_LOG names. The fixture points that variable into its own temporary
 * folder, runs start_runtime with standard error captured, and reads back the call log. The
 * expected order is set_runtime_dir, set_app_dir, initialize, run_main, then print_error only
 * after a non-zero main, then finalize. The status is 0 once the library ran, and 1 with a
 * "KORVEN:" line when it cannot be loaded or lacks an entry point.
 */
#include "launcher/runtime_start.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "test_folder.h"

namespace korven::launcher {
namespace {

namespace fs = std::filesystem;
using testing::read_text;
using testing::TestFolder;

// Runs start_runtime against one of the stand-in libraries and keeps what it did.
class RuntimeStartTest : public ::testing::Test {
  protected:
    void SetUp() override { ::setenv("KORVEN_FAKE_RUNTIME_LOG", log_path().c_str(), 1); }
    // Both variables are cleared so a status set by one test cannot reach the next.
    void TearDown() override {
        ::unsetenv("KORVEN_FAKE_RUNTIME_LOG");
        ::unsetenv("KORVEN_FAKE_RUNTIME_STATUS");
    }

    int start(const fs::path& runtime_folder) {
        ::testing::internal::CaptureStderr();
        // /install/app is only handed to the library, which just logs it, so the folder need not
        // exist.
        int status = start_runtime(runtime_folder, "/install/app");
        errors = ::testing::internal::GetCapturedStderr();
        return status;
    }

    fs::path log_path() const { return folder.path() / "calls.log"; }
    // read_text of a missing file gives "", so an empty result also means the library was never
    // called.
    std::string calls() const { return read_text(log_path()); }

    TestFolder folder;
    std::string errors;
};

TEST_F(RuntimeStartTest, CallsTheEntryPointsInOrder) {
    ASSERT_EQ(start(FAKE_RUNTIME_DIR), 0);
    EXPECT_EQ(calls(), "set_runtime_dir " FAKE_RUNTIME_DIR
                       "\n"
                       "set_app_dir /install/app\n"
                       "initialize\n"
                       "run_main\n"
                       "finalize\n");
    EXPECT_EQ(errors, "");
}

TEST_F(RuntimeStartTest, GameThatEndsWithAnErrorHasItReportedAndStillEndsWithStatusZero) {
    ::setenv("KORVEN_FAKE_RUNTIME_STATUS", "1", 1);
    ASSERT_EQ(start(FAKE_RUNTIME_DIR), 0);
    EXPECT_EQ(calls(), "set_runtime_dir " FAKE_RUNTIME_DIR
                       "\n"
                       "set_app_dir /install/app\n"
                       "initialize\n"
                       "run_main\n"
                       "print_error\n"
                       "finalize\n");
}

TEST_F(RuntimeStartTest, MissingLibraryIsReportedWithTheLoadersReason) {
    fs::path empty_runtime = folder.path() / "runtime";
    fs::create_directories(empty_runtime);
    EXPECT_EQ(start(empty_runtime), 1);
    EXPECT_EQ(errors,
              "KORVEN: cannot load runtime library: " + (empty_runtime / "libkorven.so").string() +
                  ": cannot open shared object file: No such file or directory\n");
}

TEST_F(RuntimeStartTest, FileThatIsNoLibraryIsReported) {
    fs::path runtime = folder.path() / "runtime";
    testing::write_text(runtime / "libkorven.so", "not a library");
    EXPECT_EQ(start(runtime), 1);
    // Only the prefix is compared, since the loader's reason for a file that is not a library is
    // not fixed here.
    EXPECT_EQ(errors.rfind("KORVEN: cannot load runtime library: " +
                               (runtime / "libkorven.so").string() + ": ",
                           0),
              0u)
        << errors;
}

TEST_F(RuntimeStartTest, LibraryWithoutAnEntryPointIsRefusedBeforeAnyCall) {
    EXPECT_EQ(start(INCOMPLETE_FAKE_RUNTIME_DIR), 1);
    EXPECT_EQ(errors, "KORVEN: runtime library lacks an entry point: " INCOMPLETE_FAKE_RUNTIME_DIR
                      "/libkorven.so: undefined symbol: korven_finalize\n");
    // An empty log shows every entry point is looked up before the first call.
    EXPECT_EQ(calls(), "");
}

}  // namespace
}  // namespace korven::launcher
