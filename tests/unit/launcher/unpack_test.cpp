#include "launcher/unpack.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include <filesystem>
#include <string>
#include <vector>

#include "test_folder.h"
#include "zip_builder.h"

namespace korven::launcher {
namespace {

namespace fs = std::filesystem;
using testing::build_zip;
using testing::file_entry;
using testing::folder_entry;
using testing::read_text;
using testing::TestFolder;
using testing::write_text;

// The shape of the real payload, in its order: folders before their files.
std::vector<std::byte> game_archive(const std::string& rooms = "{}") {
    return build_zip({
        folder_entry("runtime/"),
        file_entry("runtime/libkorven.so", "engine"),
        folder_entry("app/"),
        folder_entry("app/KORVEN/"),
        folder_entry("app/KORVEN/content/"),
        file_entry("app/KORVEN/content/rooms.json", rooms),
        file_entry("app/KORVEN/content/settings.json", "{\"a\": 1}"),
    });
}

class UnpackTest : public ::testing::Test {
  protected:
    fs::path at(const std::string& relative) const { return install.path() / relative; }
    fs::path save() const { return at(std::string(SAVE_FILE)); }
    fs::path carry() const { return at(std::string(CARRY_FILE)); }

    TestFolder install;
};

TEST_F(UnpackTest, WritesEveryEntryWithItsMode) {
    ASSERT_TRUE(extract_payload(game_archive("{\"rooms\": 1}"), install.path()).ok());
    EXPECT_EQ(read_text(at("runtime/libkorven.so")), "engine");
    EXPECT_EQ(read_text(at("app/KORVEN/content/rooms.json")), "{\"rooms\": 1}");
    EXPECT_EQ(read_text(at("app/KORVEN/content/settings.json")), "{\"a\": 1}");
    EXPECT_EQ(testing::permission_bits(at("runtime")), testing::after_umask(0755));
    EXPECT_EQ(testing::permission_bits(at("app/KORVEN/content")), testing::after_umask(0755));
    EXPECT_EQ(testing::permission_bits(at("runtime/libkorven.so")), testing::after_umask(0666));
    EXPECT_FALSE(fs::exists(save()));
    EXPECT_FALSE(fs::exists(carry()));
}

TEST_F(UnpackTest, FilesWithoutFolderEntriesGetTheirFolders) {
    ASSERT_TRUE(
        unpack_archive(build_zip({file_entry("app/KORVEN/deep/x.txt", "x")}), install.path()).ok());
    EXPECT_EQ(read_text(at("app/KORVEN/deep/x.txt")), "x");
    EXPECT_EQ(testing::permission_bits(at("app/KORVEN/deep")), testing::after_umask(0755));
}

TEST_F(UnpackTest, FolderBitComesFromUnixModeDosAttributesOrTrailingSlash) {
    using Kind = testing::ZipEntry::Kind;
    ASSERT_TRUE(unpack_archive(build_zip({{"unix_folder", "", Kind::UnixFolder},
                                          {"dos_folder", "", Kind::DosFolder},
                                          file_entry("slash_folder/", "")}),
                               install.path())
                    .ok());
    EXPECT_TRUE(fs::is_directory(at("unix_folder")));
    EXPECT_TRUE(fs::is_directory(at("dos_folder")));
    EXPECT_TRUE(fs::is_directory(at("slash_folder")));
}

TEST_F(UnpackTest, ReplacesTheOldTreesAndLeavesEverythingElse) {
    write_text(at("runtime/old_library.so"), "old");
    write_text(at("app/KORVEN/content/retired.json"), "old");
    write_text(at("app/KORVEN/content/rooms.json"), "old rooms that were longer");
    write_text(at("notes.txt"), "the player's own file");
    write_text(at("mods/extra.json"), "kept");
    write_text(at(".bundle-version"), "old stamp\n");

    ASSERT_TRUE(extract_payload(game_archive(), install.path()).ok());

    EXPECT_FALSE(fs::exists(at("runtime/old_library.so")));
    EXPECT_FALSE(fs::exists(at("app/KORVEN/content/retired.json")));
    EXPECT_EQ(read_text(at("app/KORVEN/content/rooms.json")), "{}");
    EXPECT_EQ(read_text(at("notes.txt")), "the player's own file");
    EXPECT_EQ(read_text(at("mods/extra.json")), "kept");
    // The stamp is the caller's to write, after a successful unpacking.
    EXPECT_EQ(read_text(at(".bundle-version")), "old stamp\n");
}

struct UnsafeCase {
    std::string name;
};

class UnsafeEntryTest : public UnpackTest, public ::testing::WithParamInterface<UnsafeCase> {};

TEST_P(UnsafeEntryTest, StopsTheUnpackingNamingTheEntryAsStored) {
    const std::string& name = GetParam().name;
    write_text(at("runtime/old_library.so"), "old");
    Status status = extract_payload(
        build_zip({folder_entry("runtime/"), file_entry("runtime/libkorven.so", "engine"),
                   file_entry(name, "evil"), file_entry("app/after.txt", "never")}),
        install.path());
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.message(), "unsafe embedded path: " + name);
    // The old trees were removed before the unpacking stopped, and nothing got out.
    EXPECT_FALSE(fs::exists(at("runtime/old_library.so")));
    EXPECT_FALSE(fs::exists(at("app/after.txt")));
    EXPECT_FALSE(fs::exists(install.path().parent_path() / "evil.txt"));
}

INSTANTIATE_TEST_SUITE_P(Names, UnsafeEntryTest,
                         ::testing::Values(UnsafeCase{"../evil.txt"}, UnsafeCase{"..\\evil.txt"},
                                           UnsafeCase{"..x"}, UnsafeCase{"a\\..\\..\\evil.txt"},
                                           UnsafeCase{"/tmp/evil.txt"}, UnsafeCase{"./"}));

TEST_F(UnpackTest, ArchiveThatDoesNotOpenIsAFailure) {
    std::string junk = "this is not an archive at all";
    Status status = unpack_archive(std::as_bytes(std::span(junk)), install.path());
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.message(), "read archive: Not a zip archive");
}

