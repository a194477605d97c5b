/*
 * Checks line reading on the scripted console and on `InputBuffer`. The cases cover splitting at
 * LF, CRLF and a lone CR, keeping a line back until it is complete, repairing invalid UTF-8,
 * scripting Ctrl+C at end of input, and the scoped single-key mode.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/presentation/input_buffer.h"
#include "engine/presentation/scripted_console.h"

namespace korven::presentation {
namespace {

// Reads until the console reports end of input with an empty optional.
std::vector<std::string> all_lines(Console& console) {
    std::vector<std::string> lines;
    while (auto line = console.read_line())
        lines.push_back(*line);
    return lines;
}

// A lone CR ends a line just as LF and CRLF do. In "A\r\n\nB", the CRLF counts once, so exactly
// one empty line follows. Blank lines and surrounding spaces survive.
TEST(ReadLine, SplitsAtEveryKindOfLineEnd) {
    const struct {
        const char* label;
        std::string input;
        std::vector<std::string> lines;
    } cases[] = {
        {"nothing", "", {}},
        {"one empty line", "\n", {""}},
        {"scripted session", "START\nLOOK\nQUIT\n", {"START", "LOOK", "QUIT"}},
        {"last line without a line end", "START\nQUIT", {"START", "QUIT"}},
        {"CRLF", "START\r\nLOOK\r\n", {"START", "LOOK"}},
        {"lone CR", "START\rLOOK\r", {"START", "LOOK"}},
        {"CR then empty LF line", "A\r\n\nB", {"A", "", "B"}},
        {"blank lines kept", "\n\nLOOK\n", {"", "", "LOOK"}},
        {"spaces kept", "  take  herb \n", {"  take  herb "}},
    };
    for (const auto& c : cases) {
        ScriptedConsole console(c.input);
        EXPECT_EQ(all_lines(console), c.lines) << c.label;
        EXPECT_EQ(console.read_line(), std::nullopt) << c.label;
    }
}

// The flag passed to `take_line` says whether input has ended. While more may come, a trailing CR
// is held back in case an LF follows; once input has ended, the CR ends the line by itself.
TEST(ReadLine, ALineArrivingInPiecesIsHandedOutOnlyWhenComplete) {
    InputBuffer buffer;
    buffer.append("LO");
    EXPECT_EQ(buffer.take_line(false), std::nullopt);
    buffer.append("OK\r");
    // The "\r" may still be followed by "\n".
    EXPECT_EQ(buffer.take_line(false), std::nullopt);
    buffer.append("\nTA");
    EXPECT_EQ(buffer.take_line(false), "LOOK");
    EXPECT_EQ(buffer.take_line(false), std::nullopt);
    buffer.append("KE\r");
    EXPECT_EQ(buffer.take_line(true), "TAKE");
    EXPECT_EQ(buffer.take_line(true), std::nullopt);
    EXPECT_TRUE(buffer.empty());
}

// An incomplete UTF-8 sequence at the end of one append is not replaced yet. Once the rest
// arrives, the whole sequence passes through unchanged.
TEST(ReadLine, AnInvalidByteSplitAcrossReadsIsReplacedOnce) {
    InputBuffer buffer;
    buffer.append("A\xE2\x82");
    EXPECT_EQ(buffer.take_line(false), std::nullopt);
    buffer.append("\xAC!\n");
    EXPECT_EQ(buffer.take_line(false), "A\xE2\x82\xAC!");
}

// After the scripted input runs out, the next read throws `Interrupted` instead of returning an
// empty optional.
TEST(ReadLine, EndOfInputCanBeScriptedAsCtrlC) {
    ScriptedConsole console("LOOK\n");
    console.interrupt_at_end_of_input();
    EXPECT_EQ(console.read_line(), "LOOK");
    EXPECT_THROW(console.read_line(), Interrupted);
}

// An invalid byte is replaced by U+FFFD, which is the three bytes held in R.
TEST(ReadLine, RepairsInvalidUtf8) {
    const std::string R = "\xEF\xBF\xBD";
    ScriptedConsole console("T\xFFKE\n");
    EXPECT_EQ(console.read_line(), "T" + R + "KE");
}

// `SingleKeyMode` is a scope guard: it leaves the mode even when an exception unwinds the scope.
// On input that is not a terminal, it never enters the mode at all.
TEST(SingleKeyMode, IsLeftWhenTheScopeEndsByAnException) {
    ScriptedConsole console;
    console.set_input_terminal(true);
    try {
        const SingleKeyMode keys(console);
        EXPECT_TRUE(console.in_single_key_mode());
        throw std::runtime_error("boom");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(console.in_single_key_mode());

    // Input that is not a terminal is never switched.
    ScriptedConsole pipe;
    {
        const SingleKeyMode keys(pipe);
        EXPECT_FALSE(pipe.in_single_key_mode());
    }
    EXPECT_EQ(pipe.single_key_mode_entries(), 0);
}

}  // namespace
}  // namespace korven::presentation
