/*
 * Brings the install folder up to date under its lock and chooses which launcher message reports
 * each failure.
 */
#include "launcher/install_payload.h"

#include "launcher/fail.h"
#include "launcher/install_lock.h"
#include "launcher/stamp.h"
#include "launcher/unpack.h"

namespace korven::launcher {

InstallOutcome install_payload(std::span<const std::byte> archive, std::string_view digest,
                               const std::filesystem::path& install_folder) {
    InstallLock lock;
    if (Status locked = InstallLock::acquire(install_folder, lock); !locked.ok())
        return {std::move(locked), CANNOT_UNPACK};
    // The stamp is checked again under the lock: a game that waited finds the stamp written by the
    // one that unpacked, and returns with `unpacked` false.
    if (stamp_is_current(install_folder, digest)) return {};
    if (Status unpacked = extract_payload(archive, install_folder); !unpacked.ok())
        return {std::move(unpacked), CANNOT_UNPACK, true};
    if (Status stamped = write_stamp(install_folder, digest); !stamped.ok())
        return {std::move(stamped), CANNOT_FINALIZE, true};
    return {Status::success(), {}, true};
}

}  // namespace korven::launcher
