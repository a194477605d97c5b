// The real korven executable at a terminal and on pipes: line editing, history across games,
// completion, wrapping to the window, Ctrl+C, and the command-line options.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "launcher/digest.h"
#include "process.h"
#include "screen.h"
#include "terminal.h"

namespace korven::e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Long enough for a loaded machine and a sanitizer build.
constexpr auto WITHIN = 60s;

const std::string LEFT = "\x1b[D";
const std::string RIGHT = "\x1b[C";
const std::string UP = "\x1b[A";
const std::string HOME = "\x1b[H";
const std::string CTRL_A = "\x01";
const std::string CTRL_C = "\x03";
const std::string CTRL_D = "\x04";
const std::string CTRL_E = "\x05";
const std::string CTRL_K = "\x0b";
const std::string CTRL_U = "\x15";
const std::string CTRL_W = "\x17";
const std::string TAB = "\t";
const std::string ENTER = "\r";

const std::string CAMP_DESCRIPTION =
    "WIND TEARS AT YOUR LEAN-TO AND SCATTERS THE LAST ASHES OF THE FIRE. THE RUINED KEEP HUNCHES "
    "ON THE RIDGE TO THE NORTH, AND A GOAT TRACK RUNS EAST ALONG THE CLIFF. YOUR SUPPLIES CAME UP "
    "THE HILL IN A CRATE; WHAT IS IN IT IS ALL YOU HAVE.";

std::string read_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string without_colour(const std::string& text) {
    return std::regex_replace(text, std::regex("\x1b\\[[0-9;]*m"), "");
}

std::vector<std::string> screen_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    for (std::size_t end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
        lines.push_back(text.substr(at, end - at));
    lines.push_back(text.substr(at));
    return lines;
}

void expect_same_settings(const termios& after, const termios& before) {
    EXPECT_EQ(after.c_iflag, before.c_iflag);
    EXPECT_EQ(after.c_oflag, before.c_oflag);
    EXPECT_EQ(after.c_cflag, before.c_cflag);
    EXPECT_EQ(after.c_lflag, before.c_lflag);
    EXPECT_EQ(std::string(std::begin(after.c_cc), std::end(after.c_cc)),
              std::string(std::begin(before.c_cc), std::end(before.c_cc)));
}

class TerminalTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "korven-term-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        base = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(base, ignored);
    }

    std::map<std::string, std::string> environment() const {
        std::map<std::string, std::string> variables{
            {"LOCALAPPDATA", base.string()},
            {"XDG_STATE_HOME", (base / "state").string()},
            {"HOME", base.string()},
            {"TERM", "xterm-256color"},
            {"NO_COLOR", ""},
        };
#ifdef KORVEN_SANITIZED_BUILD
        variables["ASAN_OPTIONS"] = "detect_leaks=0";
#endif
        return variables;
    }

    // The game at a terminal, waiting at the start menu's prompt.
    std::unique_ptr<Terminal> play(int columns = 80) {
        auto terminal = std::make_unique<Terminal>(KORVEN_EXECUTABLE, environment(), columns);
        const auto prompt = terminal->wait_for_text("> ", 0, WITHIN);
        EXPECT_TRUE(prompt) << terminal->screen();
        mark = prompt.value_or(0);
        return terminal;
    }

    // The prompt may reach the screen before the editor takes the keys one by one; keys typed
    // in that moment would meet the terminal's own line editing (Ctrl+D, Ctrl+U, Ctrl+W).
    static bool wait_for_editing(const Terminal& terminal) {
        const auto deadline = std::chrono::steady_clock::now() + WITHIN;
        while (terminal.settings().c_lflag & ICANON) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }

    // Types `keys` and waits for `answer` to appear after what was on the screen before.
    void expect_answer(Terminal& terminal, const std::string& keys, const std::string& answer) {
        ASSERT_TRUE(wait_for_editing(terminal));
        terminal.type(keys);
        const auto found = terminal.wait_for_text(answer, mark, WITHIN);
        ASSERT_TRUE(found) << "no " << answer << " after typing a line; screen:\n"
                           << terminal.screen().substr(mark);
        const auto prompt = terminal.wait_for_text("> ", *found, WITHIN);
        ASSERT_TRUE(prompt);
        mark = *prompt;
    }

    void quit(Terminal& terminal) {
        ASSERT_TRUE(wait_for_editing(terminal));
        terminal.type("QUIT" + ENTER);
        EXPECT_EQ(terminal.wait_for_exit(WITHIN), 0);
    }

    fs::path base;
    std::size_t mark = 0;
};

