/*
 * Checks `PosixConsole` on real file descriptors. On pipes, the cases cover reading cleaned-up
 * lines, flushing before blocking, and giving no keys and no colour. Ctrl+C is tested by raising
 * or sending SIGINT, and the previous signal handling must come back when the console closes. On a
 * pseudo-terminal, the cases cover single-key mode, decoding keys, discarding keys typed earlier,
 * restoring the terminal, and choosing colour from NO_COLOR and TERM as they were when the console
 * opened. `Pipe` and the fixture own the descriptors and close them at the end. `ScopedVariable`
 * puts back any environment variable a test changes.
 */
#include "engine/presentation/posix_console.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <pty.h>
#include <sys/ioctl.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/presentation/dialogue.h"
#include "engine/presentation/rich_text.h"

namespace korven::presentation {
namespace {

using namespace std::chrono_literals;

// Owns both ends of a pipe. The test writes one end and the console reads the other, or the
// reverse.
struct Pipe {
    int read_end = -1;
    int write_end = -1;
    Pipe() {
        int ends[2];
        if (pipe(ends) != 0) throw std::runtime_error("pipe");
        read_end = ends[0];
        write_end = ends[1];
    }
    // The -1 checks keep an end closed early by `close_write` from being closed twice.
    ~Pipe() {
        close_write();
        if (read_end >= 0) close(read_end);
    }
    // Closing the write end is what lets the reader see end of input.
    void close_write() {
        if (write_end >= 0) close(write_end);
        write_end = -1;
    }
    // `ASSERT_EQ` inside a void function only returns from this function when a write is short.
    void put(std::string_view bytes) const {
        ASSERT_EQ(::write(write_end, bytes.data(), bytes.size()),
                  static_cast<ssize_t>(bytes.size()));
    }
    // What has arrived so far, without waiting.
    std::string available() const {
        std::string got;
        char chunk[4096];
        // The zero timeout makes `poll` return at once, so this never blocks. The loop ends when
        // nothing is ready or `read` returns 0 or an error.
        pollfd ready{read_end, POLLIN, 0};
        while (poll(&ready, 1, 0) == 1 && (ready.revents & POLLIN)) {
            const ssize_t n = ::read(read_end, chunk, sizeof chunk);
            if (n <= 0) break;
            got.append(chunk, static_cast<std::size_t>(n));
        }
        return got;
    }
};

// Puts an environment variable back as it was when the scope ends.
class ScopedVariable {
  public:
    // An empty optional records "unset", which is kept apart from a variable set to an empty
    // string.
    explicit ScopedVariable(const char* name) : name_(name) {
        const char* value = std::getenv(name);
        if (value != nullptr) saved_ = value;
    }
    ~ScopedVariable() {
        if (saved_)
            setenv(name_, saved_->c_str(), 1);
        else
            unsetenv(name_);
    }
    // Copying would restore the same variable twice, from two destructors.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

