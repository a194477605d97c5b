#pragma once

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <string_view>

#include "engine/presentation/console.h"
#include "engine/presentation/input_buffer.h"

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
class PosixConsole : public Console {
  public:
    explicit PosixConsole(int input_fd = STDIN_FILENO, int output_fd = STDOUT_FILENO);
    ~PosixConsole() override;
    PosixConsole(const PosixConsole&) = delete;
    PosixConsole& operator=(const PosixConsole&) = delete;

    std::optional<std::string> read_line() override;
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
};

}  // namespace korven::presentation
