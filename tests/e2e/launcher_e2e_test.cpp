// The real korven executable, with its install folder under a temporary LOCALAPPDATA.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <zip.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "launcher/digest.h"
#include "process.h"

namespace korven::e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Long enough for a loaded machine and a sanitizer build; a launcher that keeps waiting when it
// should not is caught all the same.
constexpr auto ENDS_WITHIN = 60s;

// The ten content files the payload carries, in archive order; the first-run test compares each
// unpacked copy with the shipped one, and the archive test expects exactly these names after the
// folder entries.
const std::vector<std::string> CONTENT_FILES = {
    "accessories.json", "armors.json", "containers.json", "enemies.json", "helms.json",
    "items.json",       "rooms.json",  "settings.json",   "vendors.json", "weapons.json"};

// Reads the whole file as bytes; a missing file only leaves the stream failed, so the result is an
// empty string and tests can compare against "" without checking that the file exists.
std::string read_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Creates missing parent folders first, so a test can plant a file deep inside an install tree
// that does not exist yet, and truncates, so a shorter stamp fully replaces a longer one.
void write_text(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Hex SHA-256 of the embedded archive; the launcher is expected to write this, plus a newline, to
// .bundle-version.
std::string payload_digest() {
    std::string archive = read_text(KORVEN_PAYLOAD);
    return launcher::sha256_hex(std::as_bytes(std::span(archive)));
}

class LauncherTest : public ::testing::Test {
  protected:
    // Each test gets its own fresh folder to use as LOCALAPPDATA, so no run sees another's
    // install; mkdtemp rewrites the XXXXXX inside the string, which is why the pattern itself
    // becomes the path.
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "korven-e2e-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        base = pattern;
    }
    // The error_code overload keeps a failed removal from throwing during teardown.
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(base, ignored);
    }

    std::unique_ptr<Process> start(const fs::path& local_app_data) {
        // Only LOCALAPPDATA is set here; every other variable of the test's environment passes
        // through to the game unchanged.
        std::map<std::string, std::string> environment{{"LOCALAPPDATA", local_app_data.string()}};
#ifdef KORVEN_SANITIZED_BUILD
        // LeakSanitizer's exit-time scan of the launched game crashes inside its own tracer on
        // this platform now and then; leaks are checked in-process by the engine library tests.
        environment["ASAN_OPTIONS"] = "detect_leaks=0";
#endif
        return std::make_unique<Process>(KORVEN_EXECUTABLE, environment);
    }
    std::unique_ptr<Process> start() {
        return start(base);
    }

    // Runs the game with `input` and its input then closed; the game ends at the end of input.
    std::unique_ptr<Process> run(const std::string& input = "") {
        auto process = start();
        process->write(input);
        process->close_input();
        // Stored in the fixture so tests can assert on it after run(); it stays empty if the game
        // outlives ENDS_WITHIN, and an empty optional never equals 0.
        status = process->wait_for(ENDS_WITHIN);
        return process;
    }

    fs::path install() const {
        return base / "KORVEN";
    }
    fs::path at(const std::string& relative) const {
        return install() / relative;
    }

    fs::path base;
    std::optional<int> status;
};

// The stamp is the digest plus a newline, while the build's digest file holds the bare digest; a
// clean unpack leaves no carry file behind.
TEST_F(LauncherTest, FirstRunUnpacksThePayloadAndStampsIt) {
    auto game = run();
    ASSERT_EQ(status, 0) << game->errors();
    EXPECT_TRUE(fs::is_regular_file(at("runtime/libkorven.so")));
    for (const std::string& file : CONTENT_FILES) {
        EXPECT_EQ(read_text(at("app/KORVEN/content/" + file)),
                  read_text(fs::path(KORVEN_SHIPPED_CONTENT_DIR) / file))
            << file;
    }
    EXPECT_EQ(read_text(at(".bundle-version")), payload_digest() + "\n");
    EXPECT_EQ(read_text(KORVEN_PAYLOAD_DIGEST), payload_digest());
    EXPECT_FALSE(fs::exists(at(".carried-save")));
}

// The marker sits inside the unpacked tree, so finding it untouched afterwards shows that the
// second run did not unpack again.
TEST_F(LauncherTest, CurrentStampLeavesTheInstallFolderAlone) {
    run();
    ASSERT_EQ(status, 0);
    write_text(at("app/KORVEN/marker.txt"), "still here");
    // A stamp with a Windows line end and padding is still current.
    write_text(at(".bundle-version"), "  " + payload_digest() + "\r\n");
    run();
    ASSERT_EQ(status, 0);
    EXPECT_EQ(read_text(at("app/KORVEN/marker.txt")), "still here");
}