TEST_F(TerminalTest, TheTypedLineCanBeEdited) {
    struct Case {
        const char* label;
        std::string keys;
        std::string answer;
    };
    const std::vector<Case> cases = {
        {"left arrow", "SART" + LEFT + LEFT + LEFT + "T" + ENTER, "WINDSWEPT CAMP"},
        {"home key", "RATE" + HOME + "LOOK C" + ENTER, "CRATE LOOKS READY TO BREAK."},
        {"right arrow", "STTUS" + LEFT + LEFT + LEFT + RIGHT + LEFT + "A" + ENTER, "NAME: KORVEN"},
        {"Ctrl+U", "LOOK BAG" + CTRL_U + "INV" + ENTER, "EQUIPPED:"},
        {"Ctrl+W", "HELP ME" + CTRL_W + ENTER, "BASIC COMMANDS:"},
        {"Ctrl+A and Ctrl+K", "XYZZY" + CTRL_A + CTRL_K + "STAT" + ENTER, "NAME: KORVEN"},
        {"Ctrl+A and Ctrl+E", "NVENTORY" + CTRL_A + "I" + CTRL_E + ENTER, "EQUIPPED:"},
        {"Ctrl+D inside a line", "STAXTUS" + LEFT + LEFT + LEFT + LEFT + CTRL_D + ENTER,
         "NAME: KORVEN"},
        {"letters beyond ASCII", "TAKE \xC3\xA9pe" + LEFT + "\xC3\xA9" + ENTER,
         "NO \xC3\x89P\xC3\x89"
         "E HERE."},
    };
    auto terminal = play();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        expect_answer(*terminal, c.keys, c.answer);
    }
    quit(*terminal);
}

TEST_F(TerminalTest, EarlierCommandsAreRecalledInTheNextGame) {
    {
        auto terminal = play();
        expect_answer(*terminal, "START" + ENTER, "WINDSWEPT CAMP");
        expect_answer(*terminal, "INVENTORY" + ENTER, "EQUIPPED:");
        quit(*terminal);
    }
    const fs::path history = base / "state" / "KORVEN" / "history";
    EXPECT_EQ(read_text(history), "START\nINVENTORY\nQUIT\n") << "no blanks, no repeats";

    auto terminal = play();
    expect_answer(*terminal, "START" + ENTER, "WINDSWEPT CAMP");
    // Newest first: START of this game, then QUIT and INVENTORY of the last.
    expect_answer(*terminal, UP + UP + UP + ENTER, "EQUIPPED:");
    quit(*terminal);
    EXPECT_EQ(read_text(history), "START\nINVENTORY\nQUIT\nSTART\nINVENTORY\nQUIT\n");
}

TEST_F(TerminalTest, AHistoryThatCannotBeKeptDoesNotStopTheGame) {
    std::ofstream(base / "state") << "a file where the folder should be";
    auto terminal = play();
    expect_answer(*terminal, "START" + ENTER, "WINDSWEPT CAMP");
    expect_answer(*terminal, "STATUS" + ENTER, "NAME: KORVEN");
    expect_answer(*terminal, UP + ENTER, "NAME: KORVEN");
    quit(*terminal);
}

TEST_F(TerminalTest, TabCompletesWhatIsInViewAndNothingHidden) {
    auto terminal = play();
    expect_answer(*terminal, "STA" + TAB + " GAME" + ENTER, "WINDSWEPT CAMP");
    expect_answer(*terminal, "LOOK CR" + TAB + ENTER, "CRATE LOOKS READY TO BREAK.");
    // The crate holds a bandage, which the room does not show.
    expect_answer(*terminal, "TAKE BAN" + TAB + ENTER, "NO BAN HERE.");
    quit(*terminal);
}

TEST_F(TerminalTest, LongLinesBreakAtBlanksToTheWindowWithColourWhole) {
    for (const int columns : {40, 100}) {
        SCOPED_TRACE(columns);
        auto terminal = play(columns);
        expect_answer(*terminal, "START" + ENTER, "YOU CAN SEE:");
        const std::string shown = terminal->screen().substr(0, mark);
        const std::size_t from = shown.find("WIND TEARS");
        const std::size_t to = shown.find("\r\n\r\n", from);
        ASSERT_NE(to, std::string::npos) << shown;
        const std::string description = shown.substr(from, to - from);

        // Every escape sequence is a whole colour switch.
        const std::string no_escapes =
            std::regex_replace(description, std::regex("\x1b\\[(38;2;\\d+;\\d+;\\d+|0)m"), "");
        EXPECT_EQ(no_escapes.find('\x1b'), std::string::npos) << description;
        EXPECT_NE(description.find("\x1b[0m"), std::string::npos) << "colour is on";

        std::string joined;
        std::size_t widest = 0;
        for (const std::string& line : screen_lines(without_colour(description))) {
            widest = std::max(widest, line.size());
            joined += (joined.empty() ? "" : " ") + line;
        }
        EXPECT_LE(widest, static_cast<std::size_t>(columns));
        EXPECT_GT(widest, static_cast<std::size_t>(columns) - 12) << "lines fill the window";
        EXPECT_EQ(joined, CAMP_DESCRIPTION) << "broken only at blanks";
        quit(*terminal);
    }
}

