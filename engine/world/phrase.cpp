/*
 * Small text helpers for typed phrases: trimming and splitting at ASCII blanks, upper-casing a
 * trimmed copy, counting UTF-8 code points and testing for plain digits. None of them changes its
 * input.
 */
#include "engine/world/phrase.h"

#include "engine/content/ascii.h"

namespace korven::world {
namespace {

// The six ASCII whitespace characters. Bytes of multi-byte UTF-8 characters are all 0x80 or above,
// so they never match.
bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

}  // namespace

std::string_view trim_blanks(std::string_view text) {
    while (!text.empty() && is_blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && is_blank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string normalize_phrase(std::string_view phrase) {
    return content::upper_ascii(std::string(trim_blanks(phrase)));
}

// The views point into `text`, which must outlive them. For example, "  GO  NORTH " gives GO and
// NORTH, and trailing blanks add no empty word.
std::vector<std::string_view> split_words(std::string_view text) {
    std::vector<std::string_view> words;
    size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && is_blank(text[at]))
            ++at;
        const size_t start = at;
        while (at < text.size() && !is_blank(text[at]))
            ++at;
        if (at > start) words.push_back(text.substr(start, at - start));
    }
    return words;
}

std::size_t phrase_length(std::string_view text) {
    std::size_t count = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

bool is_all_digits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace korven::world
