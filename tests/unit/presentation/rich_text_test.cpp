/*
 * Checks the colour markup layer. Bracket tags such as [RED]...[/] are either stripped to plain
 * text or turned into terminal colour sequences, and status words get tags added. The
 * colour-or-plain choice is read from the console's environment and output stream. print_colored
 * chains word tagging, rendering and a line end; the last tests pin room-text wrapping, centred
 * titles and stack labels.
 */
#include "engine/presentation/rich_text.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/presentation/scripted_console.h"
#include "engine/presentation/ui.h"

namespace korven::presentation {
namespace {

// Expected opening sequences, built as the ColorTable test builds every colour: "\x1b[38;2;" then
// the colour's terminal triple then "m".
const std::string RED_ON = "\x1b[38;2;255;92;79m";
const std::string BLUE_ON = "\x1b[38;2;111;168;239m";
const std::string GOLD_ON = "\x1b[38;2;232;189;88m";
const std::string PINK_ON = "\x1b[38;2;237;142;173m";
const std::string PURPLE_ON = "\x1b[38;2;170;131;232m";
// Written wherever a span closes, and once at the end of text that leaves any colour open.
const std::string OFF = "\x1b[0m";

struct RenderCase {
    std::string markup;
    std::string plain;
    std::string ansi;
};

class Rendering : public ::testing::TestWithParam<RenderCase> {};

// Both plain paths share one expectation, so Plain rendering and stripping cannot drift apart.
TEST_P(Rendering, PlainRemovesTagsAndAnsiTurnsThemIntoSequences) {
    const RenderCase& c = GetParam();
    EXPECT_EQ(render_colored_text(c.markup, ColorMode::Plain), c.plain);
    EXPECT_EQ(strip_color_markup(c.markup), c.plain);
    EXPECT_EQ(render_colored_text(c.markup, ColorMode::Ansi), c.ansi);
}

// In "[[RED]]" only the inner name is a tag and the outer brackets stay as text, giving "[]"
// plain; the span is never closed, so the ANSI form ends with one reset.
INSTANTIATE_TEST_SUITE_P(
    Markup, Rendering,
    ::testing::Values(RenderCase{"NO TAGS AT ALL", "NO TAGS AT ALL", "NO TAGS AT ALL"},
                      RenderCase{"[RED]A[/]", "A", RED_ON + "A" + OFF},
                      // Names match in any letter case.
                      RenderCase{"[red]A[/]", "A", RED_ON + "A" + OFF},
                      RenderCase{"[Red]A[/]", "A", RED_ON + "A" + OFF},
                      // Nesting: the enclosing colour resumes after the inner one closes.
                      RenderCase{"[RED]a[BLUE]b[/]c[/]", "abc",
                                 RED_ON + "a" + BLUE_ON + "b" + OFF + RED_ON + "c" + OFF},
                      // A surplus closing tag writes one more reset.
                      RenderCase{"[GOLD]THE [PINK]DUNGEON[/] WAITS[/][/]", "THE DUNGEON WAITS",
                                 GOLD_ON + "THE " + PINK_ON + "DUNGEON" + OFF + GOLD_ON + " WAITS" +
                                     OFF + OFF},
                      RenderCase{"[/]A", "A", OFF + "A"},
                      // Left open: the colour runs to the end and one reset ends the text, however
                      // many colours are still open.
                      RenderCase{"[RED]abc", "abc", RED_ON + "abc" + OFF},
                      RenderCase{"[RED]a[BLUE]b[GOLD]c", "abc",
                                 RED_ON + "a" + BLUE_ON + "b" + GOLD_ON + "c" + OFF},
                      // Not tags: unknown names, spaces inside the brackets, broken brackets.
                      RenderCase{"[DARKRED]A", "[DARKRED]A", "[DARKRED]A"},
                      RenderCase{"[ RED ]A", "[ RED ]A", "[ RED ]A"},
                      RenderCase{"[RED A[/ ] []", "[RED A[/ ] []", "[RED A[/ ] []"},
                      RenderCase{"[[RED]]", "[]", "[" + RED_ON + "]" + OFF},
                      RenderCase{"[CORNFLOWER", "[CORNFLOWER", "[CORNFLOWER"},
                      // Line breaks are ordinary characters; the colour stays on across them.
                      RenderCase{"[RED]A\nB[/]", "A\nB", RED_ON + "A\nB" + OFF},
                      RenderCase{"[GRAY]\xC3\x89T\xC3\x89[/]", "\xC3\x89T\xC3\x89",
                                 "\x1b[38;2;170;163;154m\xC3\x89T\xC3\x89" + OFF}));

// Each TEXT_COLORS entry must work as a tag under its own name, with its terminal field spliced
// into the sequence, so adding a colour to the table is enough to make its tag render.
TEST(ColorTable, EveryColourIsATagWithItsTerminalTriple) {
    for (const TextColor& color : TEXT_COLORS) {
        const std::string markup = "[" + std::string(color.name) + "]X[/]";
        EXPECT_EQ(render_colored_text(markup, ColorMode::Ansi),
                  "\x1b[38;2;" + std::string(color.terminal) + "mX" + OFF)
            << color.name;
    }
    // The one colour whose terminal value is not its preview colour.
    EXPECT_EQ(find_text_color("red")->terminal, "255;92;79");
    EXPECT_EQ(find_text_color("RED")->preview, "#ef6a5b");
    // Lookup ignores letter case and gives nullptr for a name not in the table, which is why
    // [DARKRED] stays literal text.
    EXPECT_EQ(find_text_color("DARKRED"), nullptr);
}

struct SemanticCase {
    std::string text;
    std::string marked;
};

class StatusWords : public ::testing::TestWithParam<SemanticCase> {};

// POISON and PSN get PURPLE, BLEED and BLD get RED. A word is tagged only when its neighbours are
// not letters A-Z in either case, digits or "_", so "POISONED", "_BLEED", "PSN2" and "2BLD" stay
// bare, while "/", ".", "(" and spaces are boundaries.
TEST_P(StatusWords, AreColouredOnlyAsWholeWords) {
    EXPECT_EQ(apply_semantic_colors(GetParam().text), GetParam().marked);
}

INSTANTIATE_TEST_SUITE_P(
    Words, StatusWords,
    ::testing::Values(
        SemanticCase{"POISON", "[PURPLE]POISON[/]"},
        SemanticCase{"YOU ARE POISONED.", "YOU ARE POISONED."},
        SemanticCase{"poison spreads", "[PURPLE]poison[/] spreads"},
        SemanticCase{"BLEED/POISON", "[RED]BLEED[/]/[PURPLE]POISON[/]"},
        SemanticCase{"POISON. (PSN) BLD!", "[PURPLE]POISON[/]. ([PURPLE]PSN[/]) [RED]BLD[/]!"},
        SemanticCase{"BLEEDING _BLEED PSN2 2BLD BLEED_", "BLEEDING _BLEED PSN2 2BLD BLEED_"},
        SemanticCase{"Bleed", "[RED]Bleed[/]"},
        // Characters outside A-Z, digits and "_" are boundaries, non-ASCII letters included.
        SemanticCase{"\xC3\x89PSN", "\xC3\x89[PURPLE]PSN[/]"},
        SemanticCase{"[GOLD]THE POISON SPREADS[/]", "[GOLD]THE [PURPLE]POISON[/] SPREADS[/]"},
        SemanticCase{"", ""}));

// Status words are tagged before rendering: POISON turns purple inside the gold span, gold follows
// its reset, and a line end is appended.
TEST(StatusWords, InsideASpanRenderInTheirColourAndTheSpanResumes) {
    ScriptedConsole console;
    print_colored(console, "[GOLD]THE POISON SPREADS[/]", ColorMode::Ansi);
    EXPECT_EQ(console.output(),
              GOLD_ON + "THE " + PURPLE_ON + "POISON" + OFF + GOLD_ON + " SPREADS" + OFF + "\n");
}

// With no mode given the console decides, and a fresh ScriptedConsole gives plain output here; a
// call with no text writes only the line end.
TEST(PrintColored, WithoutColourTheVisibleTextNeverChanges) {
    ScriptedConsole console;
    print_colored(console, "[GOLD]THE POISON SPREADS[/] [DARKRED]");
    print_colored(console);
    EXPECT_EQ(console.output(), "THE POISON SPREADS [DARKRED]\n\n");
}

struct DecisionCase {
    const char* label;
    std::optional<std::string> no_color;
    std::optional<std::string> term;
    bool output_terminal;
    ColorMode expected;
};

// NO_COLOR being set at all, even to an empty value, gives Plain first. Next, TERM equal to "dumb"
// in any case gives Plain, but "dumber", empty or missing TERM do not. Only then does a
// non-terminal output give Plain.
TEST(ColorDecision, FollowsNoColorThenTermThenTheOutputStream) {
    const DecisionCase cases[] = {
        {"terminal", std::nullopt, "xterm-256color", true, ColorMode::Ansi},
        {"terminal without TERM", std::nullopt, std::nullopt, true, ColorMode::Ansi},
        {"pipe", std::nullopt, "xterm", false, ColorMode::Plain},
        {"NO_COLOR set", "1", "xterm", true, ColorMode::Plain},
        {"NO_COLOR set but empty", "", "xterm", true, ColorMode::Plain},
        {"TERM=dumb", std::nullopt, "dumb", true, ColorMode::Plain},
        {"TERM=DUMB", std::nullopt, "DUMB", true, ColorMode::Plain},
        {"TERM merely contains dumb", std::nullopt, "dumber", true, ColorMode::Ansi},
        {"TERM empty", std::nullopt, "", true, ColorMode::Ansi},
    };
    for (const DecisionCase& c : cases) {
        ScriptedConsole console;
        console.set_output_terminal(c.output_terminal);
        console.set_environment("NO_COLOR", c.no_color);
        console.set_environment("TERM", c.term);
        EXPECT_EQ(color_mode(console), c.expected) << c.label;
    }
}

// The same markup three times on one console: a terminal gives ANSI, an empty NO_COLOR then gives
// plain, and a non-terminal without NO_COLOR still gives plain, so no decision is kept between
// calls.
TEST(ColorDecision, IsMadeAgainAtEveryCall) {
    ScriptedConsole console;
    console.set_output_terminal(true);
    print_colored(console, "[RED]A[/]");
    console.set_environment("NO_COLOR", "");
    print_colored(console, "[RED]A[/]");
    console.set_environment("NO_COLOR", std::nullopt);
    console.set_output_terminal(false);
    print_colored(console, "[RED]A[/]");
    EXPECT_EQ(console.output(), RED_ON + "A" + OFF + "\nA\nA\n");
}

// The authored markup is wrapped as written, ORANGE for names and GOLD for descriptions, even when
// it repeats the wrapping colour.
TEST(RoomColours, WrapTheAuthoredTextUnchanged) {
    EXPECT_EQ(room_name_text("THE [PINK]CAMP[/]"), "[ORANGE]THE [PINK]CAMP[/][/]");
    EXPECT_EQ(room_description_text("[GOLD]A COLD WIND.[/]"), "[GOLD][GOLD]A COLD WIND.[/][/]");
}

// Any odd space of padding goes on the right. 60 minus 6 gives 27 and 27, and 60 minus 11 gives 24
// and 25. The five-byte, three-character text gives 28 and 29. Text of 60 characters or more is
// not padded.
TEST(Title, CentresTheTextBetweenTwoRulesOfSixty) {
    const std::string rule(60, '=');
    const struct {
        std::string text;
        std::string centred;
    } cases[] = {
        {"KORVEN", std::string(27, ' ') + "KORVEN" + std::string(27, ' ')},
        {"ELEVEN CHAR", std::string(24, ' ') + "ELEVEN CHAR" + std::string(25, ' ')},
        // Characters, not bytes, are centred.
        {"\xC3\x89T\xC3\x89", std::string(28, ' ') + "\xC3\x89T\xC3\x89" + std::string(29, ' ')},
        {std::string(60, 'A'), std::string(60, 'A')},
        {std::string(61, 'A'), std::string(61, 'A')},
    };
    for (const auto& c : cases) {
        ScriptedConsole console;
        title(console, c.text);
        EXPECT_EQ(console.output(), rule + "\n" + c.centred + "\n" + rule + "\n") << c.text;
    }
}

TEST(FormatStack, PutsTheQuantityBeforeTheName) {
    EXPECT_EQ(format_stack("HERB", 2), "x2 HERB");
    EXPECT_EQ(format_stack("GOLD COIN", 1250), "x1250 GOLD COIN");
}

}  // namespace
}  // namespace korven::presentation
