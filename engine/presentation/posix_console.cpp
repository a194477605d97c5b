#include "engine/presentation/posix_console.h"

#include <poll.h>
#include <sys/ioctl.h>

#include <strings.h>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "engine/presentation/command_history.h"
#include "engine/presentation/termination_guard.h"

namespace korven::presentation {

namespace {

// Set by the SIGINT handler, read and cleared by the console that throws Interrupted.
volatile std::sig_atomic_t interrupt_requested = 0;

void note_interrupt(int) {
    interrupt_requested = 1;
}

// Set by the SIGWINCH handler while the line editor is in use; cleared when the editor has
// followed the new size.
volatile std::sig_atomic_t window_resized = 0;

void note_resize(int) {
    window_resized = 1;
}

void throw_if_interrupted() {
    if (interrupt_requested) {
        interrupt_requested = 0;
        throw Interrupted();
    }
}

constexpr std::size_t OUTPUT_FLUSH_SIZE = 64 * 1024;
constexpr std::size_t LINE_READ_SIZE = 64 * 1024;
constexpr std::size_t KEY_READ_SIZE = 64;
constexpr char ESC = '\x1b';

// Restores the signal mask when the scope ends.
class SignalMaskGuard {
  public:
    explicit SignalMaskGuard(const sigset_t& previous) : previous_(previous) {}
    ~SignalMaskGuard() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
    SignalMaskGuard(const SignalMaskGuard&) = delete;
    SignalMaskGuard& operator=(const SignalMaskGuard&) = delete;