TEST_F(TerminalTest, AWindowThatChangesSizeIsFollowed) {
    auto terminal = play(100);
    expect_answer(*terminal, "START" + ENTER, "YOU CAN SEE:");
    terminal->resize(40);
    const std::size_t before = mark;
    expect_answer(*terminal, "LOOK" + ENTER, "YOU CAN SEE:");
    const std::string view = without_colour(terminal->screen().substr(before, mark - before));
    for (const std::string& line : screen_lines(view))
        EXPECT_LE(line.size(), 40u) << line;
    quit(*terminal);
}

// A line being typed when the window changes size is drawn again at the new width: the screen
// (one that reflows its wrapped lines, as tmux does) shows the prompt and the whole line,
// wrapped at the new width, with nothing of the old drawing left over, and the game receives
// exactly what was typed.
TEST_F(TerminalTest, ALineBeingTypedIsDrawnAgainAtTheNewWidth) {
    struct Case {
        int from;
        int to;
    };
    const std::string before_resize = "LONG WAY ROUND THROUGH THE THORNS AND THE NETTLES OF";
    const std::string after_resize = " THE KEEP YARD TO THE GATE";
    // The verb goes in last, at the start of the line, rows above the cursor.
    const std::string typed = "TAKE " + before_resize + after_resize;
    for (const Case c : {Case{50, 23}, Case{23, 70}}) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to) + " columns");
        auto terminal = play(c.from);
        expect_answer(*terminal, "START" + ENTER, "YOU CAN SEE:");
        ASSERT_TRUE(wait_for_editing(*terminal));
        // Typed with the cursor moved back, so it is not at the end of the line.
        terminal->type(before_resize + LEFT + LEFT + RIGHT);
        ASSERT_TRUE(terminal->wait_for_text("THORNS", mark, WITHIN)) << terminal->screen();
        // The echo of the last keys comes before the resize, which the screen takes in order.
        const auto settle = [&terminal] {
            for (std::size_t seen = 0; seen != terminal->screen().size();) {
                seen = terminal->screen().size();
                terminal->wait_for_text("\x01", seen, 200ms);
            }
        };
        settle();
        const std::size_t resized_at = terminal->screen().size();
        terminal->resize(c.to);
        settle();
        terminal->type(RIGHT + after_resize + HOME + "TAKE " + ENTER);
        expect_answer(*terminal, "", "HERE.");

        Screen screen(static_cast<std::size_t>(c.from));
        screen.feed(std::string_view(terminal->screen()).substr(0, resized_at));
        screen.resize(static_cast<std::size_t>(c.to));
        screen.feed(std::string_view(terminal->screen()).substr(resized_at));
        const std::vector<std::string> rows = screen.rows();
        std::size_t answer = 0;
        while (answer < rows.size() && !rows[answer].starts_with("NO LONG"))
            ++answer;
        ASSERT_LT(answer, rows.size()) << "no answer on the screen";
        // The line, from the prompt, in rows as wide as the window.
        const std::string shown = "> " + typed;
        const std::size_t line_rows = (shown.size() + c.to - 1) / static_cast<std::size_t>(c.to);
        ASSERT_GE(answer, line_rows);
        for (std::size_t i = 0; i < line_rows; ++i) {
            const std::size_t from = i * static_cast<std::size_t>(c.to);
            std::string expected = shown.substr(from, static_cast<std::size_t>(c.to));
            expected.erase(expected.find_last_not_of(' ') + 1);
            EXPECT_EQ(rows[answer - line_rows + i], expected) << "row " << i;
        }
        for (std::size_t i = 0; i + line_rows < answer; ++i) {
            EXPECT_EQ(rows[i].find("TAKE"), std::string::npos) << "left over: " << rows[i];
            EXPECT_EQ(rows[i].find("NETTLES"), std::string::npos) << "left over: " << rows[i];
        }
        // What the game received comes back in its answer, broken at blanks.
        std::string answered;
        for (std::size_t i = answer; i < rows.size() && !rows[i].empty(); ++i)
            answered += (answered.empty() ? "" : " ") + rows[i];
        EXPECT_EQ(answered, "NO " + typed.substr(5) + " HERE.");
        quit(*terminal);
    }
}

