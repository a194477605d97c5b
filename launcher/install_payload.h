#pragma once

#include <cstddef>
#include <filesystem>
#include <span>
#include <string_view>

#include "launcher/status.h"

namespace korven::launcher {

// How bringing the install folder up to the archive went: on failure, which of the launcher's
// messages reports it; `unpacked` tells whether this process did the unpacking.
struct InstallOutcome {
    Status status = Status::success();
    std::string_view failure_format;
    bool unpacked = false;
};

// Unpacks `archive` into `install_folder` and stamps it with `digest`, unless the stamp is
// current. Games started together each come here while the stamp is stale: under the install
// folder's lock one unpacks, and the others, once it is done, read the stamp again, find it
// current and leave the folder as it is. The lock is let go before the answer, so a failure
// reported while waiting for ENTER keeps no other game waiting.
InstallOutcome install_payload(std::span<const std::byte> archive, std::string_view digest,
                               const std::filesystem::path& install_folder);

}  // namespace korven::launcher
