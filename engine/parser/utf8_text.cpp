/*
 * Decodes, validates, repairs and case-maps UTF-8 by hand, calling utf8proc only for character
 * categories, case mappings, case folding and encoding. decode_at is the single decoder: it checks
 * each sequence against the lead-byte table and reports the maximal ill-formed subpart. Because of
 * that, validation, repair and case mapping all agree on where a bad sequence ends.
 * normalize_typed_text trims, collapses white space and upper-cases in one pass.
 */
#include "engine/parser/utf8_text.h"

#include <utf8proc.h>

#include <cstdint>
#include <cstring>

namespace korven::parser {

namespace {

constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;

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

// Lead bytes C0 and C1, which could only start overlong two-byte forms, and F5 to FF fall to the
// last line and read as ill-formed.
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

// For C3 A9 the lead gives length 2 and bits 0x03, and A9 & 0x3F adds 0x29, giving U+00E9. The
// length returned is always at least one, so callers' loops always advance.
Decoded decode_at(std::string_view bytes, std::size_t at) {
    const auto lead = static_cast<unsigned char>(bytes[at]);
    if (lead < 0x80) return {lead, 1};
    const LeadByte form = lead_byte(lead);
    if (form.length == 0) return {REPLACEMENT_CHARACTER, 1, false};

    // The mask keeps the payload bits of the lead: 0x1F for two bytes, 0x0F for three, 0x07 for
    // four.
    char32_t code_point = lead & (0xFF >> (form.length + 1));
    for (std::size_t i = 1; i < form.length; ++i) {
        // A sequence cut off by the end of the text is one ill-formed subpart of the i bytes
        // already read.
        if (at + i >= bytes.size()) return {REPLACEMENT_CHARACTER, i, false};
        const auto next = static_cast<unsigned char>(bytes[at + i]);
        const unsigned char low = i == 1 ? form.second_low : 0x80;
        const unsigned char high = i == 1 ? form.second_high : 0xBF;
        // The byte that fails is not consumed, so it starts the next decode: E0 80 gives two
        // replacements, one for E0 and one for the stray 80.
        if (next < low || next > high) return {REPLACEMENT_CHARACTER, i, false};
        code_point = (code_point << 6) | (next & 0x3F);
    }
    return {code_point, form.length};
}

// The offset of the first byte that is not ASCII, testing eight bytes at a time.
std::size_t ascii_prefix(std::string_view bytes) {
    std::size_t at = 0;
    for (; at + 8 <= bytes.size(); at += 8) {
        std::uint64_t block;
        std::memcpy(&block, bytes.data() + at, sizeof block);
        if (block & 0x8080808080808080ULL) break;
    }
    // The byte-wise pass finds the exact offset inside the flagged block and covers a tail shorter
    // than eight bytes.
    while (at < bytes.size() && static_cast<unsigned char>(bytes[at]) < 0x80)
        ++at;
    return at;
}

std::size_t first_ill_formed(std::string_view bytes) {
    std::size_t at = ascii_prefix(bytes);
    while (at < bytes.size()) {
        const Decoded decoded = decode_at(bytes, at);
        if (!decoded.well_formed) return at;
        at += decoded.length;
        // ascii_prefix counts from the start of the substring, so adding it gives the absolute
        // offset of the next non-ASCII byte.
        at += ascii_prefix(bytes.substr(at));
    }
    return std::string_view::npos;
}

void append_code_point(std::string& out, char32_t code_point) {
    if (code_point < 0x80) {
        out += static_cast<char>(code_point);
        return;
    }
    utf8proc_uint8_t encoded[4];
    const auto length = utf8proc_encode_char(static_cast<utf8proc_int32_t>(code_point), encoded);
    out.append(reinterpret_cast<const char*>(encoded), static_cast<std::size_t>(length));
}

// utf8proc offers only one-to-one case mappings. The one-to-many upper-case mappings (ß → SS,
// ﬁ → FI, ᾳ → ΑΙ) belong to exactly the lower- and title-case letters whose case folding expands,
// and upper-casing that folding gives them.
void append_upper(std::string& out, char32_t code_point) {
    if (code_point < 0x80) {
        const auto ascii = static_cast<char>(code_point);
        out += ascii >= 'a' && ascii <= 'z' ? static_cast<char>(ascii - 'a' + 'A') : ascii;
        return;
    }
    const auto character = static_cast<utf8proc_int32_t>(code_point);
    const utf8proc_category_t category = utf8proc_category(character);
    if (category == UTF8PROC_CATEGORY_LL || category == UTF8PROC_CATEGORY_LT) {
        utf8proc_int32_t folded[4];
        const utf8proc_ssize_t count =
            utf8proc_decompose_char(character, folded, 4, UTF8PROC_CASEFOLD, nullptr);
        // Only a folding into two to four code points takes this path, as ß folds to ss and comes
        // out SS; anything else falls through to the one-to-one mapping.
        if (count > 1 && count <= 4) {
            for (utf8proc_ssize_t i = 0; i < count; ++i)
                append_code_point(out, static_cast<char32_t>(utf8proc_toupper(folded[i])));
            return;
        }
    }
    append_code_point(out, static_cast<char32_t>(utf8proc_toupper(character)));
}

void append_lower(std::string& out, char32_t code_point) {
    if (code_point < 0x80) {
        const auto ascii = static_cast<char>(code_point);
        out += ascii >= 'A' && ascii <= 'Z' ? static_cast<char>(ascii - 'A' + 'a') : ascii;
        return;
    }
    // The one character whose lower case is two: İ keeps its dot as a combining mark.
    if (code_point == 0x130) {
        out += "i\u0307";
        return;
    }
    append_code_point(
        out, static_cast<char32_t>(utf8proc_tolower(static_cast<utf8proc_int32_t>(code_point))));
}

constexpr bool is_ascii_space(unsigned char byte) {
    // Space, tab through carriage return, and the four information separators 0x1C to 0x1F.
    return byte == ' ' || (byte >= '\t' && byte <= '\r') || (byte >= 0x1C && byte <= 0x1F);
}

// White space as typed text knows it: the separators of every kind and the next-line control.
bool is_unicode_space(char32_t code_point) {
    if (code_point < 0x80) return is_ascii_space(static_cast<unsigned char>(code_point));
    if (code_point == 0x85) return true;
    const utf8proc_category_t category =
        utf8proc_category(static_cast<utf8proc_int32_t>(code_point));
    return category == UTF8PROC_CATEGORY_ZS || category == UTF8PROC_CATEGORY_ZL ||
           category == UTF8PROC_CATEGORY_ZP;
}

template <typename AppendCased>
std::string map_case(std::string_view text, AppendCased append_cased) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const Decoded decoded = decode_at(text, at);
        append_cased(out, decoded.code_point);
        at += decoded.length;
    }
    return out;
}

}  // namespace

