#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace korven::e2e {

// A program started on a pseudo-terminal of its own, as a player starts it from a terminal
// window: the terminal is its controlling terminal, so Ctrl+C typed there reaches it as a
// signal. The test types on the other side and reads what the screen received.
class Terminal {
  public:
    // Starts `program` on a terminal `columns` wide, with the test's environment changed by
    // `environment` (an empty value removes the variable).
    Terminal(const std::filesystem::path& program,
             const std::map<std::string, std::string>& environment, int columns);
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;
    ~Terminal();

    void type(std::string_view keys);
    void resize(int columns);
    void send_signal(int number);

    // Waits until `text` has reached the screen after position `from` of everything received;
    // the position just after it, or nothing when it has not come within `timeout`.
    std::optional<std::size_t> wait_for_text(std::string_view text, std::size_t from,
                                             std::chrono::milliseconds timeout);
    // Everything the screen has received so far.
    const std::string& screen();

    // The exit status once the program has ended within `timeout`.
    std::optional<int> wait_for_exit(std::chrono::milliseconds timeout);

    // The terminal's settings as the program sees them, and as they were before it started.
    termios settings() const;
    const termios& initial_settings() const { return initial_; }

  private:
    void read_available(std::chrono::milliseconds wait);

    int leader_ = -1;
    int follower_ = -1;
    pid_t pid_ = -1;
    std::optional<int> status_;
    std::string screen_;
    termios initial_{};
};

}  // namespace korven::e2e
