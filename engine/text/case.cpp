#include "engine/text/case.h"

#include <utf8proc.h>

#include "engine/text/decode.h"
#include "engine/text/utf8.h"

namespace korven::text {

namespace {

constexpr char ascii_upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

constexpr char ascii_lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

void append_lower(std::string& out, char32_t code_point) {
    if (code_point < 0x80) {
        out += ascii_lower(static_cast<char>(code_point));
        return;
    }
    // The one character whose lower case is two: İ keeps its dot as a combining mark.
    if (code_point == 0x130) {
        out += "i\u0307";
        return;
    }
    append_utf8(out,
                static_cast<char32_t>(utf8proc_tolower(static_cast<utf8proc_int32_t>(code_point))));
}

// Ids, names and typed words are nearly always ASCII: map those bytes in place and decode only
// from the first byte that is not ASCII.
template <char (*map_ascii)(char), void (*append_mapped)(std::string&, char32_t)>
std::string map_case(std::string_view text) {
    std::string out(text);
    unsigned char high_bits = 0;
    for (char& c : out) {
        high_bits |= static_cast<unsigned char>(c);
        c = map_ascii(c);  // bytes beyond ASCII come through unchanged
    }
    if (high_bits < 0x80) return out;
    std::size_t at = detail::ascii_prefix(text);
    out.resize(at);
    while (at < text.size()) {
        const detail::Decoded decoded = detail::decode_at(text, at);
        append_mapped(out, decoded.code_point);
        at += decoded.length;
    }
    return out;
}

}  // namespace

// utf8proc offers only one-to-one case mappings. The one-to-many upper-case mappings (ß → SS,
// ﬁ → FI, ᾳ → ΑΙ) belong to exactly the lower- and title-case letters whose case folding expands,
// and upper-casing that folding gives them.
void append_upper(std::string& out, char32_t code_point) {
    if (code_point < 0x80) {
        out += ascii_upper(static_cast<char>(code_point));
        return;
    }
    const auto character = static_cast<utf8proc_int32_t>(code_point);
    const utf8proc_category_t category = utf8proc_category(character);
    if (category == UTF8PROC_CATEGORY_LL || category == UTF8PROC_CATEGORY_LT) {
        utf8proc_int32_t folded[4];
        const utf8proc_ssize_t count =
            utf8proc_decompose_char(character, folded, 4, UTF8PROC_CASEFOLD, nullptr);
        if (count > 1 && count <= 4) {
            for (utf8proc_ssize_t i = 0; i < count; ++i)
                append_utf8(out, static_cast<char32_t>(utf8proc_toupper(folded[i])));
            return;
        }
    }
    append_utf8(out, static_cast<char32_t>(utf8proc_toupper(character)));
}

std::string upper(std::string_view text) {
    return map_case<ascii_upper, append_upper>(text);
}

std::string lower(std::string_view text) {
    return map_case<ascii_lower, append_lower>(text);
}

}  // namespace korven::text
