/*
 * Turns colour markup into terminal output. tag_at recognises "[NAME]" and "[/]" tags, and the
 * stripping and ANSI renderers walk the text from one '[' to the next, copying the bytes between
 * tags. apply_semantic_colors runs before rendering and wraps status words in the same markup.
 * color_mode picks Plain or Ansi from what the console reports, and print_colored ties these steps
 * together for each printed line.
 */
#include "engine/presentation/rich_text.h"

#include <algorithm>
#include <vector>

#include "engine/presentation/markup_scan.h"

namespace korven::presentation {

namespace {

constexpr std::string_view CLOSING_TAG = "[/]";
// Computed at compile time from TEXT_COLORS; CORNFLOWER makes it 10, so a tag is at most 12 bytes
// long.
constexpr std::size_t LONGEST_COLOR_NAME = [] {
    std::size_t longest = 0;
    for (const auto& color : TEXT_COLORS)
        longest = std::max(longest, color.name.size());
    return longest;
}();

// ASCII only: bytes outside a–z, including UTF-8 bytes, pass unchanged.
char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// `text` equals `upper_word` (an upper-case ASCII word) in any letter case.
bool equals_ignoring_case(std::string_view text, std::string_view upper_word) {
    if (text.size() != upper_word.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (upper(text[i]) != upper_word[i]) return false;
    return true;
}

// The characters that make up a word for the status-word boundaries.
bool is_word_character(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// Matches only whole runs of word characters, so "POISONED" and "PSN_2" are not status words.
const StatusWordColor* status_word(std::string_view word) {
    for (const auto& status : SEMANTIC_STATUS_COLORS)
        if (equals_ignoring_case(word, status.word)) return &status;
    return nullptr;
}

void append_color_on(std::string& out, const TextColor& color) {
    // A 24-bit foreground colour: ESC "[38;2;" followed by the r;g;b triple and 'm'.
    out += "\x1b[38;2;";
    out += color.terminal;
    out += 'm';
}

void append_stripped(std::string& out, std::string_view text) {
    std::size_t copied = 0;
    for (std::size_t pos = text.find('['); pos != std::string_view::npos;
         pos = text.find('[', pos + 1)) {
        const auto tag = tag_at(text, pos);
        if (!tag) continue;
        out.append(text, copied, pos - copied);
        copied = pos + tag->length;
        // The next find starts at pos + 1, which is just past the tag, so text inside a tag is
        // never scanned again. For "a[RED]b[/]", "a" and "b" are copied and the result is "ab".
        pos = copied - 1;
    }
    out.append(text, copied);
}

void append_ansi(std::string& out, std::string_view text) {
    // A stack of the colours still open, innermost last, so that closing a nested colour can
    // switch back to the outer one.
    std::vector<const TextColor*> open;
    std::size_t copied = 0;
    for (std::size_t pos = text.find('['); pos != std::string_view::npos;
         pos = text.find('[', pos + 1)) {
        const auto tag = tag_at(text, pos);
        if (!tag) continue;
        out.append(text, copied, pos - copied);
        copied = pos + tag->length;
        pos = copied - 1;
        if (!tag->closes()) {
            open.push_back(tag->color);
            append_color_on(out, *tag->color);
            continue;
        }
        // A "[/]" with nothing open still writes RESET.
        if (!open.empty()) open.pop_back();
        out += RESET;
        // The enclosing colour resumes after a nested one closes.
        if (!open.empty()) append_color_on(out, *open.back());
    }
    out.append(text, copied);
    // A colour left open at the end is reset, so it does not run into later output.
    if (!open.empty()) out += RESET;
}

void append_rendered(std::string& out, std::string_view text, ColorMode mode) {
    if (mode == ColorMode::Plain)
        append_stripped(out, text);
    else
        append_ansi(out, text);
}

}  // namespace

std::optional<MarkupTag> tag_at(std::string_view text, std::size_t pos) {
    if (text.compare(pos, CLOSING_TAG.size(), CLOSING_TAG) == 0)
        return MarkupTag{CLOSING_TAG.size(), nullptr};
    // Looks at no more than "[" plus the longest name plus "]", so a far-off ']' is never taken as
    // the end of a tag. The name is the bytes between the brackets: for "[gold]x", close is 5 and
    // the tag is 6 bytes long.
    const std::size_t close = text.substr(pos, LONGEST_COLOR_NAME + 2).find(']', 1);
    if (close == std::string_view::npos) return std::nullopt;
    const TextColor* color = find_text_color(text.substr(pos + 1, close - 1));
    if (color == nullptr) return std::nullopt;
    return MarkupTag{close + 1, color};
}

const TextColor* find_text_color(std::string_view name) {
    for (const auto& color : TEXT_COLORS)
        if (equals_ignoring_case(name, color.name)) return &color;
    return nullptr;
}

std::string apply_semantic_colors(std::string_view text) {
    std::string out;
    std::size_t copied = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (!is_word_character(text[pos])) {
            ++pos;
            continue;
        }
        // A whole word: the run of word characters from here, bounded by non-word characters
        // or the ends of the text.
        const std::size_t start = pos;
        while (pos < text.size() && is_word_character(text[pos]))
            ++pos;
        const std::string_view word = text.substr(start, pos - start);
        const StatusWordColor* status = status_word(word);
        if (status == nullptr) continue;
        // Reserves space only once a status word is found, since text without one is returned as a
        // fresh copy.
        if (out.empty()) out.reserve(text.size() + 16);
        out.append(text, copied, start - copied);
        out += '[';
        // The tag uses the colour's upper-case name, while the word keeps its own case: "has psn."
        // becomes "has [PURPLE]psn[/].".
        out += status->color;
        out += ']';
        out += word;
        out += CLOSING_TAG;
        copied = pos;
    }
    // Nothing was wrapped. The first match always leaves copied above 0, because a word is at
    // least one byte.
    if (copied == 0) return std::string(text);
    out.append(text, copied);
    return out;
}

std::string strip_color_markup(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    append_stripped(out, text);
    return out;
}

std::string render_colored_text(std::string_view text, ColorMode mode) {
    std::string out;
    out.reserve(text.size() + 32);
    append_rendered(out, text, mode);
    return out;
}

ColorMode color_mode(const Console& console) {
    // Checked in this order: any NO_COLOR value, even empty, or a dumb TERM forces Plain before
    // the terminal check is made.
    if (console.environment("NO_COLOR")) return ColorMode::Plain;
    const auto term = console.environment("TERM");
    if (term && equals_ignoring_case(*term, "DUMB")) return ColorMode::Plain;
    return console.output_is_terminal() ? ColorMode::Ansi : ColorMode::Plain;
}

void print_colored(Console& console, std::string_view text) {
    print_colored(console, text, color_mode(console));
}

void print_colored(Console& console, std::string_view text, ColorMode mode) {
    // Reused across calls: this runs for every line the game prints.
    thread_local std::string line;
    line.clear();
    if (mode == ColorMode::Plain)
        // The status-word tags would only be stripped again, so they are never added.
        append_stripped(line, text);
    else
        append_ansi(line, apply_semantic_colors(text));
    line += '\n';
    console.write(line);
}

std::string room_name_text(std::string_view text) {
    // The room name wrapped in ORANGE tags and a closing tag. It is rendered later like any other
    // markup.
    std::string out = "[ORANGE]";
    out += text;
    out += CLOSING_TAG;
    return out;
}

std::string room_description_text(std::string_view text) {
    std::string out = "[GOLD]";
    out += text;
    out += CLOSING_TAG;
    return out;
}

}  // namespace korven::presentation