  private:
    sigset_t previous_;
};

// One key from buffered input. Arrows and function keys send ESC "[" ... or ESC "O" x, and the
// terminal delivers the whole sequence at once; only an ESC that is not followed by such an
// introducer is the ESC key itself.
Key take_key(InputBuffer& input) {
    const char first = *input.take_byte();
    const auto next = input.peek_byte();
    if (first != ESC || !next || (*next != '[' && *next != 'O')) return Key::of(first);
    input.take_byte();
    if (*next == 'O') {
        input.take_byte();
    } else {
        while (const auto byte = input.take_byte())
            if (*byte >= 0x40 && *byte <= 0x7E) break;
    }
    return Key::special();
}

std::optional<std::string> read_environment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

}  // namespace

PosixConsole::PosixConsole(int input_fd, int output_fd)
    : input_fd_(input_fd),
      output_fd_(output_fd),
      input_terminal_(isatty(input_fd) == 1),
      output_terminal_(isatty(output_fd) == 1),
      no_color_(read_environment("NO_COLOR")),
      term_(read_environment("TERM")) {
    // Anything written through stdio before the console opened comes first.
    std::fflush(stdout);

    struct sigaction current {};
    sigaction(SIGINT, nullptr, &current);
    const bool ignored = (current.sa_flags & SA_SIGINFO) == 0 && current.sa_handler == SIG_IGN;
    if (!ignored) {
        struct sigaction catching {};
        catching.sa_handler = note_interrupt;
        sigemptyset(&catching.sa_mask);
        // No SA_RESTART: a read that Ctrl+C interrupts must return, not resume waiting.
        catching.sa_flags = 0;
        interrupt_handler_installed_ =
            sigaction(SIGINT, &catching, &previous_interrupt_action_) == 0;
    }
    interrupt_requested = 0;
    // A dumb terminal cannot move the cursor: its lines are read as typed.
    const bool dumb_terminal = term_ && strcasecmp(term_->c_str(), "dumb") == 0;
    editing_wanted_ = input_terminal_ && output_terminal_ && !dumb_terminal;
}

PosixConsole::~PosixConsole() {
    flush();
    editor_.reset();
    if (resize_handler_installed_) sigaction(SIGWINCH, &previous_resize_action_, nullptr);
    window_resized = 0;
    if (interrupt_handler_installed_) sigaction(SIGINT, &previous_interrupt_action_, nullptr);
    interrupt_requested = 0;
}

std::optional<std::string> PosixConsole::read_line() {
    throw_if_interrupted();
    for (;;) {
        if (auto line = input_.take_line(input_ended_)) return line;
        if (input_ended_) return std::nullopt;
        char chunk[LINE_READ_SIZE];
        const long got = read_input(chunk, sizeof chunk);
        if (got <= 0)
            input_ended_ = true;  // a failing input can give nothing more either
        else
            input_.append(std::string_view(chunk, static_cast<std::size_t>(got)));
    }
}

std::optional<std::string> PosixConsole::read_command(std::string_view prompt) {
    if (editing_wanted_ && !editor_tried_) {
        editor_tried_ = true;
        // Loading the editor and the terminal database costs more than the rest of the start, so
        // the first prompt is shown before it and the editor is loaded while the player starts
        // typing; it then draws the prompt again in the same place.
        write(prompt);
        const bool typed = hold_first_keys();
        throw_if_interrupted();
        const auto file = history_file([this](const char* name) { return environment(name); });
        editor_ = LineEditor::open(
            input_fd_, output_fd_, [this](char& byte) { return next_byte(byte); },
            file ? CommandHistory(*file) : CommandHistory());
        if (editor_) {
            editor_->set_completion_source(completion_);
            follow_window_size();
        }
        if (!editor_ || !typed) {
            auto line = read_line();
            wrap_.at_line_start();
            return line;
        }
        write("\r");
    }
    if (!editor_) {
        write(prompt);
        auto line = read_line();
        wrap_.at_line_start();
        return line;
    }
    throw_if_interrupted();
    flush();
    // The editor asks the window's size as it starts the line: a resize before now needs no
    // redrawing.
    window_resized = 0;
    LineEditor::Read read = editor_->read_line(prompt);
    wrap_.at_line_start();
    throw_if_interrupted();
    if (read.outcome != LineEditor::Outcome::Line) return std::nullopt;
    return std::move(read.line);
}

void PosixConsole::set_completion_source(CompletionSource source) {
    completion_ = std::move(source);
    if (editor_) editor_->set_completion_source(completion_);
}

bool PosixConsole::hold_first_keys() {
    termios saved{};
    if (!input_.empty() || tcgetattr(input_fd_, &saved) != 0) return true;
    termios keys = saved;
    // As the editor will read them: one by one, not echoed, Ctrl+C still a signal.
    keys.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    keys.c_cc[VMIN] = 1;
    keys.c_cc[VTIME] = 0;
    const TerminalRestoredOnTermination restore(input_fd_, saved);
    if (tcsetattr(input_fd_, TCSANOW, &keys) != 0) return true;
    char chunk[KEY_READ_SIZE];
    const long got = wait_and_read(chunk, sizeof chunk);
    if (got > 0) input_.append(std::string_view(chunk, static_cast<std::size_t>(got)));
    while (tcsetattr(input_fd_, TCSADRAIN, &saved) != 0 && errno == EINTR) {
    }
    return got > 0;
}

void PosixConsole::follow_window_size() {
    struct sigaction noting {};
    noting.sa_handler = note_resize;
    sigemptyset(&noting.sa_mask);
    // Whatever else is under way when the window changes size carries on; only the wait for a
    // key (ppoll, which is never restarted) ends to let the editor redraw.
    noting.sa_flags = SA_RESTART;
    window_resized = 0;
    resize_handler_installed_ = sigaction(SIGWINCH, &noting, &previous_resize_action_) == 0;
}

LineEditor::ByteRead PosixConsole::next_byte(char& byte) {
    for (;;) {
        if (window_resized) {
            window_resized = 0;
            return LineEditor::ByteRead::Resized;
        }
        if (!input_.empty()) break;
        char chunk[KEY_READ_SIZE];
        const long got = wait_and_read(chunk, sizeof chunk, true);
        if (got == RESIZED) continue;
        if (got == 0) return LineEditor::ByteRead::End;
        if (got < 0) return LineEditor::ByteRead::Stopped;
        input_.append(std::string_view(chunk, static_cast<std::size_t>(got)));
    }
    byte = *input_.take_byte();
    return LineEditor::ByteRead::Byte;
}

std::size_t PosixConsole::output_width() const {
    winsize size{};
    if (ioctl(output_fd_, TIOCGWINSZ, &size) != 0) return 0;
    return size.ws_col;
}

void PosixConsole::write(std::string_view text) {
    if (output_terminal_) {
        // Asked at every write, so a window that changed size is followed from the next line.
        output_.append(wrap_.wrap(text, output_width()));
    } else {
        output_.append(text);
    }
    if (output_.size() >= OUTPUT_FLUSH_SIZE) flush();
}

void PosixConsole::flush() {
    std::size_t done = 0;
    while (done < output_.size()) {
        const ssize_t written = ::write(output_fd_, output_.data() + done, output_.size() - done);
        if (written > 0) {
            done += static_cast<std::size_t>(written);
        } else if (written < 0 && errno != EINTR && errno != EAGAIN) {
            break;  // the output is gone; there is no one left to tell
        }
    }
    output_.clear();
}

std::optional<std::string> PosixConsole::environment(const char* name) const {
    const std::string_view wanted(name);
    if (wanted == "NO_COLOR") return no_color_;
    if (wanted == "TERM") return term_;
    return read_environment(name);
}

std::optional<Key> PosixConsole::read_key() {
    throw_if_interrupted();
    if (!input_terminal_) return std::nullopt;
    if (input_.empty()) {
        char chunk[KEY_READ_SIZE];
        const long got = read_input(chunk, sizeof chunk);
        if (got <= 0) return std::nullopt;
        input_.append(std::string_view(chunk, static_cast<std::size_t>(got)));
    }
    return take_key(input_);
}

long PosixConsole::read_input(char* buffer, std::size_t size) {
    const long got = wait_and_read(buffer, size);
    throw_if_interrupted();
    return got;
}

long PosixConsole::wait_and_read(char* buffer, std::size_t size, bool wake_on_resize) {
    flush();
    // SIGINT (and SIGWINCH when it ends the wait) stay blocked except inside ppoll, which lets
    // them in atomically while waiting: a Ctrl+C or a resize between the check of the flag and
    // the wait therefore ends the wait instead of being noticed only after the next key.
    sigset_t noted;
    sigset_t previous;
    sigemptyset(&noted);
    sigaddset(&noted, SIGINT);
    if (wake_on_resize) sigaddset(&noted, SIGWINCH);
    pthread_sigmask(SIG_BLOCK, &noted, &previous);
    const SignalMaskGuard restore_mask(previous);
    for (;;) {
        if (interrupt_requested) return -1;
        if (wake_on_resize && window_resized) return RESIZED;
        pollfd waiting{input_fd_, POLLIN, 0};
        if (ppoll(&waiting, 1, nullptr, &previous) < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        const ssize_t got = ::read(input_fd_, buffer, size);
        if (got >= 0) return static_cast<long>(got);
        if (errno != EINTR && errno != EAGAIN) return -1;
    }
}

bool PosixConsole::enter_single_key_mode() {
    if (!input_terminal_ || tcgetattr(input_fd_, &saved_terminal_) != 0) return false;
    flush();
    termios keys = saved_terminal_;
    // Keys arrive one by one and are not echoed; ISIG is left as it was, so Ctrl+C still
    // raises SIGINT. TCSAFLUSH drops whatever was typed ahead.
    keys.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    keys.c_cc[VMIN] = 1;
    keys.c_cc[VTIME] = 0;
    if (tcsetattr(input_fd_, TCSAFLUSH, &keys) != 0) return false;
    input_.clear();
    return true;
}

void PosixConsole::leave_single_key_mode() noexcept {
    flush();
    while (tcsetattr(input_fd_, TCSADRAIN, &saved_terminal_) != 0 && errno == EINTR) {
    }
    // Keys pressed during the dialogue and not read are not the start of a command.
    input_.clear();
}

}  // namespace korven::presentation
