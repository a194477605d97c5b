#pragma once

#include <zip.h>

#include <string>

namespace korven::launcher {

// The zip functions the unpacking uses, one line each.
#define KORVEN_ZIP_FUNCTIONS(X)         \
    X(zip_error_init)                   \
    X(zip_error_fini)                   \
    X(zip_error_strerror)               \
    X(zip_source_buffer_create)         \
    X(zip_source_free)                  \
    X(zip_open_from_source)             \
    X(zip_discard)                      \
    X(zip_get_num_entries)              \
    X(zip_get_name)                     \
    X(zip_strerror)                     \
    X(zip_file_get_external_attributes) \
    X(zip_fopen_index)                  \
    X(zip_fread)                        \
    X(zip_fclose)                       \
    X(zip_file_strerror)

// The zip library, loaded only when an unpacking needs it. Linking it into the executable would
// make every start pay for loading it and the crypto library it depends on, while most starts
// find the install folder current and never read the archive.
struct ZipLibrary {
#define KORVEN_ZIP_POINTER(name) decltype(&::name) name = nullptr;
    KORVEN_ZIP_FUNCTIONS(KORVEN_ZIP_POINTER)
#undef KORVEN_ZIP_POINTER
};

// The loaded library, or nullptr with the loader's reason in `failure`.
const ZipLibrary* load_zip_library(std::string& failure);

}  // namespace korven::launcher