TEST_F(LauncherTest, StaleStampUnpacksAgainAndTheSaveComesAlong) {
    run();
    ASSERT_EQ(status, 0);
    write_text(at("app/KORVEN/marker.txt"), "from the old tree");
    write_text(at("app/KORVEN/saves/korven_save.json"), "{\"turns\": 7}");
    write_text(at("notes.txt"), "the player's");
    // The same digest in upper-case hex: the test expects it to count as stale, so the app tree is
    // replaced (the marker goes) while the save and files outside app are kept.
    std::string upper_case = payload_digest();
    for (char& c : upper_case)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    write_text(at(".bundle-version"), upper_case + "\n");

    run();
    ASSERT_EQ(status, 0);
    EXPECT_FALSE(fs::exists(at("app/KORVEN/marker.txt")));
    EXPECT_EQ(read_text(at("app/KORVEN/saves/korven_save.json")), "{\"turns\": 7}");
    EXPECT_EQ(read_text(at("notes.txt")), "the player's");
    EXPECT_EQ(read_text(at(".bundle-version")), payload_digest() + "\n");
    EXPECT_FALSE(fs::exists(at(".carried-save")));
}

TEST_F(LauncherTest, SaveLeftInTheCarryFileByAnInterruptedRunIsRestored) {
    run();
    ASSERT_EQ(status, 0);
    // A run stopped after the old trees were removed: the save exists only in the carry file.
    fs::remove_all(at("app"));
    write_text(at(".carried-save"), "{\"turns\": 99}");
    // An empty stamp is stale, which forces an unpack; the save must then come from the carry
    // file, and the carry file must be gone afterwards.
    write_text(at(".bundle-version"), "");

    run();
    ASSERT_EQ(status, 0);
    EXPECT_EQ(read_text(at("app/KORVEN/saves/korven_save.json")), "{\"turns\": 99}");
    EXPECT_FALSE(fs::exists(at(".carried-save")));
}

TEST_F(LauncherTest, GameEndsWithStatusZeroOnQuitAndOnEndOfInput) {
    // Both an explicit QUIT and plain end of input must end with status 0 and nothing written to
    // standard error.
    for (const std::string& input : {std::string("QUIT\n"), std::string()}) {
        auto game = run(input);
        EXPECT_EQ(status, 0) << "input: " << input << "\n" << game->errors();
        EXPECT_EQ(game->errors(), "");
    }
}

TEST_F(LauncherTest, ScriptedSessionOnAPipeIsPlainTextInOrder) {
    auto game = run("HELLO\nSTART\nLOOK\nXYZZY\nQUIT\n");
    ASSERT_EQ(status, 0) << game->errors();
    const std::string out = game->out();
    const std::string menu =
        "TYPE \"LOAD\" TO BEGIN YOUR PREVIOUS GAME.\n\nTYPE \"START\" TO BEGIN A NEW GAME.\n\n";
    // The banner, then the menu twice: once at start, once as the answer to HELLO.
    const std::string opening = "THE PARSER DUNGEON CRAWLER\n\n" + menu + "\n> " + menu + "\n> ";
    // The exact opening text must appear; no escape byte may appear anywhere, because output to a
    // pipe carries no colour codes.
    ASSERT_NE(out.find(opening), std::string::npos) << out;
    EXPECT_EQ(out.find('\x1b'), std::string::npos) << "no colour on a pipe";
    // START and LOOK both show the start room's view, so the view appears twice.
    const size_t start_view = out.find(opening) + opening.size();
    // START's answer runs from the end of the opening to the next prompt; LOOK's answer begins
    // three bytes after that prompt's start, past "\n> ", and must repeat the view byte for byte.
    const size_t look_prompt = out.find("\n> ", start_view);
    ASSERT_NE(look_prompt, std::string::npos);
    const std::string view = out.substr(start_view, look_prompt - start_view);
    EXPECT_NE(view.find("YOU CAN SEE:"), std::string::npos) << view;
    EXPECT_EQ(out.substr(look_prompt + 3, view.size()), view);
    // XYZZY is answered with UNKNOWN COMMAND, then QUIT is echoed, and that must be the very end
    // of the output.
    const std::string ending = "\n> UNKNOWN COMMAND.\n\n\n> QUIT.\n\n";
    ASSERT_GE(out.size(), ending.size());
    EXPECT_EQ(out.substr(out.size() - ending.size()), ending);
}

TEST_F(LauncherTest, InterruptAtThePromptEndsTheGameWithStatusZero) {
    auto game = start();
    auto deadline = std::chrono::steady_clock::now() + ENDS_WITHIN;
    // Polls until a prompt appears, the game ends, or the deadline passes; the loop body is empty
    // because wait_for itself sleeps up to 10 ms.
    while (game->out().find("> ") == std::string::npos && !game->wait_for(10ms) &&
           std::chrono::steady_clock::now() < deadline) {
    }
    // If the game has already ended, sending SIGINT would test nothing, so the test is skipped
    // instead of failing.
    if (game->wait_for(0ms)) GTEST_SKIP() << "the game ended before it showed a prompt";
    game->signal(SIGINT);
    EXPECT_EQ(game->wait_for(ENDS_WITHIN), 0) << game->errors();
}

