#include "engine/presentation/word_wrap.h"

namespace korven::presentation {

namespace {

constexpr char ESC = '\x1b';

bool is_continuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The length in bytes of the colour sequence starting at `at` (ESC "[" parameters final).
std::size_t escape_length(std::string_view text, std::size_t at) {
    std::size_t end = at + 1;
    if (end < text.size() && text[end] == '[') {
        ++end;
        while (end < text.size() && !(text[end] >= 0x40 && text[end] <= 0x7E))
            ++end;
        if (end < text.size()) ++end;
    }
    return end - at;
}

// One word: its bytes and how many columns it takes.
struct Word {
    std::string_view bytes;
    std::size_t width = 0;
};

Word next_word(std::string_view text, std::size_t at) {
    Word word;
    std::size_t end = at;
    while (end < text.size() && text[end] != ' ' && text[end] != '\n') {
        if (text[end] == ESC) {
            end += escape_length(text, end);
            continue;
        }
        if (!is_continuation(text[end])) ++word.width;
        ++end;
    }
    word.bytes = text.substr(at, end - at);
    return word;
}

}  // namespace

std::string WordWrap::wrap(std::string_view text, std::size_t width) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    // Blanks between words are held back: at a break they are dropped, since the next word
    // starts the new line.
    std::size_t pending_blanks = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const char byte = text[at];
        if (byte == '\n') {
            out.append(pending_blanks, ' ');
            pending_blanks = 0;
            out += '\n';
            column_ = 0;
            ++at;
            continue;
        }
        if (byte == ' ') {
            ++pending_blanks;
            ++at;
            continue;
        }
        const Word word = next_word(text, at);
        at += word.bytes.size();
        if (width > 0 && column_ > 0 && column_ + pending_blanks + word.width > width) {
            out += '\n';
            column_ = 0;
            pending_blanks = 0;
        }
        out.append(pending_blanks, ' ');
        column_ += pending_blanks;
        pending_blanks = 0;
        if (width == 0 || column_ + word.width <= width) {
            out.append(word.bytes);
            column_ += word.width;
            continue;
        }
        // A word wider than the window: as much as fits on each line, colour sequences whole.
        for (std::size_t i = 0; i < word.bytes.size();) {
            if (word.bytes[i] == ESC) {
                const std::size_t length = escape_length(word.bytes, i);
                out.append(word.bytes.substr(i, length));
                i += length;
                continue;
            }
            if (column_ == width) {
                out += '\n';
                column_ = 0;
            }
            std::size_t length = 1;
            while (i + length < word.bytes.size() && is_continuation(word.bytes[i + length]))
                ++length;
            out.append(word.bytes.substr(i, length));
            i += length;
            ++column_;
        }
    }
    // Blanks at the end stay: a prompt's space must reach the screen.
    out.append(pending_blanks, ' ');
    column_ += pending_blanks;
    return out;
}

}  // namespace korven::presentation
