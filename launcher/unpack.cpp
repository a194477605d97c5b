#include "launcher/unpack.h"

#include <sys/stat.h>

#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <unordered_set>
#include <vector>

#include "launcher/entry_path.h"
#include "launcher/files.h"
#include "launcher/zip_library.h"
#include "platform/replacement_file.h"

namespace korven::launcher {

namespace fs = std::filesystem;

namespace {

constexpr mode_t FOLDER_MODE = 0755;
constexpr mode_t UNPACKED_FILE_MODE = 0666;
constexpr mode_t SAVE_MODE = 0644;

// The two trees an unpacking replaces; nothing else in the install folder is the archive's.
constexpr std::string_view TREES[] = {"runtime", "app"};

Status zip_failure(const ZipLibrary& zip, std::string_view operation, zip_error_t* error) {
    std::string message(operation);
    message += ": ";
    message += zip.zip_error_strerror(error);
    return Status::failure(std::move(message));
}

Status file_failure(const platform::FileError& error) {
    return Status::failure(error.message());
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

struct Entry {
    zip_uint64_t index = 0;
    std::string name;
    std::optional<std::string> relative;  // nothing: the name would land outside the folder
    bool folder = false;
};

// What the new trees hold, relative to the install folder: every path the archive names, with
// the folders above them, and the save's folder.
struct Wanted {
    std::unordered_set<std::string> files;
    std::unordered_set<std::string> folders;

    void add_folders_above(const std::string& relative) {
        for (auto slash = relative.rfind('/'); slash != std::string::npos && slash > 0;
             slash = relative.rfind('/', slash - 1)) {
            if (!folders.insert(relative.substr(0, slash)).second) break;
        }
    }
    void add(const std::string& relative, bool folder) {
        (folder ? folders : files).insert(relative);
        add_folders_above(relative);
    }
};

// Removes from the old tree at `relative` whatever the new one does not hold. What it holds
// stays until its replacement is moved over it, so a game running from the folder never finds
// a file missing or half-written. The temporary files of killed unpackings go with the rest
// (only the lock's holder unpacks), but in the save's folder a game still running may be
// saving, and its temporary file stays.
void clear_leftovers(const fs::path& install_folder, const std::string& relative,
                     const Wanted& wanted, const std::string& save_folder) {
    const fs::path path = install_folder / relative;
    std::error_code error;
    const fs::file_status status = fs::symlink_status(path, error);
    if (error) return;
    if (fs::is_directory(status)) {
        if (!wanted.folders.contains(relative)) {
            fs::remove_all(path, error);
            return;
        }
        for (fs::directory_iterator it(path, error), end; !error && it != end;
             it.increment(error)) {
            clear_leftovers(install_folder, relative + "/" + it->path().filename().string(), wanted,
                            save_folder);
        }
        return;
    }
    if (wanted.files.contains(relative)) return;
    // The save stays where it is; an empty one holds nothing and goes like the rest.
    if (relative == SAVE_FILE && fs::is_regular_file(status) && fs::file_size(path, error) > 0)
        return;
    if (path.parent_path() == install_folder / save_folder &&
        platform::is_temporary_of_running_process(path))
        return;
    fs::remove(path, error);
}

Status unpack_file(const ZipLibrary& zip, zip_t* archive, const Entry& entry,
                   const fs::path& target, std::vector<std::byte>& buffer) {
    if (Status status = make_folders(target.parent_path(), FOLDER_MODE); !status.ok()) {
        return status;
    }
    zip_file_t* opened = zip.zip_fopen_index(archive, entry.index, 0);
    if (opened == nullptr) {
        return Status::failure("open " + entry.name + ": " + zip.zip_strerror(archive));
    }
    auto close_entry = [&zip](zip_file_t* file) { zip.zip_fclose(file); };
    std::unique_ptr<zip_file_t, decltype(close_entry)> file(opened, close_entry);
    platform::ReplacementFile replacement;
    if (auto error = platform::ReplacementFile::create(target, UNPACKED_FILE_MODE, replacement))
        return file_failure(error);
    for (;;) {
        zip_int64_t got = zip.zip_fread(file.get(), buffer.data(), buffer.size());
        if (got < 0) {
            return Status::failure("read " + entry.name + ": " + zip.zip_file_strerror(file.get()));
        }
        if (got == 0) break;
        if (auto error = replacement.write(std::span(buffer).first(static_cast<std::size_t>(got))))
            return file_failure(error);
    }
    // The stamp, written after the last entry, is what says the folder is whole; the files
    // need not reach the disk one by one.
    if (auto error = replacement.commit(platform::ReplacementFile::Durability::Ordinary))
        return file_failure(error);
    return Status::success();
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

// Makes sure the save is where the game looks for it; the carry file goes only then. A save
// standing there was either never moved or written since by a game still running, which makes
// it the newer one.
Status restore_save(const fs::path& install_folder, const std::vector<std::byte>& save,
                    bool forget_carry) {
    fs::path save_file = install_folder / SAVE_FILE;
    auto standing = read_whole_file(save_file);
    if (!standing || standing->empty()) {
        if (Status made = make_folders(save_file.parent_path(), FOLDER_MODE); !made.ok())
            return made;
        if (auto error = platform::write_file_durably(save_file, save, SAVE_MODE))
            return file_failure(error);
    }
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

    std::vector<Entry> entries;
    Wanted wanted;
    wanted.add_folders_above(std::string(SAVE_FILE));
    zip_int64_t count = zip.zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        Entry entry;
        entry.index = static_cast<zip_uint64_t>(i);
        const char* stored_name = zip.zip_get_name(archive.get(), entry.index, 0);
        if (stored_name == nullptr) {
            return Status::failure(std::string("read archive: ") + zip.zip_strerror(archive.get()));
        }
        entry.name = stored_name;
        entry.relative = safe_entry_path(entry.name);
        entry.folder = is_folder_entry(zip, archive.get(), entry.index, entry.name);
        if (entry.relative) wanted.add(*entry.relative, entry.folder);
        entries.push_back(std::move(entry));
    }

    const std::string save_folder = fs::path(SAVE_FILE).parent_path().string();
    for (std::string_view tree : TREES)
        clear_leftovers(install_folder, std::string(tree), wanted, save_folder);

    // Small enough to come from the allocator's pools rather than a fresh mapping per unpacking.
    std::vector<std::byte> buffer(64 * 1024);
    for (const Entry& entry : entries) {
        if (!entry.relative) return Status::failure("unsafe embedded path: " + entry.name);
        fs::path target = install_folder / *entry.relative;
        Status status = entry.folder ? make_folders(target, FOLDER_MODE)
                                     : unpack_file(zip, archive.get(), entry, target, buffer);
        if (!status.ok()) return status;
    }
    return Status::success();
}

Status extract_payload(std::span<const std::byte> archive, const fs::path& install_folder) {
    auto save = save_to_keep(install_folder);
    if (save) {
        if (auto error = platform::write_file_durably(install_folder / CARRY_FILE, *save, SAVE_MODE,
                                                      platform::OtherWriters::Excluded))
            return file_failure(error);
    }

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
