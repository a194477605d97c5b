/*
 * For the lifetime of a guard, SIGTERM and SIGHUP first write saved terminal settings back to a
 * descriptor, then end the process by their default action. The handler reads file-scope copies of
 * both, so a second guard overwrites what the first stored.
 */
#include "engine/presentation/termination_guard.h"

#include <csignal>

namespace korven::presentation {

namespace {

volatile std::sig_atomic_t restore_fd = -1;
termios restore_settings{};

void restore_then_end(int signal_number) {
    if (restore_fd >= 0) tcsetattr(restore_fd, TCSANOW, &restore_settings);
    std::signal(signal_number, SIG_DFL);
    std::raise(signal_number);
}

}  // namespace

TerminalRestoredOnTermination::TerminalRestoredOnTermination(int fd, const termios& settings) {
    // Settings are stored before the descriptor, so a signal arriving between the two lines sees
    // -1 and skips the restore rather than use stale settings.
    restore_settings = settings;
    restore_fd = fd;
    for (std::size_t i = 0; i < SIGNALS.size(); ++i) {
        struct sigaction current {};
        sigaction(SIGNALS[i], nullptr, &current);
        if ((current.sa_flags & SA_SIGINFO) == 0 && current.sa_handler == SIG_IGN) continue;
        struct sigaction restoring {};
        restoring.sa_handler = restore_then_end;
        sigemptyset(&restoring.sa_mask);
        installed_[i] = sigaction(SIGNALS[i], &restoring, &previous_[i]) == 0;
    }
}

TerminalRestoredOnTermination::~TerminalRestoredOnTermination() {
    for (std::size_t i = 0; i < SIGNALS.size(); ++i)
        if (installed_[i]) sigaction(SIGNALS[i], &previous_[i], nullptr);
    restore_fd = -1;
}

}  // namespace korven::presentation
