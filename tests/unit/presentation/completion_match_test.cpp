/*
 * Checks `complete`, which turns a partly typed line into text to insert plus the matching
 * choices. It matches against a fixed table of command phrases and object names. Each case gives
 * the typed line, the expected insertion and the sorted list of phrases still possible.
 */
#include "engine/presentation/completion_match.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korven::presentation {
namespace {

// The first list holds commands, which the cases only match at the start of a line. The second
// list holds names, which may appear anywhere. Phrases may contain spaces.
const CompletionPhrases PHRASES = {
    {"LOOK", "LOAD", "TAKE", "SWAP HANDS", "SWAP HELD OBJECTS"},
    {"CRATE", "CORPSE", "TORN NOTE", "TORCH", "IRON HATCH", "NORTH", "IN", "STEEL DOOR", "ÉPÉE"},
};

struct CompletionCase {
    const char* label;
    const char* typed;
    std::string insert;
    std::vector<std::string> choices;
};

// The insertion runs as far as all matches agree: "take to" matches TORCH and TORN NOTE, so it
// adds "r". A single match also gets a trailing space. The inserted text takes the case of the
// last letter typed. In "TAKE TORN N", the longer stretch "TORN N" matching TORN NOTE beats the
// single word "N".
TEST(CompletionMatch, CompletesWhatFitsAndListsWhatCannotBeDecided) {
    const std::vector<CompletionCase> cases = {
        {"one command", "TA", "KE ", {"TAKE"}},
        // What Tab adds goes on in the case of the last letter typed.
        {"lower case typed", "ta", "ke ", {"TAKE"}},
        {"a name typed in lower case", "look ste", "el door ", {"STEEL DOOR"}},
        {"a capital last", "look sTE", "EL DOOR ", {"STEEL DOOR"}},
        {"a lower-case letter last", "LOOK STe", "el door ", {"STEEL DOOR"}},
        {"shared part in lower case", "take to", "r", {"TORCH", "TORN NOTE"}},
        {"a letter beyond ASCII", "take é", "pée ", {"ÉPÉE"}},
        {"shared beginning only", "LO", "", {"LOAD", "LOOK"}},
        {"a name after a command", "TAKE CR", "ATE ", {"CRATE"}},
        {"a name of two words", "TAKE TORN", " NOTE ", {"TORN NOTE"}},
        {"as far as the names agree", "TAKE TOR", "", {"TORCH", "TORN NOTE"}},
        {"a phrase of several words", "SWAP HA", "NDS ", {"SWAP HANDS"}},
        {"phrases sharing words", "SWAP H", "", {"SWAP HANDS", "SWAP HELD OBJECTS"}},
        {"names sharing a beginning", "LOOK I", "", {"IN", "IRON HATCH"}},
        {"the longest stretch that fits wins", "TAKE TORN N", "OTE ", {"TORN NOTE"}},
        {"a word already whole", "LOOK CRATE", " ", {"CRATE"}},
        {"commands only open a line", "TAKE LO", "", {}},
        {"names may open a line too", "NOR", "TH ", {"NORTH"}},
        {"nothing fits", "TAKE XY", "", {}},
        {"after a blank every name",
         "TAKE ",
         "",
         {"CORPSE", "CRATE", "IN", "IRON HATCH", "NORTH", "STEEL DOOR", "TORCH", "TORN NOTE",
          "ÉPÉE"}},
    };
    for (const CompletionCase& c : cases) {
        const Completion got = complete(c.typed, PHRASES);
        EXPECT_EQ(got.insert, c.insert) << c.label;
        EXPECT_EQ(got.choices, c.choices) << c.label;
    }
}

}  // namespace
}  // namespace korven::presentation
