#pragma once

#include <filesystem>
#include <string_view>

#include "launcher/status.h"

namespace korven::launcher {

// Games started at once share one install folder, and only one of them may unpack into it at a
// time; the others wait. The lock lives on this file in the install folder, which is never
// removed (a lock file that goes away can be locked twice).
inline constexpr std::string_view LOCK_FILE = ".unpack-lock";

// Holds the install folder's lock from `acquire` until it is destroyed. The system lets go of
// it when the process ends, however it ends, so a game killed while it unpacks never leaves the
// others waiting.
class InstallLock {
  public:
    // Waits until no other process holds the lock, then holds it.
    static Status acquire(const std::filesystem::path& install_folder, InstallLock& lock);

    InstallLock() = default;
    InstallLock(const InstallLock&) = delete;
    InstallLock& operator=(const InstallLock&) = delete;
    ~InstallLock();

  private:
    int fd_ = -1;
};

}  // namespace korven::launcher
