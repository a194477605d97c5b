/*
 * Checks `dialogue_lines`, which shows lines one at a time, each followed by a blank line, and
 * waits for Enter between them when both input and output are terminals. Escape can skip the rest
 * when `DialogueSkip::Allowed` is passed, and the call then returns true. Ctrl+C throws
 * `Interrupted`. `WatchedConsole` records, at each key read, what had been printed and whether it
 * had been flushed, to show that each line is visible before the wait.
 */
#include "engine/presentation/dialogue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/presentation/scripted_console.h"

namespace korven::presentation {
namespace {

const std::vector<std::string> THREE_LINES = {"FIRST.", "SECOND.", "THIRD."};

// Notes what the player could see, and whether it had been flushed, at every key read.
class WatchedConsole : public ScriptedConsole {
  public:
    // Both sides are terminals, so the dialogue actually waits for keys.
    WatchedConsole() {
        set_input_terminal(true);
        set_output_terminal(true);
    }
    // Takes the snapshot before reading the key, so it shows the screen the player saw while the
    // dialogue waited.
    std::optional<Key> read_key() override {
        seen_at_keys.push_back(output());
        flushed_at_keys.push_back(flushes() > flushes_at_last_key_);
        flushes_at_last_key_ = flushes();
        return ScriptedConsole::read_key();
    }
    std::vector<std::string> seen_at_keys;
    std::vector<bool> flushed_at_keys;

