#include "launcher/install_payload.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <optional>
#include <string>

#include "launcher/fail.h"
#include "launcher/install_lock.h"
#include "launcher/stamp.h"
#include "test_folder.h"
#include "zip_builder.h"

namespace korven::launcher {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::read_text;
using testing::TestFolder;
using testing::write_text;

const std::string DIGEST = "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08";

std::vector<std::byte> archive() {
    return testing::build_zip(
        {testing::folder_entry("runtime/"), testing::file_entry("runtime/libkorven.so", "engine")});
}

TEST(InstallPayload, AStaleFolderIsUnpackedAndStamped) {
    TestFolder install;
    const auto bytes = archive();
    InstallOutcome outcome = install_payload(bytes, DIGEST, install.path());
    ASSERT_TRUE(outcome.status.ok()) << outcome.status.message();
    EXPECT_TRUE(outcome.unpacked);
    EXPECT_EQ(read_text(install.path() / "runtime/libkorven.so"), "engine");
    EXPECT_EQ(read_text(install.path() / STAMP_FILE), DIGEST + "\n");
}

// A game that found the stamp stale while another was unpacking waits for it, then finds the
// stamp current and leaves the folder as the other made it.
TEST(InstallPayload, AGameThatWaitedForTheLockFindsTheWorkDone) {
    TestFolder install;
    write_text(install.path() / "runtime/libkorven.so", "unpacked by the other game");
    std::optional<InstallLock> other(std::in_place);
    ASSERT_TRUE(InstallLock::acquire(install.path(), *other).ok());

    const auto bytes = archive();
    auto waiting = std::async(std::launch::async,
                              [&] { return install_payload(bytes, DIGEST, install.path()); });
    EXPECT_EQ(waiting.wait_for(200ms), std::future_status::timeout) << "it did not wait";
    ASSERT_TRUE(write_stamp(install.path(), DIGEST).ok());
    other.reset();

    InstallOutcome outcome = waiting.get();
    ASSERT_TRUE(outcome.status.ok()) << outcome.status.message();
    EXPECT_FALSE(outcome.unpacked);
    EXPECT_EQ(read_text(install.path() / "runtime/libkorven.so"), "unpacked by the other game");
}

struct FailureCase {
    const char* what;
    const char* in_the_way;  // a folder standing where the launcher writes this file
    std::string_view format;
};

class InstallPayloadFailure : public ::testing::TestWithParam<FailureCase> {};

// Each failure comes back with the message that reports it, and with the lock let go, so the
// report's wait for ENTER holds no other game back. (Unpacking's own failures are unpack_test's.)
TEST_P(InstallPayloadFailure, ComesBackWithItsMessageAndTheLockFree) {
    const FailureCase& failure = GetParam();
    TestFolder install;
    fs::create_directories(install.path() / failure.in_the_way / "inside");
    const auto bytes = archive();
    InstallOutcome outcome = install_payload(bytes, DIGEST, install.path());
    ASSERT_FALSE(outcome.status.ok());
    EXPECT_EQ(outcome.failure_format, failure.format) << outcome.status.message();
    if (failure.format == CANNOT_UNPACK) return;  // there was no lock to hold

    auto again = std::async(std::launch::async, [&] {
        InstallLock lock;
        return InstallLock::acquire(install.path(), lock).ok();
    });
    ASSERT_EQ(again.wait_for(10s), std::future_status::ready) << "the lock is still held";
    EXPECT_TRUE(again.get());
}

INSTANTIATE_TEST_SUITE_P(Failures, InstallPayloadFailure,
                         ::testing::Values(FailureCase{"lock", ".unpack-lock", CANNOT_UNPACK},
                                           FailureCase{"stamp", ".bundle-version",
                                                       CANNOT_FINALIZE}),
                         [](const auto& test) { return std::string(test.param.what); });

}  // namespace
}  // namespace korven::launcher
