/*
 * Builds a zip archive in memory for tests and returns its bytes. build_zip opens a libzip archive
 * on an empty buffer source and adds each ZipEntry. It sets the compression and the external
 * attributes for each entry. It then closes the archive so the buffer holds the finished file, and
 * reads that buffer back into a byte vector. The buffer source outlives zip_close through an extra
 * reference. RAII deleters discard the half-built archive or drop that reference whenever a step
 * throws.
 */
#include "zip_builder.h"

#include <zip.h>

#include <memory>
#include <stdexcept>

namespace korven::launcher::testing {

namespace {

// Callers pass the expected outcome as ok. A failure throws with libzip's own error text after the
// step's description, so the message names both the entry and the reason.
void check(bool ok, zip_t* archive, const std::string& what) {
    if (!ok) throw std::runtime_error(what + ": " + zip_strerror(archive));
}

// A name the writer refuses throws halfway through; these give back what was built so far.
struct DiscardArchive {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct FreeSource {
    void operator()(zip_source_t* source) const { zip_source_free(source); }
};

}  // namespace

std::vector<std::byte> build_zip(const std::vector<ZipEntry>& entries, ZipCompression compression) {
    zip_error_t error;
    zip_error_init(&error);
    // An empty buffer source that zip_close fills with the finished archive.
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (target == nullptr) throw std::runtime_error("cannot create an archive buffer");
    // zip_close frees the archive and releases the archive's hold on its source. This extra
    // reference keeps target readable after that, and kept gives the reference back on every exit,
    // normal or thrown.
    zip_source_keep(target);
    const std::unique_ptr<zip_source_t, FreeSource> kept(target);
    std::unique_ptr<zip_t, DiscardArchive> building(
        zip_open_from_source(target, ZIP_TRUNCATE, &error));
    if (building == nullptr) throw std::runtime_error("cannot open an archive buffer");
    zip_t* archive = building.get();

    for (const ZipEntry& entry : entries) {
        // A folder is an empty entry whose attributes say so, so a folder name without a
        // trailing "/" stays as written.
        zip_source_t* data =
            zip_source_buffer(archive, entry.content.data(), entry.content.size(), 0);
        // With freep 0 the source reads entry.content in place without owning it, so entries must
        // stay alive until zip_close writes the data.
        check(data != nullptr, archive, "source for " + entry.name);
        zip_int64_t index = zip_file_add(archive, entry.name.c_str(), data, 0);
        // A source that zip_file_add rejected is not owned by the archive, so it is freed here
        // before check throws.
        if (index < 0) zip_source_free(data);
        check(index >= 0, archive, "add " + entry.name);
        auto at = static_cast<zip_uint64_t>(index);
        // Deflate sets nothing per entry and leaves libzip's default method.
        if (compression == ZipCompression::Store)
            check(zip_set_file_compression(archive, at, ZIP_CM_STORE, 0) == 0, archive,
                  "compression of " + entry.name);
        switch (entry.kind) {
            case ZipEntry::Kind::File:
                check(zip_file_set_external_attributes(archive, at, 0, ZIP_OPSYS_UNIX,
                                                       0100644u << 16) == 0,
                      archive, "attributes of " + entry.name);
                break;
            case ZipEntry::Kind::UnixFolder:
                // The UnixFolder value carries a Unix mode in the high 16 bits and also the same
                // low bit that DosFolder sets alone.
                check(zip_file_set_external_attributes(archive, at, 0, ZIP_OPSYS_UNIX,
                                                       (040755u << 16) | 0x10) == 0,
                      archive, "attributes of " + entry.name);
                break;
            case ZipEntry::Kind::DosFolder:
                check(zip_file_set_external_attributes(archive, at, 0, ZIP_OPSYS_DOS, 0x10) == 0,
                      archive, "attributes of " + entry.name);
                break;
        }
    }
    // If close fails, check throws while building still owns the archive, so the archive is
    // discarded rather than leaked.
    check(zip_close(archive) == 0, archive, "close");
    (void)building.release();  // closed, which frees it

    std::vector<std::byte> bytes;
    zip_stat_t info;
    zip_stat_init(&info);
    // The archive has now written into target, so it must be stat'ed for its size and opened again
    // before it can be read.
    if (zip_source_stat(target, &info) != 0 || zip_source_open(target) != 0)
        throw std::runtime_error("cannot read the archive buffer");
    bytes.resize(info.size);
    zip_int64_t got = zip_source_read(target, bytes.data(), bytes.size());
    zip_source_close(target);
    // A short or failed read throws rather than returning a truncated archive.
    if (got < 0 || static_cast<zip_uint64_t>(got) != info.size) {
        throw std::runtime_error("cannot read the archive buffer");
    }
    return bytes;
}

}  // namespace korven::launcher::testing
