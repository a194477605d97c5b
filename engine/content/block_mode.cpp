/*
 * Converts between BlockMode values and their authored words: parsing lower-cases the word before
 * comparing, and naming always gives the lower-case word.
 */
#include "engine/content/block_mode.h"

#include "engine/text/case.h"

namespace korven::content {

std::optional<BlockMode> block_mode_named(std::string_view word) {
    const std::string lower = text::lower(word);
    if (lower == "instant") return BlockMode::Instant;
    if (lower == "dialogue") return BlockMode::Dialogue;
    if (lower == "typewriter") return BlockMode::Typewriter;
    return std::nullopt;
}

std::string_view block_mode_name(BlockMode mode) {
    switch (mode) {
        case BlockMode::Instant:
            return "instant";
        case BlockMode::Dialogue:
            return "dialogue";
        case BlockMode::Typewriter:
            return "typewriter";
    }
    // Reached only by a value outside the enum's three members, which is named as instant.
    return "instant";
}

}  // namespace korven::content
