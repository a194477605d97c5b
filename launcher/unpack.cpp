#include "launcher/unpack.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "launcher/entry_path.h"
#include "launcher/files.h"
#include "launcher/zip_library.h"

namespace korven::launcher {

namespace fs = std::filesystem;

namespace {

constexpr mode_t FOLDER_MODE = 0755;
constexpr mode_t UNPACKED_FILE_MODE = 0666;
constexpr mode_t SAVE_MODE = 0644;

Status zip_failure(const ZipLibrary& zip, std::string_view operation, zip_error_t* error) {
    std::string message(operation);
    message += ": ";
    message += zip.zip_error_strerror(error);
    return Status::failure(std::move(message));
}

// A folder entry has the folder bit in the mode its creator recorded (Unix modes in the high
// half of the external attributes, the DOS attribute byte otherwise), or a name ending in "/".
bool is_folder_entry(const ZipLibrary& zip, zip_t* archive, zip_uint64_t index,
                     std::string_view name) {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip.zip_file_get_external_attributes(archive, index, 0, &system, &attributes) == 0) {
        switch (system) {
            case ZIP_OPSYS_UNIX:
            case ZIP_OPSYS_OS_X:
                if (S_ISDIR(attributes >> 16)) return true;
                break;
            case ZIP_OPSYS_DOS:
            case ZIP_OPSYS_WINDOWS_NTFS:
            case ZIP_OPSYS_VFAT:
                if (attributes & 0x10) return true;
                break;
            default:
                break;
        }
    }
    return !name.empty() && name.back() == '/';
}

Status unpack_file(const ZipLibrary& zip, zip_t* archive, zip_uint64_t index, std::string_view name,
                   const fs::path& target, std::vector<std::byte>& buffer) {
    if (Status status = make_folders(target.parent_path(), FOLDER_MODE); !status.ok()) {
        return status;
    }
    zip_file_t* entry = zip.zip_fopen_index(archive, index, 0);
    if (entry == nullptr) {
        return Status::failure("open " + std::string(name) + ": " + zip.zip_strerror(archive));
    }
    int fd = ::open(target.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, UNPACKED_FILE_MODE);
    if (fd < 0) {
        Status failure = errno_failure("open", target);
        zip.zip_fclose(entry);
        return failure;
    }
    Status copied = Status::success();
    for (;;) {
        zip_int64_t got = zip.zip_fread(entry, buffer.data(), buffer.size());
        if (got < 0) {
            copied =
                Status::failure("read " + std::string(name) + ": " + zip.zip_file_strerror(entry));
            break;
        }
        if (got == 0) break;
        copied = write_all(fd, std::span(buffer).first(static_cast<std::size_t>(got)), target);
        if (!copied.ok()) break;
    }
    Status closed = ::close(fd) == 0 ? Status::success() : errno_failure("close", target);
    zip.zip_fclose(entry);
    return copied.ok() ? closed : copied;
}

// The save worth keeping: the live one, else what an unfinished unpacking left in the carry
// file. Empty or unreadable files hold nothing worth keeping.
std::optional<std::vector<std::byte>> save_to_keep(const fs::path& install_folder) {
    for (const fs::path& source : {install_folder / SAVE_FILE, install_folder / CARRY_FILE}) {
        auto bytes = read_whole_file(source);
        if (bytes && !bytes->empty()) return bytes;
    }
    return std::nullopt;
}

void remove_tree(const fs::path& tree) {
    std::error_code ignored;
    fs::remove_all(tree, ignored);
}

// Puts the save back into the fresh app tree; the carry file goes only when that worked.
Status restore_save(const fs::path& install_folder, const std::vector<std::byte>& save,
                    bool forget_carry) {
    fs::path save_file = install_folder / SAVE_FILE;
    if (Status made = make_folders(save_file.parent_path(), FOLDER_MODE); !made.ok()) return made;
    if (Status written = write_file_durably(save_file, save, SAVE_MODE); !written.ok())
        return written;
    if (forget_carry) ::unlink((install_folder / CARRY_FILE).c_str());
    return Status::success();
}

}  // namespace

Status unpack_archive(std::span<const std::byte> archive_bytes, const fs::path& install_folder) {
    std::string not_loaded;
    const ZipLibrary* library = load_zip_library(not_loaded);
    if (library == nullptr) return Status::failure(not_loaded);
    const ZipLibrary& zip = *library;

    zip_error_t error;
    zip.zip_error_init(&error);
    zip_source_t* source =
        zip.zip_source_buffer_create(archive_bytes.data(), archive_bytes.size(), 0, &error);
    if (source == nullptr) {
        Status failure = zip_failure(zip, "read archive", &error);
        zip.zip_error_fini(&error);
        return failure;
    }
    zip_t* opened = zip.zip_open_from_source(source, ZIP_RDONLY, &error);
    if (opened == nullptr) {
        zip.zip_source_free(source);
        Status failure = zip_failure(zip, "read archive", &error);
        zip.zip_error_fini(&error);
        return failure;
    }
    zip.zip_error_fini(&error);
    // Read-only, so discarding is all the closing it needs; it also frees the source.
    auto discard = [&zip](zip_t* archive) { zip.zip_discard(archive); };
    std::unique_ptr<zip_t, decltype(discard)> archive(opened, discard);

    std::vector<std::byte> buffer(256 * 1024);
    zip_int64_t count = zip.zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        auto index = static_cast<zip_uint64_t>(i);
        const char* stored_name = zip.zip_get_name(archive.get(), index, 0);
        if (stored_name == nullptr) {
            return Status::failure(std::string("read archive: ") + zip.zip_strerror(archive.get()));
        }
        std::string_view name(stored_name);
        auto relative = safe_entry_path(name);
        if (!relative) return Status::failure("unsafe embedded path: " + std::string(name));
        fs::path target = install_folder / *relative;
        Status status = is_folder_entry(zip, archive.get(), index, name)
                            ? make_folders(target, FOLDER_MODE)
                            : unpack_file(zip, archive.get(), index, name, target, buffer);
        if (!status.ok()) return status;
    }
    return Status::success();
}

Status extract_payload(std::span<const std::byte> archive, const fs::path& install_folder) {
    auto save = save_to_keep(install_folder);
    if (save) {
        Status carried = write_file_durably(install_folder / CARRY_FILE, *save, SAVE_MODE);
        if (!carried.ok()) return carried;
    }

    remove_tree(install_folder / "runtime");
    remove_tree(install_folder / "app");

    Status unpacked = unpack_archive(archive, install_folder);
    // Even after a failure the save goes back where the game looks for it, but the carry file
    // stays until an unpacking succeeds.
    if (!save) return unpacked;
    Status restored = restore_save(install_folder, *save, unpacked.ok());
    // A save that could not go back (a disk that filled up during the unpacking) fails the
    // unpacking: a finished one would be stamped, the next start would not unpack again, and
    // the game would keep answering that there is no save while it waits in the carry file.
    return unpacked.ok() ? restored : unpacked;
}

}  // namespace korven::launcher
