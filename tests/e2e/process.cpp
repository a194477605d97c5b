/*
 * Starts a program with posix_spawn, with a pipe for its standard input and two fresh temporary
 * files for its standard output and error, then collects its exit status by polling waitpid. The
 * constructor builds the environment and argument arrays; write and close_input feed the pipe;
 * wait_for records the status once it is known. The destructor kills and reaps a program that is
 * still running, closes the pipe and removes both files. out and errors reread the files on every
 * call, so they return whatever has been written so far.
 */
#include "process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>
#include <vector>

extern char** environ;

namespace korven::e2e {

namespace fs = std::filesystem;

namespace {

std::string read_all(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

fs::path output_file(const char* stream) {
    std::string pattern = (fs::temp_directory_path() / "korven-e2e-XXXXXX").string() + stream;
    // mkstemps keeps the suffix after XXXXXX (4 characters for ".out"); the file is created empty
    // and closed here, so the child's open with O_WRONLY and no O_CREAT finds it.
    int fd = ::mkstemps(pattern.data(), static_cast<int>(std::char_traits<char>::length(stream)));
    if (fd < 0) throw std::runtime_error("cannot create an output file");
    ::close(fd);
    return pattern;
}

}  // namespace

Process::Process(const fs::path& program, const std::map<std::string, std::string>& environment,
                 const std::vector<std::string>& arguments)
    : out_path_(output_file(".out")), errors_path_(output_file(".err")) {
    // Inherited variables are dropped when an override names them; an override with an empty value
    // is then never added, so the variable is removed.
    std::vector<std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        std::string variable(*entry);
        std::string name = variable.substr(0, variable.find('='));
        if (!environment.contains(name)) variables.push_back(variable);
    }
    for (const auto& [name, value] : environment) {
        if (!value.empty()) variables.push_back(name + "=" + value);
    }
    // envp and argv point into the buffers of variables and words, so those vectors must outlive
    // the posix_spawn call.
    std::vector<char*> envp;
    for (std::string& variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);

    // With SIGPIPE ignored, a write to a program that has already ended returns an error instead
    // of killing the test process.
    std::signal(SIGPIPE, SIG_IGN);
    int pipe_ends[2];
    // O_CLOEXEC keeps the child from inheriting the write end; otherwise the child itself would
    // hold the pipe open and never see end of input. The dup2 onto stdin makes a copy without the
    // flag.
    if (::pipe2(pipe_ends, O_CLOEXEC) != 0) throw std::runtime_error("cannot create a pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[0], STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out_path_.c_str(), O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors_path_.c_str(), O_WRONLY, 0);
    std::string program_path = program.string();
    std::vector<std::string> words = arguments;
    std::vector<char*> argv = {program_path.data()};
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    int failed =
        ::posix_spawn(&pid_, program_path.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe_ends[0]);
    input_ = pipe_ends[1];
    if (failed != 0) throw std::runtime_error("cannot start " + program_path);
}

Process::~Process() {
    // Only a program whose status was never collected is killed and reaped; once reaped, its pid
    // may belong to another process.
    if (!status_ && pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    if (input_ >= 0) ::close(input_);
    std::error_code ignored;
    fs::remove(out_path_, ignored);
    fs::remove(errors_path_, ignored);
}

void Process::write(const std::string& text) {
    // A program that has already ended makes the write fail (SIGPIPE is ignored for that); its
    // status tells the test more.
    if (input_ >= 0) (void)!::write(input_, text.data(), text.size());
}

void Process::close_input() {
    if (input_ >= 0) ::close(input_);
    input_ = -1;
}

std::optional<int> Process::wait_for(std::chrono::milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!status_) {
        int raw = 0;
        pid_t done = ::waitpid(pid_, &raw, WNOHANG);
        if (done == pid_) {
            // A program killed by SIGKILL (9), for example, gets status 137.
            status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
            break;
        }
        if (std::chrono::steady_clock::now() >= deadline) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return status_;
}

void Process::signal(int number) {
    // No signal is sent after the status is collected, because the pid may have been reused by
    // then.
    if (!status_) ::kill(pid_, number);
}

std::string Process::out() const {
    return read_all(out_path_);
}

std::string Process::errors() const {
    return read_all(errors_path_);
}

}  // namespace korven::e2e
