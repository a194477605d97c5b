#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Everything the game stores must be valid UTF-8 (the save writer refuses anything else), so
// typed lines are repaired before anything reads them and content files are checked as they load.

namespace korven::text {

// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or values beyond
// U+10FFFF).
bool is_valid_utf8(std::string_view bytes);

// The bytes with every ill-formed sequence replaced by U+FFFD, one replacement for each maximal
// ill-formed subpart (a truncated sequence is one, a stray continuation byte is one). Valid input
// is handed back unchanged without copying.
std::string sanitize_utf8(std::string bytes);

// The code point's UTF-8 bytes appended to `out`.
void append_utf8(std::string& out, char32_t code_point);

// True for the bytes that continue a character rather than start one.
constexpr bool is_continuation_byte(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// Character counts and positions in valid UTF-8 text: characters are code points, never bytes.
std::size_t character_count(std::string_view text);
// The byte offset of character `index`; the text's size when `index` is at or past its end.
std::size_t byte_offset_of_character(std::string_view text, std::size_t index);

}  // namespace korven::text
