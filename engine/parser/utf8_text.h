#pragma once

#include <string>
#include <string_view>

// Typed lines are UTF-8. Everything the game stores must be valid UTF-8 (the save writer refuses
// anything else), and case follows Unicode, so a typed épée matches an authored ÉPÉE.

namespace korven::parser {

// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or values beyond
// U+10FFFF).
bool is_valid_utf8(std::string_view bytes);

// The bytes with every ill-formed sequence replaced by U+FFFD, one replacement for each maximal
// ill-formed subpart (a truncated sequence is one, a stray continuation byte is one). Valid input
// is handed back unchanged without copying.
std::string sanitize_utf8(std::string bytes);

// Full Unicode upper case: é becomes É, ß becomes SS, ﬁ becomes FI. Ill-formed bytes become
// U+FFFD.
std::string upper_unicode(std::string_view text);

// Unicode lower case (İ becomes i and a combining dot). Ill-formed bytes become U+FFFD.
std::string lower_unicode(std::string_view text);

// A typed line as the parser reads it: white space (Unicode's, not only ASCII's) trimmed from
// both ends and every run of it inside made one space, and the rest upper-cased.
std::string normalize_typed_text(std::string_view raw);

// True when normalize_typed_text would give the text back unchanged; lets callers skip the copy.
bool is_normalized_ascii(std::string_view text);

// The number of characters (code points) in well-formed UTF-8.
std::size_t character_count(std::string_view text);

}  // namespace korven::parser
