/*
 * Checks the colour-markup helpers: `color_spans` finds coloured ranges,
 * `apply_color_to_selection` wraps a selection in tags, and `clear_color_from_selection` removes
 * them. Every position in these cases counts characters and not bytes. A selection is a half-open
 * range [start, end). Both editing calls return the new text together with a selection that still
 * covers the same visible characters. Each table row is checked on its own, and the row's text is
 * printed when it fails.
 */
#include "engine/presentation/color_editing.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace korven::presentation {
namespace {

// Each tag takes up character positions. In "[RED]a[BLUE]b[/]c[/]", 'b' sits at 12, so BLUE spans
// 12..13 and closes first; RED spans 5..17. A span left unclosed runs to the text's length, which
// is 20 in the GOLD row.
TEST(ColorSpans, ComeInClosingOrderThenTheUnclosedOutermostFirst) {
    const struct {
        std::string text;
        std::vector<ColorSpan> spans;
    } cases[] = {
        {"PLAIN", {}},
        {"[RED][/]", {}},
        {"[RED]abc", {{5, 8, "RED"}}},
        {"[red]abc[/]", {{5, 8, "RED"}}},
        // An outer span's range includes the tags nested inside it.
        {"[RED]a[BLUE]b[/]c[/]", {{12, 13, "BLUE"}, {5, 17, "RED"}}},
        {"[RED]a[BLUE]b[GOLD]c", {{5, 20, "RED"}, {12, 20, "BLUE"}, {19, 20, "GOLD"}}},
        // A closing tag with nothing open is ignored but still counts as characters.
        {"[/]x[GREEN]y[/]", {{11, 12, "GREEN"}}},
        {"[GREEN]", {}},
        // Positions count characters, not bytes.
        {"\xC3\x89[PINK]\xC3\x89\xC3\x89[/]", {{7, 9, "PINK"}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(color_spans(c.text), c.spans) << c.text;
}

// The colour name is upper-cased in the tag, and the selection moves past the opening tag.
// "[ORANGE]" is 8 characters, so 4..8 becomes 12..16. In the last row, "É" counts as one
// character, so "[GOLD]" moves 1..3 to 7..9.
TEST(ApplyColor, WrapsTheSelectionAndKeepsItOnTheSameCharacters) {
    const struct {
        std::string text;
        std::int64_t start, end;
        std::string color;
        SelectionEdit edit;
    } cases[] = {
        {"THE CAMP", 4, 8, "orange", {"THE [ORANGE]CAMP[/]", 12, 16}},
        {"ABC", 0, 3, "Red", {"[RED]ABC[/]", 5, 8}},
        {"\xC3\x89T\xC3\x89!", 1, 3, "GOLD", {"\xC3\x89[GOLD]T\xC3\x89[/]!", 7, 9}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(apply_color_to_selection(c.text, c.start, c.end, c.color), c.edit) << c.text;
}

// Returns the message of a thrown `std::invalid_argument`, or a fixed marker when nothing is
// thrown. Any other exception type passes through to the test.
std::string failure_of(auto&& call) {
    try {
        call();
    } catch (const std::invalid_argument& error) {
        return error.what();
    }
    return "(no failure)";
}

// The first call's selection 1..1 is empty, yet the colour error is reported, so the colour is
// checked first. A bracketed tag is not accepted as a colour name. For "ABC", the bad ranges are
// empty, reversed, negative or past the 3 characters.
TEST(ApplyColor, RefusesUnknownColoursBeforeLookingAtTheSelection) {
    EXPECT_EQ(failure_of([] { apply_color_to_selection("ABC", 1, 1, "teal"); }),
              "Unknown text color: teal");
    EXPECT_EQ(failure_of([] { apply_color_to_selection("ABC", 0, 1, "[RED]"); }),
              "Unknown text color: [RED]");
    const std::pair<std::int64_t, std::int64_t> bad_selections[] = {
        {1, 1}, {2, 1}, {-1, 2}, {0, 4}, {3, 4}};
    for (const auto& [start, end] : bad_selections)
        EXPECT_EQ(failure_of([&, start = start, end = end] {
                      apply_color_to_selection("ABC", start, end, "red");
                  }),
                  "Select one or more characters to color.")
            << start << ".." << end;
}

// The selection either holds tags, which are removed, or sits exactly between an opening and a
// closing tag, which are both removed; otherwise the text is unchanged. In "[RED]AB[/]C", the
// range 6..11 holds only "[/]". Removing it leaves "[RED]ABC", and the selection shrinks to 6..8.
// An unknown name such as TEAL is not treated as a tag.
TEST(ClearColor, RemovesInnerTagsOrTheSurroundingPairOrNothing) {
    const struct {
        const char* label;
        std::string text;
        std::int64_t start, end;
        SelectionEdit edit;
    } cases[] = {
        {"exact fill of a pair", "A [GREEN]TREE[/] B", 9, 13, {"A TREE B", 2, 6}},
        {"lower-case tag", "[green]TREE[/]", 7, 11, {"TREE", 0, 4}},
        {"tags inside the selection", "A [RED]B[/] C", 0, 13, {"A B C", 0, 5}},
        {"only a closing tag inside", "[RED]AB[/]C", 6, 11, {"[RED]ABC", 6, 8}},
        {"plain text", "PLAIN TEXT", 0, 5, {"PLAIN TEXT", 0, 5}},
        {"pair not exactly around", "[GREEN]TREE[/]", 8, 11, {"[GREEN]TREE[/]", 8, 11}},
        {"closing tag before, not opening", "[/]TREE[/]", 3, 7, {"[/]TREE[/]", 3, 7}},
        {"unknown colour before", "[TEAL]TREE[/]", 6, 10, {"[TEAL]TREE[/]", 6, 10}},
        {"non-ASCII", "\xC3\x89[CYAN]\xC3\x89[/]", 7, 8, {"\xC3\x89\xC3\x89", 1, 2}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(clear_color_from_selection(c.text, c.start, c.end), c.edit) << c.label;
}

// Clearing rejects the same kinds of range as applying, with its own message.
TEST(ClearColor, RefusesAnEmptyOrOutOfRangeSelection) {
    const std::pair<std::int64_t, std::int64_t> bad_selections[] = {
        {2, 2}, {3, 1}, {-1, 1}, {0, 4}};
    for (const auto& [start, end] : bad_selections)
        EXPECT_EQ(failure_of([&, start = start, end = end] {
                      clear_color_from_selection("ABC", start, end);
                  }),
                  "Select one or more characters to clear.")
            << start << ".." << end;
}

// "ROAD" sits at 17..21. Applying PINK gives "[PINK]ROAD[/]" with the selection at 23..27.
// Clearing then finds that exact pair, removes it and gives back 17..21.
TEST(EditorOperations, ApplyThenClearGivesBackTheText) {
    const std::string text = "THE [GOLD]OLD[/] ROAD";
    const SelectionEdit coloured = apply_color_to_selection(text, 17, 21, "PINK");
    const SelectionEdit cleared =
        clear_color_from_selection(coloured.text, coloured.start, coloured.end);
    EXPECT_EQ(cleared, (SelectionEdit{text, 17, 21}));
}

}  // namespace
}  // namespace korven::presentation
