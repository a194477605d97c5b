/*
 * Starts a program on a pseudo-terminal of its own and lets the test drive it from the leader
 * side. The constructor opens both ends, sets the window size, records the follower's settings and
 * forks a child that takes the follower as its controlling terminal before exec. Everything read
 * from the leader is appended to one growing string. read_available is the only reader;
 * wait_for_text, screen and wait_for_exit call it so output is gathered while they wait. Once
 * wait_for_exit has recorded a status, send_signal and the destructor no longer signal the child.
 */
#include "terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <thread>
#include <vector>

extern char** environ;

namespace korven::e2e {

namespace {

// The row count is fixed at 24; only the width changes between tests.
winsize window(int columns) {
    winsize size{};
    size.ws_row = 24;
    size.ws_col = static_cast<unsigned short>(columns);
    return size;
}

}  // namespace

Terminal::Terminal(const std::filesystem::path& program,
                   const std::map<std::string, std::string>& environment, int columns) {
    leader_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (leader_ < 0 || grantpt(leader_) != 0 || unlockpt(leader_) != 0)
        throw std::runtime_error("no pseudo-terminal");
    const std::string follower_name = ptsname(leader_);
    follower_ = ::open(follower_name.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (follower_ < 0) throw std::runtime_error("cannot open " + follower_name);
    const winsize size = window(columns);
    ioctl(leader_, TIOCSWINSZ, &size);
    // These settings are read before fork, so the program cannot have changed them yet.
    tcgetattr(follower_, &initial_);

    // Everything the child needs is made before fork: after it, only exec-safe calls.
    std::vector<std::string> variables;
    // Inherited variables named in `environment` are dropped and only non-empty values are added
    // back; for example NO_COLOR set to "" leaves NO_COLOR out entirely.
    for (char** entry = environ; *entry != nullptr; ++entry) {
        std::string variable(*entry);
        if (!environment.contains(variable.substr(0, variable.find('='))))
            variables.push_back(variable);
    }
    for (const auto& [name, value] : environment)
        if (!value.empty()) variables.push_back(name + "=" + value);
    // envp points into the strings of `variables`, so that vector must not grow or shrink after
    // this point.
    std::vector<char*> envp;
    for (std::string& variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    std::string program_path = program.string();
    char* argv[] = {program_path.data(), nullptr};

    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("cannot fork");
    if (pid_ == 0) {
        // A new session has no controlling terminal, so the follower opened next becomes it
        // through TIOCSCTTY, and Ctrl+C typed on it raises SIGINT in the child.
        setsid();
        const int terminal = ::open(follower_name.c_str(), O_RDWR);
        if (terminal < 0) _exit(127);
        ioctl(terminal, TIOCSCTTY, 0);
        dup2(terminal, STDIN_FILENO);
        dup2(terminal, STDOUT_FILENO);
        dup2(terminal, STDERR_FILENO);
        // The descriptor is closed only when it is not one of the three it was just copied onto.
        if (terminal > STDERR_FILENO) ::close(terminal);
        // The test runner may ignore Ctrl+C; the game must see it as a player's terminal sends it.
        signal(SIGINT, SIG_DFL);
        execve(program_path.c_str(), argv, envp.data());
        _exit(127);
    }
}

Terminal::~Terminal() {
    if (!status_ && pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    if (leader_ >= 0) ::close(leader_);
    if (follower_ >= 0) ::close(follower_);
}

void Terminal::type(std::string_view keys) {
    while (!keys.empty()) {
        const ssize_t written = ::write(leader_, keys.data(), keys.size());
        // Stops at the first write that writes nothing or fails, and the rest of the keys are not
        // sent.
        if (written <= 0) return;
        keys.remove_prefix(static_cast<std::size_t>(written));
    }
}

void Terminal::send_signal(int number) {
    if (!status_) ::kill(pid_, number);
}

void Terminal::resize(int columns) {
    const winsize size = window(columns);
    ioctl(leader_, TIOCSWINSZ, &size);
}

void Terminal::read_available(std::chrono::milliseconds wait) {
    pollfd ready{leader_, POLLIN, 0};
    int timeout = static_cast<int>(wait.count());
    // Only the first poll waits up to `wait`; after a chunk arrives the timeout drops to 0, so the
    // loop drains what is already buffered and then returns.
    while (poll(&ready, 1, timeout) == 1 && (ready.revents & POLLIN)) {
        char chunk[4096];
        const ssize_t got = ::read(leader_, chunk, sizeof chunk);
        if (got <= 0) return;
        screen_.append(chunk, static_cast<std::size_t>(got));
        timeout = 0;
    }
}

std::optional<std::size_t> Terminal::wait_for_text(std::string_view text, std::size_t from,
                                                   std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        const std::size_t found = screen_.find(text, std::min(from, screen_.size()));
        // Returns the position just past the match; for example "> " found at 10 gives 12, which
        // callers pass as the next `from`.
        if (found != std::string::npos) return found + text.size();
        if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
        read_available(std::chrono::milliseconds(20));
    }
}

const std::string& Terminal::screen() {
    read_available(std::chrono::milliseconds(0));
    return screen_;
}

std::optional<int> Terminal::wait_for_exit(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!status_) {
        int raw = 0;
        if (::waitpid(pid_, &raw, WNOHANG) == pid_) {
            // A death by signal is reported as 128 plus its number; SIGTERM, which is 15, gives
            // 143.
            status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
            break;
        }
        if (std::chrono::steady_clock::now() >= deadline) break;
        read_available(std::chrono::milliseconds(5));
    }
    // What was written last is still on its way to the screen.
    read_available(std::chrono::milliseconds(0));
    return status_;
}

termios Terminal::settings() const {
    termios now{};
    // The follower is the terminal the child runs on, so any mode changes the program made show up
    // here.
    tcgetattr(follower_, &now);
    return now;
}

}  // namespace korven::e2e
