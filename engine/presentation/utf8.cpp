#include "engine/presentation/utf8.h"

namespace korven::presentation {

namespace {

constexpr std::string_view REPLACEMENT_CHARACTER = "\xEF\xBF\xBD";

bool is_continuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The allowed range of the second byte after a lead byte, and the sequence's total length; a
// length of 0 marks a byte that can never start a sequence.
struct LeadByte {
    unsigned char second_low;
    unsigned char second_high;
    std::size_t length;
};

LeadByte lead_byte(unsigned char byte) {
    if (byte < 0x80) return {0, 0, 1};
    if (byte >= 0xC2 && byte <= 0xDF) return {0x80, 0xBF, 2};
    if (byte == 0xE0) return {0xA0, 0xBF, 3};
    if (byte == 0xED) return {0x80, 0x9F, 3};  // excludes the surrogates
    if (byte >= 0xE1 && byte <= 0xEF) return {0x80, 0xBF, 3};
    if (byte == 0xF0) return {0x90, 0xBF, 4};
    if (byte >= 0xF1 && byte <= 0xF3) return {0x80, 0xBF, 4};
    if (byte == 0xF4) return {0x80, 0x8F, 4};  // nothing beyond U+10FFFF
    return {0, 0, 0};
}

// Length of the well-formed sequence at `pos`, or 0 with `subpart` set to the number of bytes
// that form the maximal ill-formed subpart there (at least 1).
std::size_t sequence_length(std::string_view text, std::size_t pos, std::size_t& subpart) {
    const auto first = static_cast<unsigned char>(text[pos]);
    const LeadByte lead = lead_byte(first);
    subpart = 1;
    if (lead.length == 0) return 0;
    for (std::size_t i = 1; i < lead.length; ++i) {
        if (pos + i >= text.size()) return 0;
        const auto byte = static_cast<unsigned char>(text[pos + i]);
        const bool fits =
            i == 1 ? byte >= lead.second_low && byte <= lead.second_high : is_continuation(byte);
        if (!fits) return 0;
        subpart = i + 1;
    }
    return lead.length;
}

}  // namespace

std::string replace_invalid_utf8(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size() && static_cast<unsigned char>(text[pos]) < 0x80)
        ++pos;
    if (pos == text.size()) return std::string(text);

    std::string out(text.substr(0, pos));
    out.reserve(text.size() + 8);
    while (pos < text.size()) {
        std::size_t subpart = 0;
        const std::size_t length = sequence_length(text, pos, subpart);
        if (length > 0) {
            out.append(text, pos, length);
            pos += length;
        } else {
            out += REPLACEMENT_CHARACTER;
            pos += subpart;
        }
    }
    return out;
}

std::size_t character_count(std::string_view text) {
    std::size_t count = 0;
    for (char c : text)
        if (!is_continuation(static_cast<unsigned char>(c))) ++count;
    return count;
}

std::size_t byte_offset_of_character(std::string_view text, std::size_t index) {
    std::size_t seen = 0;
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
        if (is_continuation(static_cast<unsigned char>(text[pos]))) continue;
        if (seen == index) return pos;
        ++seen;
    }
    return text.size();
}

}  // namespace korven::presentation
