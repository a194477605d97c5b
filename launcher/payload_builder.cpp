// korven-payload ARCHIVE DIGEST_FILE RUNTIME_LIBRARY CONTENT_FILE...
//
// Writes the payload archive the korven executable carries: the engine library under
// runtime/, the content files under app/KORVEN/content/. Folder entries come before their
// files, files are in name order and every entry has the same fixed time and mode, so the same
// inputs always give the same bytes and the same digest, and an unchanged build is not
// unpacked again. DIGEST_FILE receives the SHA-256 of the archive's bytes, 64 lower-case
// hexadecimal characters, which the executable carries beside the archive.

#include <zip.h>

#include "launcher/digest.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <list>
#include <span>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// 2000-01-01 00:00:00 in the archive's own date format.
constexpr zip_uint16_t FIXED_DOS_DATE = ((2000 - 1980) << 9) | (1 << 5) | 1;
constexpr zip_uint16_t FIXED_DOS_TIME = 0;
constexpr zip_uint32_t FOLDER_ATTRIBUTES = (040755u << 16) | 0x10;
constexpr zip_uint32_t FILE_ATTRIBUTES = 0100644u << 16;

struct Failure {
    std::string message;
};

class PayloadWriter {
  public:
    explicit PayloadWriter(const fs::path& output) {
        int error = 0;
        archive_ = zip_open(output.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        if (archive_ == nullptr) {
            zip_error_t details;
            zip_error_init_with_code(&details, error);
            Failure failure{"cannot create " + output.string() + ": " +
                            zip_error_strerror(&details)};
            zip_error_fini(&details);
            throw failure;
        }
    }
    PayloadWriter(const PayloadWriter&) = delete;
    PayloadWriter& operator=(const PayloadWriter&) = delete;
    ~PayloadWriter() {
        if (archive_ != nullptr) zip_discard(archive_);
    }

    void add_folder(const std::string& name) {
        zip_int64_t index = zip_dir_add(archive_, name.c_str(), ZIP_FL_ENC_UTF_8);
        if (index < 0) fault("cannot add " + name);
        settle(static_cast<zip_uint64_t>(index), name, FOLDER_ATTRIBUTES, ZIP_CM_STORE);
    }

    void add_file(const std::string& name, const fs::path& source) {
        std::ifstream in(source, std::ios::binary);
        if (!in) throw Failure{"cannot read " + source.string()};
        // libzip reads the bytes only when the archive is closed, so they stay alive until then.
        auto& bytes = contents_.emplace_back(std::istreambuf_iterator<char>(in),
                                             std::istreambuf_iterator<char>());
        if (in.bad()) throw Failure{"cannot read " + source.string()};
        zip_source_t* data = zip_source_buffer(archive_, bytes.data(), bytes.size(), 0);
        if (data == nullptr) fault("cannot add " + name);
        zip_int64_t index = zip_file_add(archive_, name.c_str(), data, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(data);
            fault("cannot add " + name);
        }
        settle(static_cast<zip_uint64_t>(index), name, FILE_ATTRIBUTES, ZIP_CM_DEFLATE);
    }

    void close() {
        if (zip_close(archive_) != 0) fault("cannot write the archive");
        archive_ = nullptr;
    }

  private:
    void settle(zip_uint64_t index, const std::string& name, zip_uint32_t attributes,
                zip_int32_t method) {
        if (zip_file_set_dostime(archive_, index, FIXED_DOS_TIME, FIXED_DOS_DATE, 0) != 0 ||
            zip_file_set_external_attributes(archive_, index, 0, ZIP_OPSYS_UNIX, attributes) != 0 ||
            zip_set_file_compression(archive_, index, method, 9) != 0) {
            fault("cannot set up " + name);
        }
    }

    [[noreturn]] void fault(const std::string& what) {
        throw Failure{what + ": " + zip_strerror(archive_)};
    }

    zip_t* archive_ = nullptr;
    std::list<std::vector<char>> contents_;
};

std::vector<char> read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in.good() && !in.eof()) throw Failure{"cannot read " + path.string()};
    return bytes;
}

void write_digest(const fs::path& archive, const fs::path& digest_file) {
    std::vector<char> bytes = read_file(archive);
    std::string digest = korven::launcher::sha256_hex(std::as_bytes(std::span(bytes)));
    std::ofstream out(digest_file, std::ios::binary | std::ios::trunc);
    out << digest;
    out.close();
    if (!out) throw Failure{"cannot write " + digest_file.string()};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr,
                     "usage: korven-payload ARCHIVE DIGEST_FILE RUNTIME_LIBRARY CONTENT_FILE...\n");
        return 2;
    }
    const fs::path output = argv[1];
    const fs::path digest_file = argv[2];
    const fs::path runtime_library = argv[3];
    std::vector<fs::path> content_files(argv + 4, argv + argc);
    std::sort(content_files.begin(), content_files.end(),
              [](const fs::path& a, const fs::path& b) { return a.filename() < b.filename(); });

    try {
        PayloadWriter payload(output);
        payload.add_folder("runtime/");
        payload.add_file("runtime/" + runtime_library.filename().string(), runtime_library);
        payload.add_folder("app/");
        payload.add_folder("app/KORVEN/");
        payload.add_folder("app/KORVEN/content/");
        for (const fs::path& file : content_files) {
            payload.add_file("app/KORVEN/content/" + file.filename().string(), file);
        }
        payload.close();
        write_digest(output, digest_file);
    } catch (const Failure& failure) {
        std::fprintf(stderr, "korven-payload: %s\n", failure.message.c_str());
        return 1;
    }
    return 0;
}
