#pragma once

#include <termios.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/presentation/command_history.h"
#include "engine/presentation/console.h"

struct editline;
struct history;

namespace korven::presentation {

struct EditLibrary;

// Line editing at a terminal: the cursor keys, Home and End, the usual Ctrl keys, Up and Down
// through the history, and Tab completion from what the game offers. Keys come from the
// console's own reader, so Ctrl+C ends a read the way it ends every other wait.
class LineEditor {
  public:
    // One byte of input: `Byte` fills the character; `End` when input has ended; `Stopped` when
    // Ctrl+C or a failure ended the wait; `Resized` when the window changed size meanwhile (the
    // editor draws the line again at the new width and asks for the byte once more).
    enum class ByteRead { Byte, End, Stopped, Resized };
    using ByteSource = std::function<ByteRead(char&)>;

    // An editor on the two terminal descriptors, or nullptr when the editing library cannot be
    // loaded or set up (the console then reads plain lines).
    static std::unique_ptr<LineEditor> open(int input_fd, int output_fd, ByteSource source,
                                            CommandHistory history);
    ~LineEditor();
    LineEditor(const LineEditor&) = delete;
    LineEditor& operator=(const LineEditor&) = delete;

    enum class Outcome { Line, EndOfInput, Stopped };
    struct Read {
        Outcome outcome = Outcome::EndOfInput;
        std::string line;
    };
    // One line typed after `prompt`, without its line end, and kept in the history. The
    // terminal's settings are as they were before, however the read ends.
    Read read_line(std::string_view prompt);

    void set_completion_source(CompletionSource source) { completion_ = std::move(source); }

    const CommandHistory& history() const { return history_; }

  private:
    LineEditor(const EditLibrary& library, int input_fd, ByteSource source, CommandHistory history);

    static int read_character(editline* editor, wchar_t* character);
    static char* prompt_text(editline* editor);
    static unsigned char complete_word(editline* editor, int key);
    static unsigned char end_or_delete(editline* editor, int key);
    static LineEditor& of(editline* editor);

    unsigned char complete();
    void redraw_at_new_width();
    void list_choices(const std::vector<std::string>& choices);

    const EditLibrary& library_;
    int input_fd_;
    ByteSource source_;
    CommandHistory history_;
    CompletionSource completion_;
    std::string prompt_;
    // The width the editor last laid the line out for.
    std::size_t width_ = 0;
    std::FILE* in_ = nullptr;
    std::FILE* out_ = nullptr;
    editline* editor_ = nullptr;
    ::history* recall_ = nullptr;
    termios original_{};
    bool have_original_ = false;
    bool stopped_ = false;
};

}  // namespace korven::presentation
