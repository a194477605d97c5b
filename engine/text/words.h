#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// White space, trimming and words. White space is Unicode's, not only ASCII's: the separators of
// every kind, the ASCII controls that separate, and the next-line control.

namespace korven::text {

bool is_white_space(char32_t code_point);

// The text without white space at either end.
std::string_view trim(std::string_view text);

// The words of a text, split at runs of white space.
std::vector<std::string_view> split_words(std::string_view text);

// A phrase as names are compared: trimmed and upper-cased.
std::string normalize_phrase(std::string_view phrase);

// A typed line as the parser reads it: trimmed, every run of white space inside made one space,
// and the rest upper-cased.
std::string normalize_typed_text(std::string_view raw);

// True when normalize_typed_text would give the text back unchanged; lets callers skip the copy.
bool is_normalized_ascii(std::string_view text);

// True when the text is not empty and holds only the digits 0 to 9.
bool is_all_digits(std::string_view text);

}  // namespace korven::text