TEST_F(UnpackTest, WhatStandsInTheWayOfTheNewTreeGoes) {
    // A folder where the archive has a file, and a file where it has a folder.
    fs::create_directories(at("app/KORVEN/content/rooms.json/inside"));
    write_text(at("app/KORVEN/content/settings.json"), "old");
    fs::remove_all(at("runtime"));
    write_text(at("runtime"), "a file");
    ASSERT_TRUE(extract_payload(game_archive(), install.path()).ok());
    EXPECT_EQ(read_text(at("app/KORVEN/content/rooms.json")), "{}");
    EXPECT_EQ(read_text(at("runtime/libkorven.so")), "engine");
}

TEST_F(UnpackTest, FileThatCannotBeWrittenIsAFailure) {
    // The player's own file, outside the two trees, where an entry needs a folder.
    write_text(at("notes.txt"), "mine");
    Status status = unpack_archive(build_zip({file_entry("notes.txt/x.txt", "x")}), install.path());
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.message(), "mkdir " + at("notes.txt").string() + ": Not a directory");
    EXPECT_EQ(read_text(at("notes.txt")), "mine");
}

// Another game may be running from the folder: it has the engine library mapped and may have
// any file open. Each file is replaced by a new one moved over it, so the game keeps reading
// the old one whole, and nothing it uses ever goes missing or shows half-written.
TEST_F(UnpackTest, AGameStillRunningKeepsReadingTheFilesItHasOpen) {
    const std::string old_engine(64 * 1024, 'o');
    write_text(at("runtime/libkorven.so"), old_engine);
    write_text(at("app/KORVEN/content/rooms.json"), "{\"old\": 1}");
    const int engine = ::open(at("runtime/libkorven.so").c_str(), O_RDONLY);
    const int rooms = ::open(at("app/KORVEN/content/rooms.json").c_str(), O_RDONLY);
    ASSERT_GE(engine, 0);
    ASSERT_GE(rooms, 0);

    ASSERT_TRUE(extract_payload(game_archive(), install.path()).ok());

    auto still_reads = [](int fd, std::size_t size) {
        std::string bytes(size + 1, '\0');
        bytes.resize(
            static_cast<std::size_t>(std::max<ssize_t>(::pread(fd, bytes.data(), size + 1, 0), 0)));
        return bytes;
    };
    EXPECT_EQ(still_reads(engine, old_engine.size()), old_engine);
    EXPECT_EQ(still_reads(rooms, 10), "{\"old\": 1}");
    ::close(engine);
    ::close(rooms);
    EXPECT_EQ(read_text(at("runtime/libkorven.so")), "engine");
    EXPECT_EQ(read_text(at("app/KORVEN/content/rooms.json")), "{}");
}

// A killed unpacking leaves its temporary files; the next one, the only one unpacking, sweeps
// them with the old trees, even those of a killed game not yet reaped (process 1 stands for
// it). But a game still running keeps the temporary file it is saving into.
TEST_F(UnpackTest, LeftoverTemporaryFilesGoButNotThoseOfRunningGames) {
    const pid_t gone = ::fork();
    ASSERT_GE(gone, 0);
    if (gone == 0) ::_exit(0);
    ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
    const std::string dead = std::to_string(gone);
    const fs::path killed_unpacking = at("runtime/.libkorven.so.tmp-" + dead);
    const fs::path unreaped_unpacking = at("app/KORVEN/content/.rooms.json.tmp-1");
    const fs::path killed_save = at("app/KORVEN/saves/.korven_save.json.tmp-" + dead);
    const fs::path running_save = at("app/KORVEN/saves/.korven_save.json.tmp-1");
    for (const fs::path& file : {killed_unpacking, unreaped_unpacking, killed_save, running_save})
        write_text(file, "{");
    ASSERT_TRUE(extract_payload(game_archive(), install.path()).ok());
    EXPECT_FALSE(fs::exists(killed_unpacking));
    EXPECT_FALSE(fs::exists(unreaped_unpacking));
    EXPECT_FALSE(fs::exists(killed_save));
    EXPECT_TRUE(fs::exists(running_save));
}

