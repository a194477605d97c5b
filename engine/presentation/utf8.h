#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace korven::presentation {

// The text with every ill-formed UTF-8 sequence replaced by U+FFFD, one replacement for each
// maximal ill-formed subpart (so a truncated three-byte sequence becomes one U+FFFD, a stray
// continuation byte one U+FFFD each). Typed lines pass through this before anything else sees
// them, because stored strings must always be valid UTF-8.
std::string replace_invalid_utf8(std::string_view text);

// Character counts and positions in valid UTF-8 text: characters are code points, never bytes.
std::size_t character_count(std::string_view text);
// The byte offset of character `index`; the text's size when `index` is at or past its end.
std::size_t byte_offset_of_character(std::string_view text, std::size_t index);

}  // namespace korven::presentation
