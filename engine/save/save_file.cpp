#include "engine/save/save_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <string>

namespace korven::save {
namespace fs = std::filesystem;
namespace {

fs::path& configured_dir() {
    static fs::path dir = ".";
    return dir;
}

std::error_code last_error() {
    return {errno, std::generic_category()};
}

// Writing past a file-size limit raises SIGXFSZ, whose default ends the process. Ignored, the
// write fails with EFBIG instead and the game can say so.
void ignore_file_size_signal() {
    static std::atomic<bool> done = false;
    if (!done.exchange(true)) std::signal(SIGXFSZ, SIG_IGN);
}

std::error_code write_all(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return last_error();
        }
        text.remove_prefix(static_cast<size_t>(written));
    }
    return {};
}

// Makes the rename itself survive a crash; the file is already whole when this runs, so a
// folder that cannot be synced does not undo the save.
void sync_folder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// A game killed while it saved leaves its temporary file behind; each later save clears those
// of games that are gone, so they do not pile up. A file of a game still running is its own.
void remove_abandoned_temporaries(const fs::path& folder, const std::string& prefix) {
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string digits = name.substr(prefix.size());
        if (digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9)
            continue;
        const pid_t pid = static_cast<pid_t>(std::stol(digits));
        if (pid == ::getpid() || (::kill(pid, 0) != 0 && errno == ESRCH))
            ::unlink(it->path().c_str());
    }
}

}  // namespace

void set_package_dir(fs::path dir) {
    configured_dir() = std::move(dir);
}

const fs::path& package_dir() {
    return configured_dir();
}

fs::path save_path(std::error_code* folder_error) {
    std::error_code error;
    fs::path folder = fs::absolute(configured_dir() / kSaveFolder, error);
    if (error) folder = configured_dir() / kSaveFolder;
    error.clear();
    fs::create_directories(folder, error);
    if (!error && !fs::is_directory(folder, error) && !error)
        error = std::make_error_code(std::errc::not_a_directory);
    if (folder_error != nullptr) *folder_error = error;
    return (folder / kSaveFileName).lexically_normal();
}

std::error_code write_file_durably(const fs::path& path, std::string_view text) {
    ignore_file_size_signal();
    const fs::path folder = path.parent_path();
    const std::string prefix = "." + path.filename().string() + ".tmp-";
    remove_abandoned_temporaries(folder, prefix);
    const fs::path temporary = folder / (prefix + std::to_string(::getpid()));
    const int fd =
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return last_error();
    std::error_code error = write_all(fd, text);
    if (!error && ::fsync(fd) != 0) error = last_error();
    if (::close(fd) != 0 && !error) error = last_error();
    if (!error && std::rename(temporary.c_str(), path.c_str()) != 0) error = last_error();
    if (error) {
        ::unlink(temporary.c_str());
        return error;
    }
    sync_folder(folder);
    return {};
}

ReadOutcome read_file(const fs::path& path) {
    ReadOutcome outcome;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        outcome.missing = errno == ENOENT || errno == ENOTDIR;
        return outcome;
    }
    std::string bytes;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && info.st_size > 0)
        bytes.reserve(static_cast<size_t>(info.st_size));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return outcome;
        }
        if (got == 0) break;
        bytes.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    outcome.bytes = std::move(bytes);
    return outcome;
}

std::string failure_reason(const std::error_code& error) {
    std::string reason = error.message();
    for (char& c : reason)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return reason;
}

}  // namespace korven::save
