// The real game, killed at random moments while it unpacks and while it saves, and starved of
// disk space in both: the player's save is never lost or damaged, and the game starts again.
// Several games started at once on one install folder all reach the game, also when the one
// unpacking is killed while another waits for it.
//
// A file-size limit stands in for a full disk everywhere (SIGXFSZ is ignored, as the game
// ignores it, so writes fail the way they do on a full disk); where the tests may mount a small
// memory file system, a really full disk is tried as well.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/statvfs.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "e2e/process.h"
#include "engine/content/content_tables.h"
#include "engine/content/json.h"
#include "engine/save/save_file.h"
#include "engine/save/saving.h"
#include "engine/world/game.h"

namespace korven::faults {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr auto ENDS_WITHIN = 60s;
// Each trial starts the real game; a sanitizer build starts it several times slower, so it
// runs fewer of them to stay within a CI run's time.
#ifdef KORVEN_SANITIZED_BUILD
constexpr int KILL_TRIALS = 20;
constexpr int TOGETHER_ROUNDS = 2;
#else
constexpr int KILL_TRIALS = 40;
constexpr int TOGETHER_ROUNDS = 4;
#endif
constexpr int GAMES_TOGETHER = 5;
constexpr const char* PLAY = "START\nQUIT\n";

std::optional<std::string> read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_file(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

int count_of(const std::string& text, const std::string& part) {
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// The process's limits, changed while a child is started, so only the child runs under them.
class ChildLimits {
  public:
    explicit ChildLimits(std::optional<rlim_t> file_size) {
        if (!file_size) return;
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limited = saved_;
        limited.rlim_cur = *file_size;
        ::setrlimit(RLIMIT_FSIZE, &limited);
        previous_signal_ = std::signal(SIGXFSZ, SIG_IGN);
        active_ = true;
    }
    ~ChildLimits() {
        if (!active_) return;
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_signal_);
    }
    ChildLimits(const ChildLimits&) = delete;
    ChildLimits& operator=(const ChildLimits&) = delete;

  private:
    rlimit saved_{};
    void (*previous_signal_)(int) = SIG_DFL;
    bool active_ = false;
};

struct Finished {
    std::optional<int> status;
    std::string out;
    std::string errors;
};

class FaultTrials : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "korven-faults-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        base = pattern;
        use_base(base);
    }
    void TearDown() override {
        if (mounted) ::umount2(mounted->c_str(), MNT_DETACH);
        std::error_code ignored;
        fs::remove_all(base, ignored);
    }

    // The folder LOCALAPPDATA names.
    void use_base(const fs::path& folder) {
        local_app_data = folder;
        install = folder / "KORVEN";
        save_file = install / "app/KORVEN/saves/korven_save.json";
        carry_file = install / ".carried-save";
        stamp = install / ".bundle-version";
    }

    std::unique_ptr<e2e::Process> start(std::optional<rlim_t> file_size = std::nullopt) {
        std::map<std::string, std::string> environment{{"LOCALAPPDATA", local_app_data.string()}};
#ifdef KORVEN_SANITIZED_BUILD
        // A killed sanitized process has nothing to report, and the exit-time leak scan of the
        // launched game is checked by the engine's own tests.
        environment["ASAN_OPTIONS"] = "detect_leaks=0";
#endif
        ChildLimits limits(file_size);
        return std::make_unique<e2e::Process>(KORVEN_EXECUTABLE, environment);
    }

    Finished run(const std::string& input, std::optional<rlim_t> file_size = std::nullopt) {
        auto process = start(file_size);
        process->write(input);
        process->close_input();
        Finished finished;
        finished.status = process->wait_for(ENDS_WITHIN);
        finished.out = process->out();
        finished.errors = process->errors();
        return finished;
    }

    void make_stamp_stale() {
        write_file(stamp, "stale\n");
    }

    // A save made by the game's own code, of a hero standing at the first altar that holds no
    // enemies, so the real game can LOAD it and SAVE again at once.
    std::string seed_save() {
        auto tables = content::start_up(KORVEN_SHIPPED_CONTENT_DIR);
        world::Game game(tables);
        bool placed = false;
        for (auto& [floor_id, floor] : game.world.floors) {
            for (auto& [room_id, room] : floor.rooms) {
                if (!room.def->is_altar || !room.enemies.empty() || placed) continue;
                game.player.floor_id = floor_id;
                game.player.room_id = room_id;
                placed = true;
            }
        }
        EXPECT_TRUE(placed) << "the shipped world has no quiet altar";
        save::set_package_dir(install / "app/KORVEN");
        const world::CommandResult result = save::save_game(game);
        EXPECT_EQ(result.lines.size(), 2u);
        std::optional<std::string> bytes = read_file(save_file);
        EXPECT_TRUE(bytes && !bytes->empty());
        return bytes.value_or("");
    }

