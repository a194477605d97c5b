// One typed line through the parser alone, and through the lookups the actions call on what it
// leaves: keywords with abbreviations, directions, the hand of an attack, the enchant forms.
// Fast, so the reading of lines gets millions of tries that the whole game path cannot afford.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/parser/command_parser.h"
#include "engine/text/utf8.h"
#include "engine/text/words.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

using korven::fuzz::fail;

// Phrases end up in the save file, whose writer refuses invalid UTF-8.
void require_clean(const std::optional<std::string>& phrase) {
    if (phrase && !korven::text::is_valid_utf8(*phrase)) fail("a phrase that is not UTF-8");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace korven;
    static const std::vector<std::string_view> verbs = parser::command_verbs();

    const std::string_view line = fuzz::as_text(data, size);
    const parser::Command command = parser::parse_command(line);
    if (command.raw != line) fail("the command does not keep the line as typed");
    if (std::find(verbs.begin(), verbs.end(), command.verb) == verbs.end())
        fail("a verb that command_verbs does not list: " + command.verb);
    for (const auto* phrase : {&command.target, &command.source, &command.tool, &command.direction})
        require_clean(*phrase);

    // The lookups below read text as the parser leaves it.
    const std::string normalized = text::normalize_typed_text(line);
    if (!text::is_valid_utf8(normalized)) fail("normalised text that is not UTF-8");
    const parser::VerbSplit split = parser::split_verb(normalized);
    parser::resolve_direction(split.body);
    parser::split_attack_hand(split.body);
    parser::parse_enchant_text(normalized);
    parser::resolve_keyword(line, parser::DIRECTIONS);
    parser::resolve_keyword(line, parser::VERB_ALIASES);
    return 0;
}
