#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/presentation/console.h"

namespace korven::presentation {

// What Tab does to the text before the cursor, given the phrases the game offers.
struct Completion {
    // Text to insert at the cursor: the rest of the one phrase that fits and a space, or as
    // much as every fitting phrase shares, in lower case when the last letter typed is. Empty
    // when there is nothing to add.
    std::string insert;
    // The phrases that fit, sorted and each once; more than one when Tab cannot decide.
    std::vector<std::string> choices;
};

// A phrase fits when the typed text, from the start of one of its words to the cursor, begins
// the phrase (letter case aside): "TAKE TORN N" fits TORN NOTE from its second word, and a
// line ending in a blank fits every phrase that may stand there. An opening fits only from the
// start of the line. The earliest start with a fitting phrase decides, so "TAKE TORN N" is
// completed to TORN NOTE and never offered NORTH.
Completion complete(std::string_view before_cursor, const CompletionPhrases& phrases);

}  // namespace korven::presentation