bool is_valid_utf8(std::string_view bytes) {
    return first_ill_formed(bytes) == std::string_view::npos;
}

std::string sanitize_utf8(std::string bytes) {
    const std::size_t first = first_ill_formed(bytes);
    // Valid input leaves as the by-value argument itself, moved out rather than rebuilt.
    if (first == std::string_view::npos) return bytes;

    const std::string_view input = bytes;
    std::string out;
    out.reserve(bytes.size() + 8);
    out.append(input.substr(0, first));
    for (std::size_t at = first; at < input.size();) {
        const Decoded decoded = decode_at(input, at);
        // For A E2 82 the prefix A is copied, then E2 82 decodes as one truncated subpart and
        // becomes a single U+FFFD, three bytes of output for two of input.
        if (decoded.well_formed)
            out.append(input.substr(at, decoded.length));
        else
            append_code_point(out, REPLACEMENT_CHARACTER);
        at += decoded.length;
    }
    return out;
}

std::string upper_unicode(std::string_view text) {
    return map_case(text, append_upper);
}

std::string lower_unicode(std::string_view text) {
    return map_case(text, append_lower);
}

std::string normalize_typed_text(std::string_view raw) {
    std::string out;
    out.reserve(raw.size());
    bool space_pending = false;
    for (std::size_t at = 0; at < raw.size();) {
        char32_t code_point;
        const auto byte = static_cast<unsigned char>(raw[at]);
        if (byte < 0x80) {
            code_point = byte;
            ++at;
        } else {
            const Decoded decoded = decode_at(raw, at);
            code_point = decoded.code_point;
            at += decoded.length;
        }
        if (is_unicode_space(code_point)) {
            // Leading white space sets nothing because out is still empty, a run sets the flag
            // once, and a trailing run is never flushed: "  go \t north " becomes GO NORTH.
            space_pending = !out.empty();
            continue;
        }
        if (space_pending) {
            out += ' ';
            space_pending = false;
        }
        append_upper(out, code_point);
    }
    return out;
}

bool is_normalized_ascii(std::string_view text) {
    if (text.empty()) return true;
    if (text.front() == ' ' || text.back() == ' ') return false;
    char previous = '\0';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Any byte at or above 0x80 returns false even when normalising would leave it unchanged,
        // leaving such text to normalize_typed_text.
        if (byte >= 0x80 || (c >= 'a' && c <= 'z')) return false;
        // A tab, any other control counted as space, or a second space in a row is something
        // normalising would change.
        if (is_ascii_space(byte) && (c != ' ' || previous == ' ')) return false;
        previous = c;
    }
    return true;
}

std::size_t character_count(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

}  // namespace korven::parser