  private:
    const char* name_;
    std::optional<std::string> saved_;
};

// Both ends are pipes, so colour is plain and keys are not read. The prompt must reach the output
// before the first read returns. After end of input, every further read returns an empty optional.
TEST(PosixConsoleOnPipes, ReadsSanitisedLinesAndWritesBeforeWaiting) {
    Pipe input;
    Pipe output;
    input.put("START\r\nLO\xFFOK\nQUIT");
    input.close_write();
    {
        PosixConsole console(input.read_end, output.write_end);
        EXPECT_FALSE(console.input_is_terminal());
        EXPECT_FALSE(console.output_is_terminal());
        EXPECT_EQ(color_mode(console), ColorMode::Plain);

        console.write("> ");
        EXPECT_EQ(console.read_line(), "START");
        EXPECT_EQ(output.available(), "> ");
        EXPECT_EQ(console.read_line(), "LO\xEF\xBF\xBDOK");
        EXPECT_EQ(console.read_line(), "QUIT");
        EXPECT_EQ(console.read_line(), std::nullopt);
        EXPECT_EQ(console.read_line(), std::nullopt);
        // Keys are only read from a terminal.
        EXPECT_EQ(console.read_key(), std::nullopt);

        print_colored(console, "[RED]BYE[/]");
    }
    // Whatever is still buffered is written when the console closes.
    EXPECT_EQ(output.available(), "BYE\n");
}

// The dialogue reads no keys from a pipe, so "LOOK" is still there to be read as a line
// afterwards.
TEST(PosixConsoleOnPipes, DialogueShowsAllLinesAndReadsNothing) {
    Pipe input;
    Pipe output;
    input.put("LOOK\n");
    PosixConsole console(input.read_end, output.write_end);
    const std::vector<std::string> lines = {"ONE.", "TWO."};
    EXPECT_FALSE(dialogue_lines(console, lines, DialogueSkip::Allowed));
    EXPECT_EQ(output.available(), "ONE.\n\nTWO.\n\n");
    EXPECT_EQ(console.read_line(), "LOOK");
}

TEST(PosixConsoleOnPipes, EnvironmentDistinguishesUnsetFromEmpty) {
    Pipe input;
    Pipe output;
    PosixConsole console(input.read_end, output.write_end);
    const ScopedVariable variable("KORVEN_TEST_VARIABLE");
    unsetenv("KORVEN_TEST_VARIABLE");
    EXPECT_EQ(console.environment("KORVEN_TEST_VARIABLE"), std::nullopt);
    setenv("KORVEN_TEST_VARIABLE", "", 1);
    EXPECT_EQ(console.environment("KORVEN_TEST_VARIABLE"), "");
}

// SIGINT is raised while a complete line is already buffered, yet the next read throws. The
// interrupt is used up by that throw, so the following read returns the buffered line.
TEST(CtrlC, EndsTheNextReadEvenWhenALineIsWaiting) {
    Pipe input;
    Pipe output;
    input.put("LOOK\nLOOK\n");
    PosixConsole console(input.read_end, output.write_end);
    EXPECT_EQ(console.read_line(), "LOOK");
    std::raise(SIGINT);
    EXPECT_THROW(console.read_line(), Interrupted);
    // Noted once: the game may still read after it has said "QUIT.".
    EXPECT_EQ(console.read_line(), "LOOK");
}

// `pthread_kill` sends the signal to the reading thread itself, so the signal is delivered there
// while it waits. The pipe stays empty, so only the signal can end the read. The 50 ms pause lets
// the read begin waiting first.
TEST(CtrlC, InterruptsAReadThatIsAlreadyWaiting) {
    Pipe input;
    Pipe output;
    PosixConsole console(input.read_end, output.write_end);
    const pthread_t reader = pthread_self();
    std::thread interrupter([reader] {
        std::this_thread::sleep_for(50ms);
        pthread_kill(reader, SIGINT);
    });
    EXPECT_THROW(console.read_line(), Interrupted);
    interrupter.join();
}

// The console replaces the SIGINT handler only while it is open. If SIGINT was ignored, it leaves
// it ignored. The third argument at the second `sigaction` call stores the handler that was there
// before, and the test restores it at the end.
TEST(CtrlC, HandlingIsGivenBackWhenTheConsoleCloses) {
    Pipe input;
    Pipe output;
    struct sigaction before {};
    sigaction(SIGINT, nullptr, &before);
    { PosixConsole console(input.read_end, output.write_end); }
    struct sigaction after {};
    sigaction(SIGINT, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);

    // A process started with Ctrl+C ignored keeps ignoring it.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGINT, &ignore, &before);
    {
        PosixConsole console(input.read_end, output.write_end);
        struct sigaction during {};
        sigaction(SIGINT, nullptr, &during);
        EXPECT_EQ(during.sa_handler, SIG_IGN);
    }
    sigaction(SIGINT, &before, nullptr);
}

// A pseudo-terminal: the console works on the follower side, the test types and reads the
// screen on the leader side.
class PosixConsoleOnTerminal : public ::testing::Test {
  protected:
    // The test is skipped where no pseudo-terminal can be opened. The follower side's starting
    // settings are saved for `expect_original_mode`.
    void SetUp() override {
        if (openpty(&leader_, &follower_, nullptr, nullptr, nullptr) != 0)
            GTEST_SKIP() << "no pseudo-terminals here";
        ASSERT_EQ(tcgetattr(follower_, &original_), 0);
    }
    void TearDown() override {
        if (leader_ >= 0) close(leader_);
        if (follower_ >= 0) close(follower_);
    }

