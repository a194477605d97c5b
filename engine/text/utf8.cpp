/*
 * Validates, repairs and encodes UTF-8, and counts characters in it. Validation and repair share
 * one scan, first_ill_formed, which skips ASCII runs eight bytes at a time and decodes only the
 * rest. Repair copies the clean prefix once and decodes again from the first fault, so valid text
 * costs a single pass. The counting functions look only at lead bytes, which is why they expect
 * valid text.
 */
#include "engine/text/utf8.h"

#include "engine/text/decode.h"

namespace korven::text {

using detail::ascii_prefix;
using detail::decode_at;
using detail::Decoded;

namespace {

// Gives the position of the first ill-formed sequence, or npos when there is none. After each
// decoded character it skips the ASCII run that follows, so in "é abc" only the é is decoded.
std::size_t first_ill_formed(std::string_view bytes) {
    std::size_t at = ascii_prefix(bytes);
    while (at < bytes.size()) {
        const Decoded decoded = decode_at(bytes, at);
        if (!decoded.well_formed) return at;
        at += decoded.length;
        at += ascii_prefix(bytes.substr(at));
    }
    return std::string_view::npos;
}

}  // namespace

bool is_valid_utf8(std::string_view bytes) {
    return first_ill_formed(bytes) == std::string_view::npos;
}

// Each failed decode advances by the maximal ill-formed subpart. For example, E2 82 followed by A
// gives one U+FFFD and then A, because the third byte fails after two bytes were read.
std::string sanitize_utf8(std::string bytes) {
    const std::size_t first = first_ill_formed(bytes);
    if (first == std::string_view::npos) return bytes;

    const std::string_view input = bytes;
    std::string out;
    // Each U+FFFD takes three bytes and may replace a single byte, so the output can outgrow the
    // input. The extra eight only spares early reallocations.
    out.reserve(bytes.size() + 8);
    out.append(input.substr(0, first));
    for (std::size_t at = first; at < input.size();) {
        const Decoded decoded = decode_at(input, at);
        if (decoded.well_formed)
            out.append(input.substr(at, decoded.length));
        else
            append_utf8(out, detail::REPLACEMENT_CHARACTER);
        at += decoded.length;
    }
    return out;
}

// Example: U+00E9 is below 0x800, so it takes two bytes: 0xC0 | 3 gives C3, and 0x80 | 0x29 gives
// A9.
void append_utf8(std::string& out, char32_t code_point) {
    if (code_point < 0x80) {
        out += static_cast<char>(code_point);
    } else if (code_point < 0x800) {
        out += static_cast<char>(0xC0 | (code_point >> 6));
        out += static_cast<char>(0x80 | (code_point & 0x3F));
    } else if (code_point < 0x10000) {
        out += static_cast<char>(0xE0 | (code_point >> 12));
        out += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code_point & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code_point >> 18));
        out += static_cast<char>(0x80 | ((code_point >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code_point & 0x3F));
    }
}

// Counts every byte that is not a continuation byte. Each code point of valid UTF-8 has exactly
// one such byte.
std::size_t character_count(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text)
        if (!is_continuation_byte(c)) ++count;
    return count;
}

// Returns the position of the index-th lead byte. For example, in "éa" index 1 is byte 2, and
// index 2 or more gives the size, 3.
std::size_t byte_offset_of_character(std::string_view text, std::size_t index) {
    std::size_t seen = 0;
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
        if (is_continuation_byte(text[pos])) continue;
        if (seen == index) return pos;
        ++seen;
    }
    return text.size();
}

}  // namespace korven::text