  private:
    int flushes_at_last_key_ = 0;
};

// If either side is not a terminal, all lines are printed at once. The queued Escapes are then
// never read, so they cannot skip anything.
TEST(Dialogue, OffATerminalShowsEveryLineAtOnceAndReadsNothing) {
    const struct {
        const char* label;
        bool input_terminal;
        bool output_terminal;
    } cases[] = {{"pipe both ways", false, false},
                 {"output to a file", true, false},
                 {"input from a file", false, true}};
    for (const auto& c : cases) {
        ScriptedConsole console;
        console.set_input_terminal(c.input_terminal);
        console.set_output_terminal(c.output_terminal);
        console.add_keys("\x1b\x1b\x1b");
        EXPECT_FALSE(dialogue_lines(console, THREE_LINES, DialogueSkip::Allowed)) << c.label;
        EXPECT_EQ(console.output(), "FIRST.\n\nSECOND.\n\nTHIRD.\n\n") << c.label;
        EXPECT_EQ(console.keys_read(), 0) << c.label;
        EXPECT_FALSE(console.in_single_key_mode()) << c.label;
    }
}

// Three key reads happen, one after each line including the last, and single-key mode is entered
// only once for the whole block. The trailing X is never read.
TEST(Dialogue, WaitsForEnterAfterEveryLineTheLastIncluded) {
    WatchedConsole console;
    console.add_keys("\n\r\nX");
    EXPECT_FALSE(dialogue_lines(console, THREE_LINES, DialogueSkip::Allowed));
    EXPECT_EQ(console.seen_at_keys, (std::vector<std::string>{
                                        "FIRST.\n\n",
                                        "FIRST.\n\nSECOND.\n\n",
                                        "FIRST.\n\nSECOND.\n\nTHIRD.\n\n",
                                    }));
    EXPECT_EQ(console.flushed_at_keys, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(console.single_key_mode_entries(), 1);
    EXPECT_FALSE(console.in_single_key_mode());
}

// Escape after SECOND stops before THIRD and adds one extra line end. The last queued Enter stays
// unread.
TEST(Dialogue, EscapeSkipsTheRestWhenAllowed) {
    ScriptedConsole console;
    console.set_input_terminal(true);
    console.set_output_terminal(true);
    console.add_keys("\n\x1b\n");
    EXPECT_TRUE(dialogue_lines(console, THREE_LINES, DialogueSkip::Allowed));
    EXPECT_EQ(console.output(), "FIRST.\n\nSECOND.\n\n\n");
    EXPECT_EQ(console.keys_read(), 2);
    EXPECT_FALSE(console.in_single_key_mode());
}

// The key counts show every ignored key being consumed. With skipping not allowed,
// "\x1b\n\x1b\x1b\n\n" is 6 keys: two Escapes are ignored while waiting after SECOND.
TEST(Dialogue, OtherKeysAreIgnoredAndTheWaitGoesOn) {
    const struct {
        const char* label;
        DialogueSkip skip;
        std::string keys;
        bool special_first;
        int keys_read;
    } cases[] = {
        {"escape while skipping is not allowed", DialogueSkip::NotAllowed, "\x1b\n\x1b\x1b\n\n",
         false, 6},
        {"letters and digits", DialogueSkip::Allowed, "yq7 \n\n\n", false, 7},
        {"a special key", DialogueSkip::Allowed, "\n\n\n", true, 4},
    };
    for (const auto& c : cases) {
        ScriptedConsole console;
        console.set_input_terminal(true);
        console.set_output_terminal(true);
        if (c.special_first) console.add_special_key();
        console.add_keys(c.keys);
        EXPECT_FALSE(dialogue_lines(console, THREE_LINES, c.skip)) << c.label;
        EXPECT_EQ(console.output(), "FIRST.\n\nSECOND.\n\nTHIRD.\n\n") << c.label;
        EXPECT_EQ(console.keys_read(), c.keys_read) << c.label;
    }
}

// Only one Enter is queued, yet all three lines appear, because running out of keys ends each
// wait.
TEST(Dialogue, EndOfInputWhileWaitingCountsAsEnter) {
    ScriptedConsole console;
    console.set_input_terminal(true);
    console.set_output_terminal(true);
    console.add_keys("\n");
    EXPECT_FALSE(dialogue_lines(console, THREE_LINES, DialogueSkip::Allowed));
    EXPECT_EQ(console.output(), "FIRST.\n\nSECOND.\n\nTHIRD.\n\n");
}

// Enter moves past FIRST, 'q' is ignored, and the Ctrl+C byte throws before THIRD is shown, still
// leaving single-key mode.
TEST(Dialogue, CtrlCInterruptsAndLeavesSingleKeyMode) {
    ScriptedConsole console;
    console.set_input_terminal(true);
    console.set_output_terminal(true);
    console.add_keys("\nq\x03\n");
    EXPECT_THROW(dialogue_lines(console, THREE_LINES, DialogueSkip::Allowed), Interrupted);
    EXPECT_EQ(console.output(), "FIRST.\n\nSECOND.\n\n");
    EXPECT_FALSE(console.in_single_key_mode());
}

// Markup is rendered as for any printed line, so "POISON" gets its own colour even though the
// markup does not mark it. NO_COLOR set to an empty value still turns colour off, so only its
// presence matters.
TEST(Dialogue, LinesRenderLikeEveryOtherLine) {
    const std::vector<std::string> lines = {"[GOLD]THE BLADE DRIPS POISON.[/]"};
    const std::string ansi =
        "\x1b[38;2;232;189;88mTHE BLADE DRIPS \x1b[38;2;170;131;232mPOISON"
        "\x1b[0m\x1b[38;2;232;189;88m.\x1b[0m\n\n";

    ScriptedConsole coloured;
    coloured.set_input_terminal(true);
    coloured.set_output_terminal(true);
    coloured.add_keys("\n");
    dialogue_lines(coloured, lines, DialogueSkip::Allowed);
    EXPECT_EQ(coloured.output(), ansi);

    ScriptedConsole no_color;
    no_color.set_input_terminal(true);
    no_color.set_output_terminal(true);
    no_color.set_environment("NO_COLOR", "");
    no_color.add_keys("\n");
    dialogue_lines(no_color, lines, DialogueSkip::Allowed);
    EXPECT_EQ(no_color.output(), "THE BLADE DRIPS POISON.\n\n");
}

// With no lines, not even the first wait happens, so the queued Enter stays unread.
TEST(Dialogue, AnEmptyBlockShowsNothingAndWaitsForNothing) {
    ScriptedConsole console;
    console.set_input_terminal(true);
    console.set_output_terminal(true);
    console.add_keys("\n");
    EXPECT_FALSE(dialogue_lines(console, {}, DialogueSkip::Allowed));
    EXPECT_EQ(console.output(), "");
    EXPECT_EQ(console.keys_read(), 0);
}

}  // namespace
}  // namespace korven::presentation