    // Unpacks once as a player's first start does, and puts a save in place.
    void install_with_save() {
        Finished first = run("QUIT\n");
        ASSERT_EQ(first.status, 0) << first.errors;
        original_save = seed_save();
    }

    // The save is where the game finds it, whole, and nothing is left waiting to be carried.
    void expect_game_restores_the_save() {
        Finished again = run("LOAD\nQUIT\n");
        EXPECT_EQ(again.status, 0) << again.errors;
        EXPECT_NE(again.out.find("YOUR PROGRESS HAS BEEN RESTORED."), std::string::npos)
            << again.out << again.errors;
        EXPECT_FALSE(fs::exists(carry_file));
    }

    // Between any two steps of an unpacking, the save lies whole in the save file, in the carry
    // file, or in both; never half-written in either.
    void expect_save_kept(const std::string& expected) {
        std::optional<std::string> live = read_file(save_file);
        std::optional<std::string> carried = read_file(carry_file);
        if (live) {
            EXPECT_EQ(*live, expected) << "the save file is damaged";
        }
        if (carried) {
            EXPECT_EQ(*carried, expected) << "the carry file is damaged";
        }
        EXPECT_TRUE((live && *live == expected) || (carried && *carried == expected))
            << "the save is gone";
    }

    std::chrono::milliseconds timed_run(const std::string& input) {
        const auto began = Clock::now();
        Finished finished = run(input);
        EXPECT_EQ(finished.status, 0) << finished.errors;
        return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - began);
    }

    // Mounts a memory file system as the base folder; false where the tests may not mount (an
    // unprivileged container). Its size is only a ceiling, so a generous one costs nothing.
    bool mount_small_disk() {
        const fs::path disk = base / "disk";
        fs::create_directories(disk);
        if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, ROOMY_DISK) != 0) return false;
        mounted = disk;
        use_base(disk);
        return true;
    }

    // Shrinks the disk to what it holds and `left` bytes more (as near as its pages allow).
    void fill_disk_leaving(std::size_t left) {
        struct statvfs disk {};
        ASSERT_EQ(::statvfs(mounted->c_str(), &disk), 0);
        const std::size_t used =
            static_cast<std::size_t>(disk.f_blocks - disk.f_bfree) * disk.f_bsize;
        const std::string options = "size=" + std::to_string(used + left);
        ASSERT_EQ(::mount("tmpfs", mounted->c_str(), "tmpfs", MS_REMOUNT, options.c_str()), 0)
            << std::strerror(errno);
    }
    void empty_disk_filler() {
        ASSERT_EQ(::mount("tmpfs", mounted->c_str(), "tmpfs", MS_REMOUNT, ROOMY_DISK), 0);
    }
    std::size_t disk_page() {
        struct statvfs disk {};
        ::statvfs(mounted->c_str(), &disk);
        return disk.f_bsize;
    }

    static constexpr const char* ROOMY_DISK = "size=1g";

    // What one game alone shows and leaves behind, for games started together.
    void learn_a_game_alone() {
        use_base(base / "alone");
        Finished alone = run(PLAY);
        ASSERT_EQ(alone.status, 0) << alone.errors;
        ASSERT_NE(alone.out.find("QUIT."), std::string::npos) << alone.out;
        expected_out = alone.out;
        expected_stamp = read_file(stamp).value_or("");
    }

    // The game played to its end as if it had been alone.
    void expect_played(e2e::Process& game) {
        EXPECT_EQ(game.wait_for(ENDS_WITHIN), 0) << game.errors();
        EXPECT_EQ(game.out(), expected_out);
        EXPECT_EQ(game.errors(), "");
    }

    // Stamped, with no carry file and no temporary file left anywhere.
    void expect_installed() {
        EXPECT_EQ(read_file(stamp), expected_stamp);
        EXPECT_FALSE(fs::exists(carry_file));
        for (const auto& entry : fs::recursive_directory_iterator(install)) {
            EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos)
                << "left behind: " << entry.path();
        }
    }

    fs::path base;
    fs::path local_app_data;
    fs::path install;
    fs::path save_file;
    fs::path carry_file;
    fs::path stamp;
    std::optional<fs::path> mounted;
    std::string original_save;
    std::string expected_out;
    std::string expected_stamp;
    std::mt19937 draw{20261216};
};

