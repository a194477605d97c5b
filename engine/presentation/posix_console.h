#pragma once

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/presentation/console.h"
#include "engine/presentation/input_buffer.h"
#include "engine/presentation/line_editor.h"
#include "engine/presentation/word_wrap.h"

namespace korven::presentation {

// The console on the process's descriptors (standard input and output unless told otherwise).
//
// While it exists, Ctrl+C is caught: the handler only notes it, and the next read of a line or
// a key (or one already waiting) throws Interrupted. SIGINT is left alone when the process
// started with it ignored. Output is buffered and written before every read that has to wait,
// so a scripted session on a pipe costs few system calls while a prompt is always visible.
//
// Whether each descriptor is a terminal, and the colour variables NO_COLOR and TERM, are read
// once, when the console opens: nothing in the process changes them, and every printed line
// consults them (a system call, and a search of the whole environment, each time otherwise).
//
// When both ends are terminals (and TERM is not "dumb"), commands are read through the line
// editor, loaded at the first prompt, with the history file of `history_file`; output is
// broken into lines no wider than the window, whose width is asked again at every write. On a
// pipe or a file neither happens: the bytes are exactly those the game wrote.
class PosixConsole : public Console {
  public:
    explicit PosixConsole(int input_fd = STDIN_FILENO, int output_fd = STDOUT_FILENO);
    ~PosixConsole() override;
    PosixConsole(const PosixConsole&) = delete;
    PosixConsole& operator=(const PosixConsole&) = delete;

    std::optional<std::string> read_line() override;
    std::optional<std::string> read_command(std::string_view prompt) override;
    void set_completion_source(CompletionSource source) override;
    void write(std::string_view text) override;
    void flush() override;
    bool input_is_terminal() const override { return input_terminal_; }
    bool output_is_terminal() const override { return output_terminal_; }
    std::optional<std::string> environment(const char* name) const override;
    std::optional<Key> read_key() override;

  protected:
    bool enter_single_key_mode() override;
    void leave_single_key_mode() noexcept override;

  private:
    // Waits for input and reads what is there: the byte count, 0 at the end of input, -1 on a
    // failure. Throws Interrupted after Ctrl+C.
    long read_input(char* buffer, std::size_t size);
    // The same without throwing: Ctrl+C stays noted and the read answers -1 (for the editor,
    // which cannot pass an exception on). With `wake_on_resize`, a change of the window's size
    // ends the wait too, answering RESIZED.
    static constexpr long RESIZED = -2;
    long wait_and_read(char* buffer, std::size_t size, bool wake_on_resize = false);
    // From the moment the editor draws lines, a change of the window's size is noted, so that
    // the line being typed can be drawn again at the new width.
    void follow_window_size();
    // Waits for the first keys typed at the first prompt and keeps them for the editor, taking
    // them as the editor will (one by one, unechoed). False when input ended or failed instead.
    bool hold_first_keys();
    // One byte for the line editor.
    LineEditor::ByteRead next_byte(char& byte);
    // The window's width in columns; 0 when it cannot be told (nothing is wrapped then).
    std::size_t output_width() const;

    int input_fd_;
    int output_fd_;
    bool input_terminal_;
    bool output_terminal_;
    std::optional<std::string> no_color_;
    std::optional<std::string> term_;
    bool input_ended_ = false;
    InputBuffer input_;
    std::string output_;
    termios saved_terminal_{};
    struct sigaction previous_interrupt_action_ {};
    bool interrupt_handler_installed_ = false;
    struct sigaction previous_resize_action_ {};
    bool resize_handler_installed_ = false;
    bool editing_wanted_ = false;
    bool editor_tried_ = false;
    std::unique_ptr<LineEditor> editor_;
    CompletionSource completion_;
    WordWrap wrap_;
};

}  // namespace korven::presentation