TEST_F(LauncherTest, ContentErrorIsReportedWithoutTheTitleAndWithoutWaiting) {
    run();
    ASSERT_EQ(status, 0);
    // The stamp stays current, so the broken file is what the next run starts from.
    write_text(at("app/KORVEN/content/rooms.json"), "{\"surface\": ");

    // If the error path waited for ENTER on this open input, wait_for would time out, status would
    // stay empty, and the assertion would fail.
    auto game = start();  // input stays open: nothing may wait for it
    status = game->wait_for(ENDS_WITHIN);
    ASSERT_EQ(status, 0) << game->errors();
    EXPECT_EQ(game->out(), "");
    std::string errors = game->errors();
    // rfind with position 0 only matches at the start, so comparing the result with 0 is a prefix
    // check.
    EXPECT_EQ(errors.rfind("ContentLoadError: ", 0), 0u) << errors;
    EXPECT_EQ(errors.find("Press ENTER"), std::string::npos) << errors;
}

TEST_F(LauncherTest, MissingRuntimeLibraryIsReportedWithStatusOne) {
    run();
    ASSERT_EQ(status, 0);
    fs::remove(at("runtime/libkorven.so"));

    auto game = start();
    status = game->wait_for(ENDS_WITHIN);
    ASSERT_EQ(status, 1);
    EXPECT_EQ(game->errors(),
              "KORVEN: cannot load runtime library: " + at("runtime/libkorven.so").string() +
                  ": cannot open shared object file: No such file or directory\n");
}

// Failures before the game starts: two lines, then the wait for ENTER, then status 1.

TEST_F(LauncherTest, InstallFolderThatCannotBeCreatedWaitsForEnter) {
    // A regular file where LOCALAPPDATA should be a folder makes mkdir fail with "Not a
    // directory"; still running after 300 ms shows that the launcher waits for ENTER.
    fs::path blocked = base / "not_a_folder";
    write_text(blocked, "a file where a folder should be");
    auto game = start(blocked);
    EXPECT_FALSE(game->wait_for(300ms)) << "ended without waiting for ENTER";
    game->write("\n");
    ASSERT_EQ(game->wait_for(ENDS_WITHIN), 1);
    EXPECT_EQ(game->errors(), "KORVEN: cannot create runtime directory: mkdir " + blocked.string() +
                                  ": Not a directory\nPress ENTER to close.\n");
    EXPECT_EQ(game->out(), "");
}

// Closing input ends the wait just as ENTER would, and the status is still 1.
TEST_F(LauncherTest, ClosedInputEndsTheWaitAtOnce) {
    fs::path blocked = base / "not_a_folder";
    write_text(blocked, "");
    auto game = start(blocked);
    game->close_input();
    EXPECT_EQ(game->wait_for(ENDS_WITHIN), 1);
}

TEST_F(LauncherTest, SaveThatCannotBeCarriedStopsTheUnpackingAndSurvives) {
    write_text(at("app/KORVEN/saves/korven_save.json"), "precious");
    // A non-empty folder at the carry path makes the rename of the save fail; the save must stay
    // where it was and no stamp may be written.
    fs::create_directories(at(".carried-save/in the way"));
    auto game = start();
    game->close_input();
    ASSERT_EQ(game->wait_for(ENDS_WITHIN), 1);
    std::string errors = game->errors();
    EXPECT_EQ(errors.rfind("KORVEN: cannot unpack embedded game: rename ", 0), 0u) << errors;
    EXPECT_TRUE(errors.ends_with("\nPress ENTER to close.\n")) << errors;
    EXPECT_EQ(read_text(at("app/KORVEN/saves/korven_save.json")), "precious");
    EXPECT_FALSE(fs::exists(at(".bundle-version")));
}

TEST_F(LauncherTest, StampThatCannotBeWrittenIsReported) {
    // A non-empty folder at the stamp path makes only the final rename fail, after the payload has
    // already been unpacked.
    fs::create_directories(at(".bundle-version/in the way"));
    auto game = start();
    game->close_input();
    ASSERT_EQ(game->wait_for(ENDS_WITHIN), 1);
    EXPECT_EQ(game->errors(), "KORVEN: cannot finalize embedded runtime: rename " +
                                  at(".bundle-version").string() +
                                  ": Is a directory\nPress ENTER to close.\n");
    // The unpacking itself went through.
    EXPECT_TRUE(fs::is_regular_file(at("runtime/libkorven.so")));
}

// What the build embeds.

TEST(PayloadArchiveTest, HoldsTheEngineAndTheContentFoldersFirst) {
    int error = 0;
    // Entry names are collected in archive order; zip_discard closes the archive without writing
    // anything back.
    zip_t* archive = zip_open(KORVEN_PAYLOAD, ZIP_RDONLY, &error);
    ASSERT_NE(archive, nullptr);
    std::vector<std::string> names;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        names.emplace_back(zip_get_name(archive, static_cast<zip_uint64_t>(i), 0));
    }
    zip_discard(archive);
    std::vector<std::string> expected = {"runtime/", "runtime/libkorven.so", "app/", "app/KORVEN/",
                                         "app/KORVEN/content/"};
    for (const std::string& file : CONTENT_FILES)
        expected.push_back("app/KORVEN/content/" + file);
    EXPECT_EQ(names, expected);
}

}  // namespace
}  // namespace korven::e2e
