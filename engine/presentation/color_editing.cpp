/*
 * Reads and edits colour markup in authored text, counting every position in characters of the
 * marked-up text, tags included. color_spans walks the bytes, recognises tags through tag_at and
 * pairs each closing tag with the most recent open one. The two editors check the selection and
 * turn its positions into byte offsets. They then splice tags in or out and return the new text
 * with a selection covering the same characters.
 */
#include "engine/presentation/color_editing.h"

#include <stdexcept>

#include "engine/presentation/markup_scan.h"
#include "engine/presentation/rich_text.h"
#include "engine/text/utf8.h"

namespace korven::presentation {

namespace {

constexpr std::string_view CLOSING_TAG = "[/]";

// Whether [start, end) is a non-empty selection inside the text.
bool is_selection(std::string_view text, std::int64_t start, std::int64_t end) {
    // Because start < end forces end to be positive, the unsigned cast is exact; character_count
    // runs only once the cheaper checks pass.
    return start >= 0 && start < end &&
           static_cast<std::uint64_t>(end) <= text::character_count(text);
}

std::size_t byte_at(std::string_view text, std::int64_t character) {
    return text::byte_offset_of_character(text, static_cast<std::size_t>(character));
}

bool contains_tag(std::string_view text) {
    // A "[" that does not begin a tag is ordinary text, so each one is tried in turn.
    for (std::size_t pos = text.find('['); pos != std::string_view::npos;
         pos = text.find('[', pos + 1))
        if (tag_at(text, pos)) return true;
    return false;
}

}  // namespace

std::vector<ColorSpan> color_spans(std::string_view text) {
    struct OpenColor {
        std::string_view color;
        std::int64_t start;
    };
    std::vector<OpenColor> open;
    std::vector<ColorSpan> spans;
    std::int64_t position = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const auto tag = text[pos] == '[' ? tag_at(text, pos) : std::nullopt;
        if (!tag) {
            // Only lead bytes advance the character position, so a multi-byte character counts
            // once.
            if (!text::is_continuation_byte(text[pos])) ++position;
            ++pos;
            continue;
        }
        // Tags are ASCII, so their byte length is their length in characters.
        const auto length = static_cast<std::int64_t>(tag->length);
        if (!tag->closes()) {
            // A span starts at the first character after its opening tag: a five-character tag at
            // position 0 gives start 5, and a closing tag after two letters gives the span [5, 7).
            open.push_back({tag->color->name, position + length});
        } else if (!open.empty()) {
            const OpenColor closed = open.back();
            open.pop_back();
            if (closed.start < position)
                spans.push_back({closed.start, position, std::string(closed.color)});
        }
        position += length;
        pos += tag->length;
    }
    // Colours never closed run to the end of the text; the stack is read from the bottom,
    // outermost first.
    for (const OpenColor& unclosed : open)
        if (unclosed.start < position)
            spans.push_back({unclosed.start, position, std::string(unclosed.color)});
    return spans;
}

SelectionEdit apply_color_to_selection(std::string_view text, std::int64_t start, std::int64_t end,
                                       std::string_view color) {
    const TextColor* known = find_text_color(color);
    if (known == nullptr) throw std::invalid_argument("Unknown text color: " + std::string(color));
    if (!is_selection(text, start, end))
        throw std::invalid_argument("Select one or more characters to color.");

    const std::size_t first = byte_at(text, start);
    const std::size_t last = byte_at(text, end);
    std::string opening = "[";
    // The tag takes the colour's name as found, not as passed.
    opening += known->name;
    opening += ']';

    SelectionEdit edit;
    edit.text.reserve(text.size() + opening.size() + CLOSING_TAG.size());
    edit.text.append(text, 0, first);
    edit.text += opening;
    edit.text.append(text, first, last - first);
    edit.text += CLOSING_TAG;
    edit.text.append(text, last);
    // The selection shifts right by the opening tag's length: start 2 and end 5 with a
    // five-character tag become 7 and 10.
    edit.start = start + static_cast<std::int64_t>(opening.size());
    edit.end = edit.start + (end - start);
    return edit;
}

SelectionEdit clear_color_from_selection(std::string_view text, std::int64_t start,
                                         std::int64_t end) {
    if (!is_selection(text, start, end))
        throw std::invalid_argument("Select one or more characters to clear.");

    const std::size_t first = byte_at(text, start);
    const std::size_t last = byte_at(text, end);
    const std::string_view selected = text.substr(first, last - first);

    if (contains_tag(selected)) {
        const std::string stripped = strip_color_markup(selected);
        // The selection keeps its start and ends after the stripped characters.
        SelectionEdit edit{std::string(text.substr(0, first)), start,
                           start + static_cast<std::int64_t>(text::character_count(stripped))};
        edit.text += stripped;
        edit.text.append(text, last);
        return edit;
    }

    // A tag has no "[" after its first character, so an opening tag that ends exactly where
    // the selection starts begins at the last "[" before it.
    const std::size_t opening = first == 0 ? std::string_view::npos : text.rfind('[', first - 1);
    const auto tag = opening == std::string_view::npos ? std::nullopt : tag_at(text, opening);
    const bool wrapped = tag && !tag->closes() && opening + tag->length == first &&
                         text.compare(last, CLOSING_TAG.size(), CLOSING_TAG) == 0;
    // Anything but an exact wrap returns the text and selection unchanged.
    if (!wrapped) return SelectionEdit{std::string(text), start, end};

    SelectionEdit edit;
    edit.text.reserve(text.size());
    edit.text.append(text, 0, opening);
    edit.text.append(selected);
    edit.text.append(text, last + CLOSING_TAG.size());
    // Both tags are dropped, so the selection moves left by the opening tag's length: a
    // five-character tag ending at 6 with selection [6, 8) leaves [1, 3).
    edit.start = start - static_cast<std::int64_t>(tag->length);
    edit.end = edit.start + (end - start);
    return edit;
}

}  // namespace korven::presentation
