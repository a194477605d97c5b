#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "engine/presentation/rich_text.h"

namespace korven::presentation {

// A colour tag found in marked-up text: "[" colour-name "]" in any letter case opens a colour,
// "[/]" closes the latest one still open. Nothing else in brackets is a tag.
struct MarkupTag {
    std::size_t length = 0;
    const TextColor* color = nullptr;  // nullptr for the closing tag

    bool closes() const { return color == nullptr; }
};

// The tag starting at byte `pos`, if one does.
std::optional<MarkupTag> tag_at(std::string_view text, std::size_t pos);

}  // namespace korven::presentation
