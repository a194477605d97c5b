#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace korven::presentation {

// Breaks text written to a terminal so no line runs past the window's width: at spaces, and
// inside a word only when the word alone is wider than the window. Colour sequences (ESC "["
// ... final byte) stay whole and take no width; a character takes one column. The column is
// kept between calls, so text may arrive in pieces; a line end starts the next line at 0.
class WordWrap {
  public:
    // `text` as it should be written for a window `width` columns wide; 0 leaves it unchanged.
    std::string wrap(std::string_view text, std::size_t width);

    // Where the cursor stands now, in columns from the left edge.
    std::size_t column() const { return column_; }
    // Something else moved the cursor to the start of a line (the player pressed ENTER).
    void at_line_start() { column_ = 0; }

  private:
    std::size_t column_ = 0;
};

}  // namespace korven::presentation