// The first prompt is shown before the line editor is loaded, so each way out is tried there
// and at a later prompt, where the editor reads.
TEST_F(TerminalTest, CtrlCAndTheEndOfInputLeaveTheTerminalAsItWas) {
    struct Case {
        const char* label;
        std::string keys;
    };
    const std::vector<Case> cases = {
        {"Ctrl+C at the prompt", CTRL_C},
        {"Ctrl+C in the middle of a line", "LOO" + LEFT + CTRL_C},
        {"Ctrl+D at the prompt", CTRL_D},
    };
    for (const bool first_prompt : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.label) + (first_prompt ? ", first prompt" : ", later"));
            auto terminal = play();
            if (!first_prompt) expect_answer(*terminal, "START" + ENTER, "WINDSWEPT CAMP");
            ASSERT_TRUE(wait_for_editing(*terminal));
            terminal->type(c.keys);
            ASSERT_EQ(terminal->wait_for_exit(WITHIN), 0) << terminal->screen();
            EXPECT_TRUE(terminal->screen().ends_with("\r\nQUIT.\r\n")) << terminal->screen();
            if (c.keys == CTRL_D) {
                EXPECT_EQ(terminal->screen().find("^D"), std::string::npos) << terminal->screen();
            }
            expect_same_settings(terminal->settings(), terminal->initial_settings());
        }
    }
}

TEST_F(TerminalTest, AGameKilledAtThePromptLeavesTheTerminalAsItWas) {
    for (const bool first_prompt : {true, false}) {
        for (const int signal_number : {SIGTERM, SIGHUP}) {
            SCOPED_TRACE(std::to_string(signal_number) + (first_prompt ? ", first prompt" : ""));
            auto terminal = play();
            if (!first_prompt) expect_answer(*terminal, "START" + ENTER, "WINDSWEPT CAMP");
            ASSERT_TRUE(wait_for_editing(*terminal));
            terminal->send_signal(signal_number);
            ASSERT_EQ(terminal->wait_for_exit(WITHIN), 128 + signal_number);
            expect_same_settings(terminal->settings(), terminal->initial_settings());
        }
    }
}

// On a pipe the game writes exactly what it wrote before it knew about terminals: the golden
// transcript was taken from that build, with the shipped world. A deliberate change to the
// shipped world or to a message changes it too: take it again from a pipe run
// (`korven < pipe_session.in > pipe_session.out`, fresh LOCALAPPDATA) and check that the
// difference is that change alone.
TEST_F(TerminalTest, APipeGetsTheSameBytesAsEver) {
    Process game(KORVEN_EXECUTABLE, environment());
    game.write(read_text(fs::path(KORVEN_GOLDEN_DIR) / "pipe_session.in"));
    game.close_input();
    ASSERT_EQ(game.wait_for(WITHIN), 0) << game.errors();
    EXPECT_EQ(game.out(), read_text(fs::path(KORVEN_GOLDEN_DIR) / "pipe_session.out"));
    EXPECT_EQ(game.errors(), "");
}

TEST_F(TerminalTest, HelpAndVersionAnswerWithoutUnpacking) {
    {
        Process help(KORVEN_EXECUTABLE, environment(), {"--help"});
        help.close_input();
        ASSERT_EQ(help.wait_for(WITHIN), 0);
        EXPECT_TRUE(help.out().starts_with("usage: korven [--help | --version]\n")) << help.out();
        EXPECT_NE(help.out().find("korven(6)"), std::string::npos);
        EXPECT_EQ(help.errors(), "");
    }
    {
        Process version(KORVEN_EXECUTABLE, environment(), {"--version"});
        version.close_input();
        ASSERT_EQ(version.wait_for(WITHIN), 0);
        const std::string archive = read_text(KORVEN_PAYLOAD);
        EXPECT_EQ(version.out(), "korven " KORVEN_VERSION "\npayload SHA-256 " +
                                     launcher::sha256_hex(std::as_bytes(std::span(archive))) +
                                     "\n");
    }
    EXPECT_FALSE(fs::exists(base / "KORVEN")) << "nothing was unpacked";
}

TEST_F(TerminalTest, AnyOtherArgumentIsRefusedWithTheUsageLine) {
    const std::vector<std::vector<std::string>> misuses = {
        {"-h"}, {"--play"}, {"START"}, {"--help", "--version"}, {""}};
    for (const auto& arguments : misuses) {
        SCOPED_TRACE(arguments.front());
        Process game(KORVEN_EXECUTABLE, environment(), arguments);
        game.close_input();
        ASSERT_EQ(game.wait_for(WITHIN), 2);
        EXPECT_EQ(game.errors(), "usage: korven [--help | --version]\n");
        EXPECT_EQ(game.out(), "");
    }
    EXPECT_FALSE(fs::exists(base / "KORVEN"));
}

}  // namespace
}  // namespace korven::e2e
