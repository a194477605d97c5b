// Crafted archives through the launcher's unpacking into a sandbox folder: nothing may be written
// outside the install folder, an unsafe name must stop the unpacking, and a finished unpacking
// holds every file as its last entry wrote it.
//
// The input is an archive in one of two forms. Bytes that begin like a zip file are unpacked as
// they are, so the fuzzer can bend the format itself. Anything else is a list of entries, one a
// line, written into a fresh archive: "name" or "name<TAB>content" for a file, a leading "#" for
// a folder as Unix records it and "%" for one as DOS does.

#include <zip.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "launcher/entry_path.h"
#include "launcher/unpack.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/unit/launcher/zip_builder.h"

namespace {

namespace fs = std::filesystem;
using korven::fuzz::fail;
using korven::launcher::testing::ZipEntry;

constexpr std::string_view SENTINEL_TEXT = "outside the install folder";

// root/outer/install is unpacked into; root/outer/sentinel must survive every unpacking, and
// nothing but the install folder's contents may appear under root.
class Sandbox {
  public:
    Sandbox() : root_("unpack") {
        fs::create_directories(install());
        std::ofstream(sentinel(), std::ios::binary) << SENTINEL_TEXT;
    }

    fs::path install() const { return root_.path() / "outer" / "install"; }
    fs::path sentinel() const { return root_.path() / "outer" / "sentinel"; }

    void reset() const {
        fs::remove_all(install());
        fs::create_directories(install());
    }

    void check_nothing_outside() const {
        std::ifstream in(sentinel(), std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        if (text != SENTINEL_TEXT) fail("the file beside the install folder changed");
        const std::set<fs::path> allowed{root_.path() / "outer", install(), sentinel()};
        for (const auto& entry : fs::recursive_directory_iterator(root_.path())) {
            const fs::path path = entry.path();
            if (allowed.contains(path)) continue;
            const fs::path inside = path.lexically_relative(install());
            if (inside.empty() || *inside.begin() == "..")
                fail("unpacking wrote outside the install folder: " + path.string());
        }
    }

  private:
    korven::fuzz::ScratchFolder root_;
};

std::vector<ZipEntry> read_entries(std::string_view text) {
    std::vector<ZipEntry> entries;
    std::set<std::string> names;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ZipEntry entry;
        if (!line.empty() && (line.front() == '#' || line.front() == '%')) {
            entry.kind =
                line.front() == '#' ? ZipEntry::Kind::UnixFolder : ZipEntry::Kind::DosFolder;
            line.remove_prefix(1);
        }
        const std::size_t tab = line.find('\t');
        entry.name = std::string(line.substr(0, tab));
        if (tab != std::string_view::npos) entry.content = std::string(line.substr(tab + 1));
        // The archive writer refuses these, and a stored name ends at its first NUL.
        if (entry.name.empty() || entry.name.find('\0') != std::string::npos) continue;
        if (!names.insert(entry.name).second) continue;
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Absolute names that did not exist before must not exist after.
std::vector<fs::path> absent_absolute_names(const std::vector<ZipEntry>& entries) {
    std::vector<fs::path> absent;
    for (const ZipEntry& entry : entries) {
        if (entry.name.front() != '/') continue;
        std::error_code ec;
        if (!fs::exists(entry.name, ec) && !ec) absent.emplace_back(entry.name);
    }
    return absent;
}

// The names as a reader of the archive gets them, in its order. They can differ from the names
// written: a name that is not plain text is recorded in the old DOS code page, and comes back
// translated.
std::vector<std::string> stored_names(const std::vector<std::byte>& archive) {
    std::vector<std::string> names;
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(archive.data(), archive.size(), 0, &error);
    zip_t* opened = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    zip_error_fini(&error);
    if (opened == nullptr) fail("cannot read back the archive written");
    const zip_int64_t count = zip_get_num_entries(opened, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(opened, static_cast<zip_uint64_t>(i), 0);
        if (name == nullptr) fail("an entry of the archive written has no name");
        names.emplace_back(name);
    }
    zip_discard(opened);
    return names;
}

void check_listed_archive(const Sandbox& sandbox, const std::vector<ZipEntry>& entries,
                          const std::vector<std::string>& names,
                          const korven::launcher::Status& status) {
    using korven::launcher::safe_entry_path;
    // The file each cleaned path should hold: the last file entry that names it.
    std::map<std::string, std::string> expected;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const ZipEntry& entry = entries[i];
        const std::string& name = names.at(i);
        const std::optional<std::string> safe = safe_entry_path(name);
        if (!safe) {
            if (status.ok()) fail("an unsafe name did not stop the unpacking: " + name);
            return;
        }
        if (entry.kind == ZipEntry::Kind::File && name.back() != '/') {
            expected[*safe] = entry.content;
        } else {
            expected.erase(*safe);
        }
    }
    if (!status.ok()) return;
    for (const auto& [path, content] : expected) {
        const fs::path file = sandbox.install() / path;
        if (!fs::is_regular_file(file)) fail("an unpacked file is missing: " + path);
        if (read_file(file) != content) fail("an unpacked file holds other bytes: " + path);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Sandbox sandbox;
    sandbox.reset();
    const std::string_view text = korven::fuzz::as_text(data, size);

    if (text.starts_with("PK\x03\x04")) {
        const auto bytes = std::as_bytes(std::span(data, size));
        (void)korven::launcher::unpack_archive(bytes, sandbox.install());
        sandbox.check_nothing_outside();
        return 0;
    }

    const std::vector<ZipEntry> entries = read_entries(text);
    if (entries.empty()) return 0;
    std::vector<std::byte> archive;
    try {
        // Stored, not deflated: these inputs are about names and contents, and deflating cost
        // more than the unpacking under test. Archives given as bytes still reach inflation.
        archive = korven::launcher::testing::build_zip(
            entries, korven::launcher::testing::ZipCompression::Store);
    } catch (const std::exception&) {
        return 0;  // a name the archive writer will not store
    }
    const std::vector<fs::path> absent = absent_absolute_names(entries);
    const korven::launcher::Status status =
        korven::launcher::unpack_archive(archive, sandbox.install());
    sandbox.check_nothing_outside();
    for (const fs::path& path : absent)
        if (fs::exists(path)) fail("unpacking wrote to an absolute path: " + path.string());
    check_listed_archive(sandbox, entries, stored_names(archive), status);
    return 0;
}
