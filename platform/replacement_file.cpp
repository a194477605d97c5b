#include "platform/replacement_file.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <string_view>

namespace korven::platform {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view TEMPORARY_MARK = ".tmp-";

FileError failure(std::string operation, const fs::path& path) {
    return {std::error_code(errno, std::generic_category()), std::move(operation), path};
}

// Writing past a file-size limit raises SIGXFSZ, whose default ends the process. Ignored, the
// write fails with EFBIG instead, like a full disk, and the caller can say so.
void ignore_file_size_signal() {
    static std::atomic<bool> done = false;
    if (!done.exchange(true)) std::signal(SIGXFSZ, SIG_IGN);
}

fs::path folder_of(const fs::path& path) {
    return path.has_parent_path() ? path.parent_path() : fs::path(".");
}

std::string temporary_prefix(const fs::path& target) {
    return "." + target.filename().string() + std::string(TEMPORARY_MARK);
}

// The process id a temporary file's name ends in, or 0 when the name is not one.
pid_t temporary_owner(std::string_view name) {
    if (name.size() < 2 || name.front() != '.') return 0;
    const auto mark = name.rfind(TEMPORARY_MARK);
    if (mark == std::string_view::npos || mark < 2) return 0;
    const std::string_view digits = name.substr(mark + TEMPORARY_MARK.size());
    if (digits.empty() || digits.size() > 9 || digits.front() == '0') return 0;
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
    if (error != std::errc() || end != digits.data() + digits.size()) return 0;
    return pid;
}

bool is_running_elsewhere(pid_t pid) {
    if (pid == ::getpid()) return false;
    // A process of another user answers EPERM: it runs all the same.
    return ::kill(pid, 0) == 0 || errno != ESRCH;
}

// Makes a rename last; the file is already whole and in place when this runs, so a folder that
// cannot be flushed does not undo the replacement.
void sync_folder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::string FileError::message() const {
    return operation + " " + path.native() + ": " + code.message();
}

FileError ReplacementFile::create(const fs::path& target, mode_t mode,
                                  ReplacementFile& replacement) {
    ignore_file_size_signal();
    replacement.abandon();
    replacement.target_ = target;
    replacement.temporary_ =
        folder_of(target) / (temporary_prefix(target) + std::to_string(::getpid()));
    // O_EXCL never opens what stands under the name, a link included. A file under this
    // process's own number is left by an earlier process that had the same number and ended.
    constexpr int FLAGS = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::open(replacement.temporary_.c_str(), FLAGS, mode);
    if (fd < 0 && errno == EEXIST && ::unlink(replacement.temporary_.c_str()) == 0)
        fd = ::open(replacement.temporary_.c_str(), FLAGS, mode);
    if (fd < 0) return failure("open", replacement.temporary_);
    replacement.fd_ = fd;
    return {};
}

ReplacementFile::~ReplacementFile() {
    abandon();
}

void ReplacementFile::abandon() {
    if (fd_ < 0) return;
    ::close(fd_);
    ::unlink(temporary_.c_str());
    fd_ = -1;
}

FileError ReplacementFile::write(std::span<const std::byte> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return failure("write", target_);
        }
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return {};
}

FileError ReplacementFile::commit(Durability durability) {
    const bool durable = durability == Durability::Durable;
    FileError error;
    if (durable && ::fsync(fd_) != 0) error = failure("sync", target_);
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && !error) error = failure("close", target_);
    if (!error && ::rename(temporary_.c_str(), target_.c_str()) != 0)
        error = failure("rename", target_);
    if (error) {
        ::unlink(temporary_.c_str());
        return error;
    }
    if (durable) sync_folder(folder_of(target_));
    return {};
}

FileError write_file_durably(const fs::path& path, std::span<const std::byte> bytes, mode_t mode,
                             OtherWriters others) {
    remove_abandoned_temporaries(path, others);
    ReplacementFile replacement;
    if (FileError error = ReplacementFile::create(path, mode, replacement)) return error;
    if (FileError error = replacement.write(bytes)) return error;
    return replacement.commit(ReplacementFile::Durability::Durable);
}

bool is_temporary_of_running_process(const fs::path& file) {
    const pid_t owner = temporary_owner(file.filename().native());
    return owner != 0 && is_running_elsewhere(owner);
}

void remove_abandoned_temporaries(const fs::path& target, OtherWriters others) {
    const std::string prefix = temporary_prefix(target);
    std::error_code error;
    for (fs::directory_iterator it(folder_of(target), error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        const pid_t owner = temporary_owner(name);
        if (owner == 0) continue;
        if (others == OtherWriters::Excluded || !is_running_elsewhere(owner))
            ::unlink(it->path().c_str());
    }
}

}  // namespace korven::platform
