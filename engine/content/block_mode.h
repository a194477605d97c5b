#pragma once

#include <optional>
#include <string_view>

namespace korven::content {

// How a block of lines is shown: at once, or one line at a time paced by the player. The
// older authored word "typewriter" is a paced block too.
enum class BlockMode { Instant, Dialogue, Typewriter };

// The mode an authored word names, compared without regard to letter case; nothing for a word
// that names none.
std::optional<BlockMode> block_mode_named(std::string_view word);

// Whether the player paces the block's lines.
inline bool is_paced(BlockMode mode) {
    return mode != BlockMode::Instant;
}

std::string_view block_mode_name(BlockMode mode);  // "instant", "dialogue", "typewriter"

}  // namespace korven::content