// The save file across unpackings.

TEST_F(UnpackTest, CarriesTheSaveAcross) {
    write_text(save(), "{\"turns\": 12}");
    ASSERT_TRUE(extract_payload(game_archive(), install.path()).ok());
    EXPECT_EQ(read_text(save()), "{\"turns\": 12}");
    EXPECT_EQ(testing::permission_bits(save()), testing::after_umask(0644));
    EXPECT_FALSE(fs::exists(carry())) << "the carry file goes once the save is back";
    for (const auto& entry : fs::directory_iterator(save().parent_path()))
        EXPECT_EQ(entry.path(), save()) << "left behind";
    for (const auto& entry : fs::directory_iterator(install.path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos)
            << "left behind: " << entry.path();
}

TEST_F(UnpackTest, ZeroByteSaveIsNotCarried) {
    write_text(save(), "");
    ASSERT_TRUE(extract_payload(game_archive(), install.path()).ok());
    EXPECT_FALSE(fs::exists(save()));
    EXPECT_FALSE(fs::exists(carry()));
}

TEST_F(UnpackTest, UnreadableSaveIsNotCarriedAndTheUnpackingStillSucceeds) {
    fs::create_directories(save());  // a folder where the save should be: it cannot be read
    ASSERT_TRUE(extract_payload(game_archive(), install.path()).ok());
    EXPECT_FALSE(fs::exists(save()));
    EXPECT_EQ(read_text(at("app/KORVEN/content/rooms.json")), "{}");
}

TEST_F(UnpackTest, FailedUnpackingKeepsTheSaveInTheCarryFile) {
    write_text(save(), "precious");
    Status status = extract_payload(build_zip({file_entry("../evil.txt", "x")}), install.path());
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(read_text(carry()), "precious");
    // It is also back where the game reads it.
    EXPECT_EQ(read_text(save()), "precious");

    ASSERT_TRUE(extract_payload(game_archive(), install.path()).ok());
    EXPECT_EQ(read_text(save()), "precious");
    EXPECT_FALSE(fs::exists(carry()));
}

TEST_F(UnpackTest, ASaveThatCannotGoBackFailsTheUnpackingAndStaysInTheCarryFile) {
    // The save waits in the carry file of an interrupted unpacking; something in the new tree
    // where it belongs stands for a disk that filled up.
    write_text(carry(), "precious");
    std::vector<std::byte> blocking = build_zip({
        folder_entry("runtime/"),
        file_entry("runtime/libkorven.so", "engine"),
        folder_entry("app/KORVEN/saves/korven_save.json/"),
    });
    Status status = extract_payload(blocking, install.path());
    ASSERT_FALSE(status.ok()) << "a stamp would follow, and the save would stay hidden";
    EXPECT_EQ(read_text(carry()), "precious");

    ASSERT_TRUE(extract_payload(game_archive(), install.path()).ok());
    EXPECT_EQ(read_text(save()), "precious");
    EXPECT_FALSE(fs::exists(carry()));
}

TEST_F(UnpackTest, InterruptedUnpackingIsFinishedFromTheCarryFile) {
    // What a crash between removing the old trees and restoring the save leaves behind: the
    // carry file and half of the new tree, without the save.
    write_text(carry(), "carried");
    write_text(at("runtime/libkorven.so"), "half");
    ASSERT_TRUE(extract_payload(game_archive(), install.path()).ok());
    EXPECT_EQ(read_text(save()), "carried");
    EXPECT_FALSE(fs::exists(carry()));
}

TEST_F(UnpackTest, LiveSaveIsNewerThanALeftoverCarryFile) {
    // A carry file outlives only an unpacking that never finished; any save the game wrote
    // after that is the newer one.
    write_text(carry(), "older");
    write_text(save(), "newer");
    ASSERT_TRUE(extract_payload(game_archive(), install.path()).ok());
    EXPECT_EQ(read_text(save()), "newer");
    EXPECT_FALSE(fs::exists(carry()));
}

TEST_F(UnpackTest, EmptyCarryFileHoldsNoSave) {
    write_text(carry(), "");
    ASSERT_TRUE(extract_payload(game_archive(), install.path()).ok());
    EXPECT_FALSE(fs::exists(save()));
}

TEST_F(UnpackTest, SaveThatCannotBeCarriedStopsBeforeAnythingIsRemoved) {
    write_text(save(), "precious");
    write_text(at("runtime/libkorven.so"), "old engine");
    fs::create_directories(carry() / "in the way");
    Status status = extract_payload(game_archive(), install.path());
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.message().rfind("rename ", 0), 0u) << status.message();
    EXPECT_EQ(read_text(save()), "precious");
    EXPECT_EQ(read_text(at("runtime/libkorven.so")), "old engine");
}

}  // namespace
}  // namespace korven::launcher
