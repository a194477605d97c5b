// Wall time from starting a program to its first prompt, at a pseudo-terminal (as a player
// starts it from a terminal window, which loads the line editor) and on a pipe, each against
// /bin/true started the same way and run to its end. Each figure is the median of RUNS
// interleaved runs; the budget is 3x /bin/true.
//
// usage: first_prompt_bench KORVEN_EXECUTABLE [RUNS]
// The install folder must be current (run the game once first); LOCALAPPDATA is passed on.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

enum class Side { Terminal, Pipe };

// Starts `program`, waits for "> " on its output (or for its end when `until_prompt` is false),
// and answers the elapsed microseconds.
double time_start(const char* program, Side side, bool until_prompt) {
    int reader = -1;
    std::string follower_name;
    int pipe_ends[2] = {-1, -1};
    if (side == Side::Terminal) {
        reader = posix_openpt(O_RDWR | O_NOCTTY);
        grantpt(reader);
        unlockpt(reader);
        follower_name = ptsname(reader);
        winsize size{};
        size.ws_row = 24;
        size.ws_col = 80;
        ioctl(reader, TIOCSWINSZ, &size);
    } else {
        if (pipe(pipe_ends) != 0) std::exit(2);
        reader = pipe_ends[0];
    }
    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        if (side == Side::Terminal) {
            setsid();
            const int terminal = open(follower_name.c_str(), O_RDWR);
            ioctl(terminal, TIOCSCTTY, 0);
            dup2(terminal, 0);
            dup2(terminal, 1);
            dup2(terminal, 2);
        } else {
            const int nothing = open("/dev/null", O_RDWR);
            dup2(nothing, 0);
            dup2(pipe_ends[1], 1);
            dup2(nothing, 2);
        }
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }
    if (pipe_ends[1] >= 0) close(pipe_ends[1]);
    std::string seen;
    double elapsed = 0;
    if (until_prompt) {
        while (seen.find("> ") == std::string::npos) {
            pollfd ready{reader, POLLIN, 0};
            if (poll(&ready, 1, 10000) != 1) break;
            char chunk[4096];
            const ssize_t got = read(reader, chunk, sizeof chunk);
            if (got <= 0) break;
            seen.append(chunk, static_cast<std::size_t>(got));
        }
        elapsed = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    } else {
        waitpid(pid, nullptr, 0);
        elapsed = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    }
    close(reader);
    return elapsed;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: first_prompt_bench KORVEN_EXECUTABLE [RUNS]\n");
        return 2;
    }
    const int runs = argc > 2 ? std::atoi(argv[2]) : 31;
    for (const Side side : {Side::Terminal, Side::Pipe}) {
        std::vector<double> true_times;
        std::vector<double> korven_times;
        for (int i = 0; i < runs; ++i) {
            true_times.push_back(time_start("/bin/true", side, false));
            korven_times.push_back(time_start(argv[1], side, true));
        }
        const double base = median(true_times);
        const double korven = median(korven_times);
        const double ratio = korven / base;
        std::printf("%-9s /bin/true %8.3f ms   first prompt %8.3f ms   %5.2fx  (budget 3x: %s)\n",
                    side == Side::Terminal ? "terminal" : "pipe", base / 1000, korven / 1000, ratio,
                    ratio <= 3 ? "within" : "OVER");
    }
    return 0;
}