    // Writing to the leader side acts like keys typed at a keyboard.
    void type(std::string_view keys) const {
        ASSERT_EQ(::write(leader_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
    }

    // Waits until the terminal driver holds `count` typed bytes for the console: typing reaches
    // it asynchronously.
    bool typed_bytes_arrived(int count) const {
        // FIONREAD reports how many typed bytes are waiting. The test polls it for up to a second.
        const auto deadline = std::chrono::steady_clock::now() + 1s;
        int pending = 0;
        while (ioctl(follower_, FIONREAD, &pending) == 0 && pending < count) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(1ms);
        }
        return pending >= count;
    }

    // Reads the screen until `text` has appeared or a second has passed.
    bool screen_shows(std::string_view text) {
        const auto deadline = std::chrono::steady_clock::now() + 1s;
        while (screen_.find(text) == std::string::npos) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            pollfd ready{leader_, POLLIN, 0};
            if (poll(&ready, 1, 20) != 1) continue;
            char chunk[256];
            const ssize_t n = ::read(leader_, chunk, sizeof chunk);
            if (n > 0) screen_.append(chunk, static_cast<std::size_t>(n));
        }
        return true;
    }

    termios current() const {
        termios now{};
        tcgetattr(follower_, &now);
        return now;
    }

    // Only the fields that single-key mode changes are compared.
    void expect_original_mode() const {
        const termios now = current();
        EXPECT_EQ(now.c_lflag, original_.c_lflag);
        EXPECT_EQ(now.c_iflag, original_.c_iflag);
        EXPECT_EQ(now.c_cc[VMIN], original_.c_cc[VMIN]);
        EXPECT_EQ(now.c_cc[VTIME], original_.c_cc[VTIME]);
    }

