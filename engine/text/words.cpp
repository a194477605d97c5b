/*
 * Classifies white space by Unicode category and uses it to trim, split and normalise text. Every
 * scan goes through the shared decoder, so ill-formed bytes read as U+FFFD, which is not white
 * space and therefore stays inside words. trim also reads backwards from the end with
 * decode_before. normalize_typed_text trims, collapses spaces and upper-cases in one pass, and
 * is_normalized_ascii tells whether that pass would change anything.
 */
#include "engine/text/words.h"

#include <utf8proc.h>

#include "engine/text/case.h"
#include "engine/text/decode.h"
#include "engine/text/utf8.h"

namespace korven::text {

using detail::decode_at;
using detail::Decoded;

namespace {

// Counts as white space: the space, tab through carriage return, and the four separators 0x1C to
// 0x1F.
constexpr bool is_ascii_space(unsigned char byte) {
    return byte == ' ' || (byte >= '\t' && byte <= '\r') || (byte >= 0x1C && byte <= 0x1F);
}

// The character that ends at `end`, read backwards, and where it starts; an ill-formed tail
// reads as one U+FFFD.
Decoded decode_before(std::string_view text, std::size_t end, std::size_t& start) {
    // Steps back over at most three continuation bytes to find a lead byte, then decodes forward
    // from it. If that character does not end exactly at end, the last byte alone is the
    // ill-formed tail. For example, with "a" then 0x80, the scan backs up to the a, which decodes
    // to length 1. Since 0 + 1 is not 2, the result is one U+FFFD of one byte.
    start = end - 1;
    while (start > 0 && end - start < 4 && is_continuation_byte(text[start]))
        --start;
    const Decoded decoded = decode_at(text, start);
    if (start + decoded.length != end) {
        start = end - 1;
        return {detail::REPLACEMENT_CHARACTER, 1, false};
    }
    return decoded;
}

}  // namespace

bool is_white_space(char32_t code_point) {
    if (code_point < 0x80) return is_ascii_space(static_cast<unsigned char>(code_point));
    // U+0085 is a control character, not a separator, so the category test below would miss it.
    if (code_point == 0x85) return true;
    const utf8proc_category_t category =
        utf8proc_category(static_cast<utf8proc_int32_t>(code_point));
    return category == UTF8PROC_CATEGORY_ZS || category == UTF8PROC_CATEGORY_ZL ||
           category == UTF8PROC_CATEGORY_ZP;
}

std::string_view trim(std::string_view text) {
    std::size_t begin = 0;
    while (begin < text.size()) {
        const Decoded decoded = decode_at(text, begin);
        if (!is_white_space(decoded.code_point)) break;
        begin += decoded.length;
    }
    std::size_t end = text.size();
    // The back scan stops at begin, so text made only of white space gives an empty view.
    while (end > begin) {
        std::size_t start;
        if (!is_white_space(decode_before(text, end, start).code_point)) break;
        end = start;
    }
    return text.substr(begin, end - begin);
}

std::vector<std::string_view> split_words(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t word_start = 0;
    bool in_word = false;
    for (std::size_t at = 0; at < text.size();) {
        const Decoded decoded = decode_at(text, at);
        const bool space = is_white_space(decoded.code_point);
        // A word ends at the first white-space character after it. The view is cut at byte
        // positions, so multibyte characters inside a word stay whole.
        if (space && in_word) words.push_back(text.substr(word_start, at - word_start));
        if (!space && !in_word) word_start = at;
        in_word = !space;
        at += decoded.length;
    }
    // The last word has no white space after it, so it is closed here.
    if (in_word) words.push_back(text.substr(word_start));
    return words;
}

std::string normalize_phrase(std::string_view phrase) {
    return upper(trim(phrase));
}

std::string normalize_typed_text(std::string_view raw) {
    std::string out;
    out.reserve(raw.size());
    bool space_pending = false;
    for (std::size_t at = 0; at < raw.size();) {
        char32_t code_point;
        const auto byte = static_cast<unsigned char>(raw[at]);
        // ASCII bytes skip the decoder.
        if (byte < 0x80) {
            code_point = byte;
            ++at;
        } else {
            const Decoded decoded = decode_at(raw, at);
            code_point = decoded.code_point;
            at += decoded.length;
        }
        if (is_white_space(code_point)) {
            // space_pending is set only after something has been written, so leading white space
            // is dropped. Trailing white space sets it, but nothing follows to emit it. Example: "
            // go\t north " gives "GO NORTH".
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

// Passes only ASCII without lower-case letters, where white space appears only as single spaces
// between words. Example: "GO NORTH" passes, while "GO  NORTH", "go" and a tab fail. Any non-ASCII
// byte fails at once because it would need decoding.
bool is_normalized_ascii(std::string_view text) {
    if (text.empty()) return true;
    if (text.front() == ' ' || text.back() == ' ') return false;
    char previous = '\0';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80 || (c >= 'a' && c <= 'z')) return false;
        if (is_ascii_space(byte) && (c != ' ' || previous == ' ')) return false;
        previous = c;
    }
    return true;
}

bool is_all_digits(std::string_view text) {
    if (text.empty()) return false;
    for (const char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace korven::text
