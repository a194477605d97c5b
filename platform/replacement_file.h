#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <system_error>

namespace korven::platform {

// Why a file operation failed: the system's reason, what was being done and to which file.
// Empty (false) when nothing failed.
struct FileError {
    std::error_code code;
    std::string operation;
    std::filesystem::path path;

    explicit operator bool() const { return static_cast<bool>(code); }
    // "{operation} {path}: {reason}".
    std::string message() const;
};

// The new content of a file, written beside it under a name of this process's own and moved
// over it only once whole. Whoever has the old file open or mapped keeps reading the old file
// to its end; whoever opens the name later reads the new one whole; nobody sees it half-way.
//
// The temporary name is ".{name}.tmp-{process id}": no two running processes share it, and the
// number tells whether the process that left one behind is still running. It is created anew
// and never through a link already standing under its name.
class ReplacementFile {
  public:
    // Starts the replacement of `target` with a new, empty file of `mode` (before the umask).
    static FileError create(const std::filesystem::path& target, mode_t mode,
                            ReplacementFile& replacement);

    ReplacementFile() = default;
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;
    // A replacement never committed is abandoned: its temporary file goes.
    ~ReplacementFile();

    FileError write(std::span<const std::byte> bytes);

    // Moves the new file over the target. A durable commit first flushes the file to the disk
    // and afterwards the folder, so that the machine stopping at any moment leaves the old
    // content or the new, never an empty file. On failure the target is untouched and the
    // temporary file is gone.
    enum class Durability { Durable, Ordinary };
    FileError commit(Durability durability);

  private:
    void abandon();

    int fd_ = -1;
    std::filesystem::path target_;
    std::filesystem::path temporary_;
};

// Who may be writing temporary files found beside a target: other processes (games saving), so
// only those of processes that ended are abandoned; or nobody, because the caller holds a lock
// every writer takes, so all of them are abandoned, even one of a killed process not yet reaped.
enum class OtherWriters { Possible, Excluded };

// Replaces `path` with `bytes` through a durable ReplacementFile, first clearing the temporary
// files that others abandoned beside it.
FileError write_file_durably(const std::filesystem::path& path, std::span<const std::byte> bytes,
                             mode_t mode, OtherWriters others = OtherWriters::Possible);

// Whether `file` is a ReplacementFile's temporary file (of any target) made by another process
// that is still running: such a file is in use and not to be touched.
bool is_temporary_of_running_process(const std::filesystem::path& file);

// Removes the temporary files of `target` left by processes that ended before committing.
void remove_abandoned_temporaries(const std::filesystem::path& target, OtherWriters others);

}  // namespace korven::platform
