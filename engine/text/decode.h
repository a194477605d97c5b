#pragma once

// Decoding one character at a time, shared by the files of this folder; not part of its
// interface.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace korven::text::detail {

inline constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;

struct Decoded {
    char32_t code_point;  // REPLACEMENT_CHARACTER when the sequence is ill-formed
    std::size_t length;   // bytes read: the whole character, or the maximal ill-formed subpart
    bool well_formed = true;
};

// The range the second byte of a sequence must fall in, by lead byte. The narrower ranges after
// E0, ED, F0 and F4 are what exclude overlong forms, surrogates and values beyond U+10FFFF.
struct LeadByte {
    std::size_t length;
    unsigned char second_low;
    unsigned char second_high;
};

constexpr LeadByte lead_byte(unsigned char byte) {
    if (byte >= 0xC2 && byte <= 0xDF) return {2, 0x80, 0xBF};
    if (byte == 0xE0) return {3, 0xA0, 0xBF};
    if (byte == 0xED) return {3, 0x80, 0x9F};
    if (byte >= 0xE1 && byte <= 0xEF) return {3, 0x80, 0xBF};
    if (byte == 0xF0) return {4, 0x90, 0xBF};
    if (byte >= 0xF1 && byte <= 0xF3) return {4, 0x80, 0xBF};
    if (byte == 0xF4) return {4, 0x80, 0x8F};
    return {0, 0, 0};  // a continuation byte or one that never occurs in UTF-8
}

// The character that starts at `at` (which must be inside the bytes).
inline Decoded decode_at(std::string_view bytes, std::size_t at) {
    const auto lead = static_cast<unsigned char>(bytes[at]);
    if (lead < 0x80) return {lead, 1};
    const LeadByte form = lead_byte(lead);
    if (form.length == 0) return {REPLACEMENT_CHARACTER, 1, false};

    char32_t code_point = lead & (0xFF >> (form.length + 1));
    for (std::size_t i = 1; i < form.length; ++i) {
        if (at + i >= bytes.size()) return {REPLACEMENT_CHARACTER, i, false};
        const auto next = static_cast<unsigned char>(bytes[at + i]);
        const unsigned char low = i == 1 ? form.second_low : 0x80;
        const unsigned char high = i == 1 ? form.second_high : 0xBF;
        if (next < low || next > high) return {REPLACEMENT_CHARACTER, i, false};
        code_point = (code_point << 6) | (next & 0x3F);
    }
    return {code_point, form.length};
}

// The number of ASCII bytes the text begins with, testing eight bytes at a time: authored and
// typed text is almost all ASCII.
inline std::size_t ascii_prefix(std::string_view bytes) {
    std::size_t at = 0;
    for (; at + 8 <= bytes.size(); at += 8) {
        std::uint64_t block;
        std::memcpy(&block, bytes.data() + at, sizeof block);
        if (block & 0x8080808080808080ULL) break;
    }
    while (at < bytes.size() && static_cast<unsigned char>(bytes[at]) < 0x80)
        ++at;
    return at;
}

}  // namespace korven::text::detail
