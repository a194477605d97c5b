#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace korven::e2e {

// A program started with its standard input on a pipe the test writes to, and its standard
// output and error in files the test reads, so nothing blocks however much it writes.
class Process {
  public:
    // Starts `program` with `arguments` and the test's environment changed by `environment` (an
    // empty value removes the variable).
    Process(const std::filesystem::path& program,
            const std::map<std::string, std::string>& environment,
            const std::vector<std::string>& arguments = {});
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    ~Process();

    void write(const std::string& text);
    void close_input();

    // The exit status once the program has ended within `timeout`; nothing while it still
    // runs. A program ended by a signal has the status 128 + the signal's number.
    std::optional<int> wait_for(std::chrono::milliseconds timeout);

    void signal(int number);
    pid_t pid() const { return pid_; }

    std::string out() const;
    std::string errors() const;

  private:
    std::filesystem::path out_path_;
    std::filesystem::path errors_path_;
    pid_t pid_ = -1;
    int input_ = -1;
    std::optional<int> status_;
};

}  // namespace korven::e2e