TEST_F(FaultTrials, KillsWhileUnpackingNeverLoseTheSave) {
    ASSERT_NO_FATAL_FAILURE(install_with_save());
    make_stamp_stale();
    // A whole start that unpacks, so the kills spread over all of it and a little beyond.
    const auto whole = timed_run("QUIT\n");
    ASSERT_EQ(read_file(save_file), original_save);
    std::uniform_int_distribution<long> delay_us(0, std::max<long>(whole.count(), 5) * 1200);
    int interrupted = 0;
    for (int trial = 0; trial < KILL_TRIALS; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        make_stamp_stale();
        auto process = start();
        std::this_thread::sleep_for(std::chrono::microseconds(delay_us(draw)));
        process->signal(SIGKILL);
        ASSERT_TRUE(process->wait_for(ENDS_WITHIN));
        if (read_file(stamp) == std::optional<std::string>("stale\n")) ++interrupted;
        expect_save_kept(original_save);
        if (HasFailure()) return;
    }
    // Kills that all landed before or after the unpacking would prove little. How many land
    // inside depends on the machine (a sanitizer build starts the game slowly), so only a few
    // are asked for.
    RecordProperty("interrupted_unpackings", interrupted);
    std::cout << KILL_TRIALS << " kills, " << interrupted << " of them inside the unpacking\n";
    EXPECT_GE(interrupted, KILL_TRIALS / 10);
    expect_game_restores_the_save();
    EXPECT_EQ(read_file(save_file), original_save);
}

TEST_F(FaultTrials, KillsWhileSavingNeverDamageTheSave) {
    ASSERT_NO_FATAL_FAILURE(install_with_save());
    // Each round spends a turn (walking into no exit), so every save differs from the last.
    constexpr int ROUNDS = 15;
    std::string rounds = "LOAD\n";
    for (int round = 0; round < ROUNDS; ++round)
        rounds += "GO IN\nSAVE\n";
    const auto began = Clock::now();
    Finished whole = run(rounds + "QUIT\n");
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - began);
    ASSERT_EQ(whole.status, 0) << whole.errors;
    ASSERT_EQ(count_of(whole.out, "YOUR PROGRESS HAS BEEN SAVED: "), ROUNDS) << whole.out;

    std::uniform_int_distribution<long> delay_us(0, std::max<long>(took.count(), 5) * 1000);
    int last_turns = -1;
    int rewritten = 0;
    for (int trial = 0; trial < KILL_TRIALS; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        auto process = start();
        process->write(rounds);
        std::this_thread::sleep_for(std::chrono::microseconds(delay_us(draw)));
        process->signal(SIGKILL);
        ASSERT_TRUE(process->wait_for(ENDS_WITHIN));
        std::optional<std::string> saved = read_file(save_file);
        ASSERT_TRUE(saved) << "the save is gone";
        const Json snapshot = Json::parse(*saved, nullptr, false);
        ASSERT_TRUE(snapshot.is_object()) << "the save is damaged:\n" << *saved;
        const int turns = snapshot.value("turns", -1);
        // Each start loads the last save and saves later turns on top of it.
        EXPECT_GE(turns, last_turns);
        if (turns > last_turns) ++rewritten;
        last_turns = turns;
        EXPECT_EQ(snapshot["player"]["hp"], snapshot["player"]["max_hp"]);
    }
    // A killed save leaves its temporary file behind; the next unpacking sweeps the folder.
    int leftovers = 0;
    for (const auto& entry : fs::directory_iterator(save_file.parent_path()))
        if (entry.path() != save_file) ++leftovers;
    std::cout << KILL_TRIALS << " kills, after " << rewritten << " of which a newer save stood; "
              << leftovers << " temporary files left behind\n";
    EXPECT_GE(rewritten, KILL_TRIALS / 10);
    expect_game_restores_the_save();
}