    int leader_ = -1;
    int follower_ = -1;
    termios original_{};
    std::string screen_;
};

// Single-key mode turns off line editing and echo, but keeps ISIG so Ctrl+C still raises a signal.
// VMIN of 1 makes each read return after one byte.
TEST_F(PosixConsoleOnTerminal, SingleKeyModeKeepsCtrlCAndIsRestoredOnAnException) {
    PosixConsole console(follower_, follower_);
    ASSERT_TRUE(console.input_is_terminal());
    ASSERT_TRUE(original_.c_lflag & ICANON);
    ASSERT_TRUE(original_.c_lflag & ECHO);
    try {
        const SingleKeyMode keys(console);
        const termios mode = current();
        EXPECT_FALSE(mode.c_lflag & ICANON);
        EXPECT_FALSE(mode.c_lflag & ECHO);
        EXPECT_TRUE(mode.c_lflag & ISIG);
        EXPECT_EQ(mode.c_cc[VMIN], 1);
        throw std::runtime_error("a fault while dialogue is shown");
    } catch (const std::runtime_error&) {
    }
    expect_original_mode();
}

// Each of the three escape sequences becomes one special key, and the typed CR is read as '\n'.
// The final lone ESC has nothing after it, so it is read as the Escape key. All bytes are in place
// before reading, so timing cannot split a sequence.
TEST_F(PosixConsoleOnTerminal, ReadsKeysAndTellsEscapeFromArrowKeys) {
    PosixConsole console(follower_, follower_);
    const SingleKeyMode keys(console);
    const std::string typed = "a\x1b[A\x1b[15~\x1bOP\r\x1b";
    type(typed);
    ASSERT_TRUE(typed_bytes_arrived(static_cast<int>(typed.size())));
    const std::vector<Key> expected = {Key::of('a'),   Key::special(), Key::special(),
                                       Key::special(), Key::of('\n'),  Key::of('\x1b')};
    for (const Key& key : expected)
        EXPECT_EQ(console.read_key(), key);
}

// The Escape and Enter typed before the dialogue would otherwise skip it or end the wait. The
// result is false, so they were dropped. The player thread types Enter only once "ONLY." is on
// screen.
TEST_F(PosixConsoleOnTerminal, KeysTypedBeforeTheDialogueAreDiscarded) {
    PosixConsole console(follower_, follower_);
    type("\x1b\n");
    ASSERT_TRUE(typed_bytes_arrived(2));
    std::thread player([this] {
        if (screen_shows("ONLY.")) type("\n");
    });
    const std::vector<std::string> lines = {"ONLY."};
    EXPECT_FALSE(dialogue_lines(console, lines, DialogueSkip::Allowed));
    player.join();
}

// 'x' is ignored, Enter moves on, and Escape after SECOND skips THIRD. The thread has been joined
// before `screen_` is read here.
TEST_F(PosixConsoleOnTerminal, DialogueWaitsForKeysAndRestoresTheTerminal) {
    PosixConsole console(follower_, follower_);
    std::thread player([this] {
        if (!screen_shows("FIRST.")) return;
        type("x\n");
        if (screen_shows("SECOND.")) type("\x1b");
    });
    const std::vector<std::string> lines = {"FIRST.", "SECOND.", "THIRD."};
    EXPECT_TRUE(dialogue_lines(console, lines, DialogueSkip::Allowed));
    player.join();
    EXPECT_EQ(screen_.find("THIRD."), std::string::npos);
    EXPECT_EQ(screen_.find('x'), std::string::npos) << "typed keys are not echoed";
    expect_original_mode();
}

// The signal arrives while the dialogue waits for a key in single-key mode. The terminal must
// still return to its saved settings.
TEST_F(PosixConsoleOnTerminal, CtrlCDuringDialogueInterruptsAndRestoresTheTerminal) {
    PosixConsole console(follower_, follower_);
    const pthread_t reader = pthread_self();
    std::thread player([this, reader] {
        screen_shows("WAIT.");
        pthread_kill(reader, SIGINT);
    });
    const std::vector<std::string> lines = {"WAIT."};
    EXPECT_THROW(dialogue_lines(console, lines, DialogueSkip::Allowed), Interrupted);
    player.join();
    expect_original_mode();
}

// NO_COLOR and TERM are read when the console opens; nothing in the process changes them
// afterwards, so a change made later is not seen.
TEST_F(PosixConsoleOnTerminal, ColourFollowsTheEnvironmentAsTheConsoleOpened) {
    // The console reads NO_COLOR and TERM when it is constructed. Changing them while one console
    // is open has no effect, but a console opened later sees the change. TERM=dumb gives plain
    // output even with NO_COLOR unset.
    const ScopedVariable no_color("NO_COLOR");
    const ScopedVariable term("TERM");
    unsetenv("NO_COLOR");
    setenv("TERM", "xterm", 1);
    {
        PosixConsole console(follower_, follower_);
        EXPECT_EQ(color_mode(console), ColorMode::Ansi);
        setenv("NO_COLOR", "", 1);
        EXPECT_EQ(color_mode(console), ColorMode::Ansi);
    }
    {
        PosixConsole console(follower_, follower_);
        EXPECT_EQ(color_mode(console), ColorMode::Plain);
    }
    unsetenv("NO_COLOR");
    setenv("TERM", "dumb", 1);
    {
        PosixConsole console(follower_, follower_);
        EXPECT_EQ(color_mode(console), ColorMode::Plain);
        setenv("TERM", "xterm", 1);
        EXPECT_EQ(color_mode(console), ColorMode::Plain);
    }
}

}  // namespace
}  // namespace korven::presentation
