/*
 * Locates the save file under a configurable package folder, writes it through the platform's
 * durable replacement and reads it back with POSIX calls. Failures become the error codes or flags
 * that the save commands report.
 */
#include "engine/save/save_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <span>
#include <string>

#include "platform/replacement_file.h"

namespace korven::save {
namespace fs = std::filesystem;
namespace {

// A function-local static, so the folder starts as the current one before any other call uses it.
fs::path& configured_dir() {
    static fs::path dir = ".";
    return dir;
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
    // When the absolute path cannot be formed, the relative one is used instead.
    fs::path folder = fs::absolute(configured_dir() / kSaveFolder, error);
    if (error) folder = configured_dir() / kSaveFolder;
    error.clear();
    fs::create_directories(folder, error);
    // A path that exists but is not a folder is reported as not_a_directory, unless the check
    // itself failed, in which case that error is kept.
    if (!error && !fs::is_directory(folder, error) && !error)
        error = std::make_error_code(std::errc::not_a_directory);
    if (folder_error != nullptr) *folder_error = error;
    return (folder / kSaveFileName).lexically_normal();
}

std::error_code write_file_durably(const fs::path& path, std::string_view text) {
    // The launcher writes its files the same way, and clears what games killed while saving
    // left behind only when they are gone.
    return platform::write_file_durably(path, std::as_bytes(std::span(text)), 0644).code;
}

ReadOutcome read_file(const fs::path& path) {
    ReadOutcome outcome;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // Only a name that does not resolve counts as missing. A permission or other open failure
        // gives no bytes with missing false, which LOAD reports as unreadable.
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
        // A read error other than an interruption also answers no bytes with missing false.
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
