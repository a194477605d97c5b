#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace korven::presentation {

// Operations for tools that preview and colour authored text; the game itself never calls them.
// Positions count characters (code points) of the marked-up text, tags included.

// One coloured range: from the first character after the opening tag to the character before
// the closing tag (exclusive end), with the colour name in upper case.
struct ColorSpan {
    std::int64_t start = 0;
    std::int64_t end = 0;
    std::string color;

    bool operator==(const ColorSpan&) const = default;
};

// Every non-empty coloured range, in the order the ranges close (inner before outer), then the
// ranges left open, outermost first.
std::vector<ColorSpan> color_spans(std::string_view text);

// An edited text and the selection that covers the same characters in it.
struct SelectionEdit {
    std::string text;
    std::int64_t start = 0;
    std::int64_t end = 0;

    bool operator==(const SelectionEdit&) const = default;
};

// Wraps the selection [start, end) in the colour's tags. Throws std::invalid_argument with
// "Unknown text color: {color}" for a name that is not a colour (checked first), and with
// "Select one or more characters to color." unless 0 <= start < end <= length.
SelectionEdit apply_color_to_selection(std::string_view text, std::int64_t start, std::int64_t end,
                                       std::string_view color);

// Removes colour from the selection: the tags inside it when it holds any, else the pair of
// tags wrapped exactly around it; otherwise changes nothing. Throws std::invalid_argument with
// "Select one or more characters to clear." unless 0 <= start < end <= length.
SelectionEdit clear_color_from_selection(std::string_view text, std::int64_t start,
                                         std::int64_t end);

}  // namespace korven::presentation
