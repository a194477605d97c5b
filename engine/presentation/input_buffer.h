#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace korven::presentation {

// Bytes read from input and not yet handed out, split into lines or single bytes. A line ends
// at "\n", "\r\n" or a lone "\r", as text read in universal-newline mode does.
class InputBuffer {
  public:
    void append(std::string_view bytes);
    void clear();
    bool empty() const { return pos_ == bytes_.size(); }

    // The next complete line, sanitised, without its line end. At the end of input
    // (`input_ended`) an unterminated last line counts as complete. nullopt when no complete
    // line is buffered.
    std::optional<std::string> take_line(bool input_ended);

    // The next byte; nullopt when the buffer is empty.
    std::optional<char> take_byte();
    std::optional<char> peek_byte() const;

  private:
    std::string bytes_;
    std::size_t pos_ = 0;
    // Where the search for a line end resumes, so a long line read in pieces is scanned once.
    std::size_t scanned_ = 0;
};

}  // namespace korven::presentation