TEST_F(FaultTrials, AFullDiskWhileUnpackingStopsWithAMessageAndKeepsTheSave) {
    ASSERT_NO_FATAL_FAILURE(install_with_save());
    struct Case {
        const char* what;
        rlim_t limit;
    };
    // Big enough for the carry file but not for the engine library; then too small even for
    // the carry file, so the unpacking stops before anything is removed.
    const std::vector<Case> cases = {
        {"the engine library does not fit", 64 * 1024},
        {"the save cannot even be carried", original_save.size() / 2},
    };
    for (const Case& fault : cases) {
        SCOPED_TRACE(fault.what);
        make_stamp_stale();
        Finished stopped = run("\n", fault.limit);
        EXPECT_EQ(stopped.status, 1);
        EXPECT_NE(stopped.errors.find("KORVEN: cannot unpack embedded game: "), std::string::npos)
            << stopped.errors;
        EXPECT_NE(stopped.errors.find("File too large"), std::string::npos) << stopped.errors;
        EXPECT_EQ(read_file(stamp), std::optional<std::string>("stale\n"));
        expect_save_kept(original_save);
        // With room again, the next start unpacks and the save is there.
        expect_game_restores_the_save();
        EXPECT_EQ(read_file(save_file), original_save);
    }
}

TEST_F(FaultTrials, AFullDiskWhileSavingIsReportedAndTheGameGoesOn) {
    ASSERT_NO_FATAL_FAILURE(install_with_save());
    // Room for what the game prints, not for a save.
    Finished refused = run("LOAD\nSAVE\nINVENTORY\nQUIT\n", original_save.size() / 2);
    EXPECT_EQ(refused.status, 0) << refused.errors;
    const auto reported = refused.out.find("YOUR PROGRESS COULD NOT BE SAVED: FILE TOO LARGE.");
    ASSERT_NE(reported, std::string::npos) << refused.out;
    EXPECT_NE(refused.out.find("EQUIPPED:", reported), std::string::npos)
        << "the game did not go on";
    EXPECT_EQ(read_file(save_file), original_save);
    for (const auto& entry : fs::directory_iterator(save_file.parent_path()))
        EXPECT_EQ(entry.path(), save_file) << "left behind: " << entry.path();
}

TEST_F(FaultTrials, AReallyFullDiskWhileUnpackingAndSaving) {
    if (!mount_small_disk()) GTEST_SKIP() << "cannot mount a small disk here";
    ASSERT_NO_FATAL_FAILURE(install_with_save());
    const std::size_t page = disk_page();
    const std::size_t save_pages = (original_save.size() + page - 1) / page * page;

    // A new version a page bigger than the old on a disk with room for the carry file alone:
    // the unpacking fits, and then the save has no room to go back.
    {
        SCOPED_TRACE("the save cannot be put back");
        fs::remove(install / "app/KORVEN/content/helms.json");
        make_stamp_stale();
        fill_disk_leaving(save_pages);
        // Starting the game would hide the save until the next version comes: the unpacking
        // fails instead, is not stamped, and the next start tries again.
        Finished stopped = run("LOAD\nQUIT\n\n");
        EXPECT_EQ(stopped.status, 1) << stopped.out;
        EXPECT_NE(stopped.errors.find("KORVEN: cannot unpack embedded game: "), std::string::npos)
            << stopped.errors;
        EXPECT_NE(stopped.errors.find("No space left on device"), std::string::npos)
            << stopped.errors;
        EXPECT_EQ(read_file(stamp), std::optional<std::string>("stale\n"));
        expect_save_kept(original_save);
        empty_disk_filler();
        expect_game_restores_the_save();
        EXPECT_EQ(read_file(save_file), original_save);
    }
    // The disk fills in the middle of the unpacking: the old engine library was lost (a damaged
    // install), so the new one needs more room than the old trees gave back.
    {
        SCOPED_TRACE("the disk fills half-way");
        fs::remove(install / "runtime/libkorven.so");
        make_stamp_stale();
        fill_disk_leaving(save_pages * 2);
        Finished stopped = run("\n");
        EXPECT_EQ(stopped.status, 1);
        EXPECT_NE(stopped.errors.find("No space left on device"), std::string::npos)
            << stopped.errors;
        expect_save_kept(original_save);
        empty_disk_filler();
        expect_game_restores_the_save();
        EXPECT_EQ(read_file(save_file), original_save);
    }
    // No room at all for a new save: the old one stays and play goes on.
    {
        SCOPED_TRACE("no room to save");
        fill_disk_leaving(0);
        Finished refused = run("LOAD\nSAVE\nINVENTORY\nQUIT\n");
        EXPECT_EQ(refused.status, 0) << refused.errors;
        const auto reported =
            refused.out.find("YOUR PROGRESS COULD NOT BE SAVED: NO SPACE LEFT ON DEVICE.");
        ASSERT_NE(reported, std::string::npos) << refused.out;
        EXPECT_NE(refused.out.find("EQUIPPED:", reported), std::string::npos);
        EXPECT_EQ(read_file(save_file), original_save);
        empty_disk_filler();
    }
}

