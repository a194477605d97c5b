#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/parser/command.h"
#include "engine/parser/vocabulary.h"

// Reading typed lines. The parser knows nothing of the world: it never resolves a name and never
// fails. Every line gives a command, "empty" for a blank one and "unknown" (with the normalised
// line as its target) for one it cannot read; what a phrase such as CRATE 2 means is left to the
// actions.
//
// The operations other than parse_command and resolve_keyword read text as parse_command leaves
// it: trimmed, upper case, words separated by single spaces. Views they return point into their
// argument or into the vocabulary tables.

namespace korven::parser {

// One typed line, without its line end, into one command; `raw` keeps the line as typed.
Command parse_command(std::string_view raw);

// Every verb a command from parse_command can carry, gathered from the tables that make them,
// each once, in the order of those tables.
std::vector<std::string_view> command_verbs();

// Keyword lookup with abbreviations. The word is upper-cased and trimmed; a word of the table
// gives its value; otherwise a word of at least MIN_ABBREVIATION characters gives the value of
// the words it begins, when they all share one value; otherwise none.
std::optional<std::string_view> resolve_keyword(std::string_view word, KeywordList options);

struct VerbSplit {
    std::optional<std::string_view> verb;  // the first word through the verb table
    std::string_view body;                 // the rest after the first space, trimmed
};
VerbSplit split_verb(std::string_view text);

// The canonical direction a text names: one of its words, or an abbreviation of the longer ones
// (NORTHE is "ne", NORT is none).
std::optional<std::string_view> resolve_direction(std::string_view text);

struct HandSplit {
    std::string phrase;                    // the body less the hand words, or the body whole
    std::optional<std::string_view> hand;  // "LEFT" or "RIGHT"
};
// Finds the hand among the words of an attack or a throw: GOBLIN 2 LEFT HAND is GOBLIN 2 with
// the left hand. Two hands, or none, leave the body whole.
HandSplit split_attack_hand(std::string_view body);

// The enchant command a line holds, if it holds one (ENCHANT AXE WITH FIRE, FIRE ENCH AXE,
// ENC FIRE AXE); its `raw` is left empty.
std::optional<Command> parse_enchant_text(std::string_view text);

}  // namespace korven::parser
