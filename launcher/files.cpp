/*
 * POSIX file helpers for the launcher: failure messages worded from errno, folder chains created
 * even when another process is making the same folders, and whole regular files read into memory.
 */
#include "launcher/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace korven::launcher {

namespace fs = std::filesystem;

Status errno_failure(std::string_view operation, const fs::path& path) {
    // errno is copied first, so building the message cannot change the reason reported.
    int error = errno;
    std::string message(operation);
    message += ' ';
    message += path.native();
    message += ": ";
    message += std::strerror(error);
    return Status::failure(std::move(message));
}

Status make_folders(const fs::path& folder, mode_t mode) {
    struct stat info {};
    if (::stat(folder.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) return Status::success();
        errno = ENOTDIR;
        return errno_failure("mkdir", folder);
    }
    fs::path parent = folder.parent_path();
    // The parent of the root is the root itself, which ends the recursion: for "/a/b" the calls go
    // to "/a", then "/", which already exists.
    if (!parent.empty() && parent != folder) {
        Status status = make_folders(parent, mode);
        if (!status.ok()) return status;
    }
    if (::mkdir(folder.c_str(), mode) == 0) return Status::success();
    // Another process may have made it in the meantime; that is as good.
    int error = errno;
    if (::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return Status::success();
    // Restores mkdir's error, which the second stat may have overwritten.
    errno = error;
    return errno_failure("mkdir", folder);
}

std::optional<std::vector<std::byte>> read_whole_file(const fs::path& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::vector<std::byte> bytes;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    // The size from fstat is only a first guess: the buffer grows by 4096 bytes whenever it is
    // full, so a file that reports size zero or keeps growing is still read to its end, and the
    // final resize trims the spare bytes.
    bytes.resize(static_cast<std::size_t>(info.st_size));
    std::size_t filled = 0;
    for (;;) {
        if (filled == bytes.size()) bytes.resize(bytes.size() + 4096);
        ssize_t got = ::read(fd, bytes.data() + filled, bytes.size() - filled);
        if (got < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0) break;
        filled += static_cast<std::size_t>(got);
    }
    ::close(fd);
    bytes.resize(filled);
    return bytes;
}

}  // namespace korven::launcher