// Games started at once, as a player does who opens a second window while the first still
// starts: every one of them reaches the game as if it had been alone.
TEST_F(FaultTrials, GamesStartedAtOnceOnAnEmptyFolderAllReachTheGame) {
    ASSERT_NO_FATAL_FAILURE(learn_a_game_alone());
    for (int round = 0; round < TOGETHER_ROUNDS; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        use_base(base / ("round-" + std::to_string(round)));
        std::vector<std::unique_ptr<e2e::Process>> games;
        for (int i = 0; i < GAMES_TOGETHER; ++i)
            games.push_back(start());
        for (auto& game : games) {
            game->write(PLAY);
            game->close_input();
        }
        for (auto& game : games)
            expect_played(*game);
        expect_installed();
        if (HasFailure()) return;
    }
}

// The install folder's lock, probed without waiting: true when another process holds it.
bool held_by_another(const fs::path& lock_file) {
    const int fd = ::open(lock_file.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return false;
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);  // lets go of it at once when the probe took it
    return held;
}

// Whether `pid` waits for a file lock, as the system lists it; nothing when it does not say.
std::optional<bool> waits_for_a_lock(pid_t pid) {
    std::ifstream locks("/proc/locks");
    if (!locks) return std::nullopt;
    const std::string waiting = "FLOCK", mark = "->", number = " " + std::to_string(pid) + " ";
    for (std::string line; std::getline(locks, line);) {
        if (line.find(mark) != std::string::npos && line.find(waiting) != std::string::npos &&
            line.find(number) != std::string::npos)
            return true;
    }
    return false;
}

TEST_F(FaultTrials, AGameKilledWhileUnpackingLeavesTheWaitingGameToFinish) {
    ASSERT_NO_FATAL_FAILURE(learn_a_game_alone());
    // The first game is stopped while it holds the lock, a second one starts and waits for it,
    // then the first is killed. Catching the first inside its unpacking takes a few tries on a
    // quick machine.
    constexpr int TRIES = 30;
    for (int attempt = 0; attempt < TRIES; ++attempt) {
        use_base(base / ("try-" + std::to_string(attempt)));
        auto first = start();
        bool caught = false;
        const auto give_up = Clock::now() + ENDS_WITHIN;
        while (!caught && !first->wait_for(0ms) && Clock::now() < give_up) {
            if (held_by_another(install / ".unpack-lock")) {
                first->signal(SIGSTOP);
                // It may have let go between the probe and the stop.
                caught = held_by_another(install / ".unpack-lock");
                if (!caught) first->signal(SIGCONT);
            }
            if (fs::exists(stamp)) break;
            std::this_thread::sleep_for(100us);
        }
        if (!caught) continue;

        auto second = start();
        second->write(PLAY);
        second->close_input();
        const auto waited_from = Clock::now();
        std::optional<bool> waiting;
        for (;;) {
            waiting = waits_for_a_lock(second->pid());
            if (!waiting || *waiting || Clock::now() - waited_from > ENDS_WITHIN) break;
            ASSERT_FALSE(second->wait_for(1ms))
                << "the second game did not wait: " << second->errors();
        }
        if (waiting) {
            EXPECT_TRUE(*waiting) << "the second game never waited for the lock";
        }
        first->signal(SIGKILL);
        ASSERT_TRUE(first->wait_for(ENDS_WITHIN));

        expect_played(*second);
        expect_installed();
        std::cout << "caught the unpacking game at try " << attempt + 1 << "\n";
        return;
    }
    FAIL() << "no game was ever seen holding the install folder's lock in " << TRIES << " tries";
}

}  // namespace
}  // namespace korven::faults
