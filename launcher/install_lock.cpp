/*
 * Takes an exclusive flock on the install folder's lock file and keeps the descriptor in the
 * InstallLock until it is replaced or destroyed.
 */
#include "launcher/install_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "launcher/files.h"

namespace korven::launcher {

Status InstallLock::acquire(const std::filesystem::path& install_folder, InstallLock& lock) {
    const std::filesystem::path file = install_folder / LOCK_FILE;
    // O_NOFOLLOW refuses a symbolic link at the lock path, and O_CREAT makes the file on first
    // use.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return errno_failure("open", file);
    while (::flock(fd, LOCK_EX) != 0) {
        if (errno == EINTR) continue;
        Status failure = errno_failure("lock", file);
        ::close(fd);
        return failure;
    }
    if (lock.fd_ >= 0) ::close(lock.fd_);
    lock.fd_ = fd;
    return Status::success();
}

InstallLock::~InstallLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace korven::launcher
