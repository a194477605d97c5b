#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace korven::e2e {

// What a terminal window shows after receiving some bytes: enough of a terminal to follow the
// line editor (printing with automatic wrap at the right margin, carriage return, line feed,
// backspace, the cursor movements and the erasing of line and screen). Colour and mode switches
// are read and ignored. Rows are kept from the first one written; one byte is one cell, as the
// tests type ASCII. A resize reflows the lines that wrapped at the right margin to the new
// width, cursor included, as tmux and the usual terminal windows do.
class Screen {
  public:
    explicit Screen(std::size_t columns) : columns_(columns) {}

    void feed(std::string_view bytes);
    void resize(std::size_t columns);

    // Every row, without the blanks at its end.
    std::vector<std::string> rows() const;

  private:
    void print(char cell);
    void control_sequence(std::string_view parameters, char final);
    std::string& row(std::size_t index);

    std::size_t columns_;
    std::vector<std::string> rows_;
    // Whether each row went on into the next at the right margin (one line, wrapped).
    std::vector<bool> wrapped_;
    std::size_t row_ = 0;
    std::size_t column_ = 0;
    // The cursor stands past the last column: the next cell printed goes to the next row.
    bool wrap_pending_ = false;
    std::string sequence_;
};

}  // namespace korven::e2e
