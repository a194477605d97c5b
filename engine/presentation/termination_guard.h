#pragma once

#include <signal.h>
#include <termios.h>

#include <array>

namespace korven::presentation {

// While the console has the terminal in a mode of its own (line editing, keys held for the
// editor), a signal that ends the game — kill, a closed window — would leave the player's shell
// on a terminal that neither echoes nor waits for ENTER. For the lifetime of this object SIGTERM
// and SIGHUP first put `settings` back on `fd`, then end the process as they would have.
// Signals the process ignores stay ignored.
class TerminalRestoredOnTermination {
  public:
    TerminalRestoredOnTermination(int fd, const termios& settings);
    ~TerminalRestoredOnTermination();
    TerminalRestoredOnTermination(const TerminalRestoredOnTermination&) = delete;
    TerminalRestoredOnTermination& operator=(const TerminalRestoredOnTermination&) = delete;

  private:
    static constexpr std::array<int, 2> SIGNALS = {SIGTERM, SIGHUP};
    std::array<struct sigaction, 2> previous_{};
    std::array<bool, 2> installed_{};
};

}  // namespace korven::presentation
