#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace korven::world {

// Typed phrases are compared as upper-case text with the surrounding blanks removed. The parser
// has already upper-cased them with full Unicode rules; authored names are upper-case ASCII.
std::string normalize_phrase(std::string_view phrase);

// The text without blanks at either end.
std::string_view trim_blanks(std::string_view text);

// The words of a text, split at runs of blanks.
std::vector<std::string_view> split_words(std::string_view text);

// Characters (code points, not bytes), which is what "at least three characters" counts.
std::size_t phrase_length(std::string_view text);

// True when the text is not empty and holds only the digits 0 to 9.
bool is_all_digits(std::string_view text);

}  // namespace korven::world
