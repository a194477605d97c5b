/*
 * Checks WordWrap, which breaks output at blanks to fit a window width. It hard-breaks only words
 * too long for a whole line, counting characters rather than bytes and giving colour sequences no
 * width. It keeps its column between calls until a line end or at_line_start resets it, and reads
 * the width anew on each call.
 */
#include "engine/presentation/word_wrap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korven::presentation {
namespace {

const std::string RED = "\x1b[38;2;255;92;79m";
const std::string OFF = "\x1b[0m";

struct WrapCase {
    const char* label;
    std::string text;
    std::size_t width;
    std::string expected;
};

// For "AB CDEFGHIJ" at width 4, AB fits, the long word moves to a new line and is cut every 4
// columns. In the last case the cut after "C" falls inside the red run without splitting a
// sequence.
TEST(WordWrap, BreaksAtBlanksAndOnlyInsideWordsWiderThanTheWindow) {
    const std::vector<WrapCase> cases = {
        {"fits", "ONE TWO\n", 10, "ONE TWO\n"},
        {"exactly the width", "ONE TWO\n", 7, "ONE TWO\n"},
        {"break drops the blanks", "ONE TWO  THREE\n", 8, "ONE TWO\nTHREE\n"},
        {"several breaks", "AA BB CC DD EE\n", 5, "AA BB\nCC DD\nEE\n"},
        {"long word breaks where it must", "ABCDEFGHIJ\n", 4, "ABCD\nEFGH\nIJ\n"},
        {"long word after a short one", "AB CDEFGHIJ\n", 4, "AB\nCDEF\nGHIJ\n"},
        {"leading blanks of a line stay", "   KORVEN   \n", 20, "   KORVEN   \n"},
        {"line ends reset the column", "ONE\nTWO THREE\n", 9, "ONE\nTWO THREE\n"},
        {"a prompt keeps its blank", "\n> ", 10, "\n> "},
        {"no width, no change", "ONE TWO THREE FOUR\n", 0, "ONE TWO THREE FOUR\n"},
        {"characters, not bytes", "\xC3\x89P\xC3\x89\xC3\x89 \xC3\x89P\xC3\x89\xC3\x89\n", 9,
         "\xC3\x89P\xC3\x89\xC3\x89 \xC3\x89P\xC3\x89\xC3\x89\n"},
        {"colour takes no width", RED + "ONE" + OFF + " " + RED + "TWO" + OFF + "\n", 7,
         RED + "ONE" + OFF + " " + RED + "TWO" + OFF + "\n"},
        {"colour stays whole at a break", RED + "ONE TWO" + OFF + "\n", 4,
         RED + "ONE\nTWO" + OFF + "\n"},
        {"colour stays whole inside a long word", "AB" + RED + "CD" + OFF + "EF\n", 3,
         "AB" + RED + "C\nD" + OFF + "EF\n"},
    };
    for (const WrapCase& c : cases) {
        WordWrap wrap;
        EXPECT_EQ(wrap.wrap(c.text, c.width), c.expected) << c.label;
    }
}

TEST(WordWrap, KeepsTheColumnAcrossWritesUntilTheLineEnds) {
    WordWrap wrap;
    EXPECT_EQ(wrap.wrap("> ", 10), "> ");
    EXPECT_EQ(wrap.column(), 2u);
    wrap.at_line_start();  // the player pressed ENTER
    EXPECT_EQ(wrap.wrap("ONE TWO ", 10), "ONE TWO ");
    // "ONE TWO " left the column at 8. THREE's 5 columns would reach 13, past 10, so the break
    // comes before it.
    EXPECT_EQ(wrap.wrap("THREE\n", 10), "\nTHREE\n");
    EXPECT_EQ(wrap.column(), 0u);
    // A narrower window from the next write on.
    EXPECT_EQ(wrap.wrap("ONE TWO\n", 4), "ONE\nTWO\n");
}

}  // namespace
}  // namespace korven::presentation
