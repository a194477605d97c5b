#include "launcher/zip_library.h"

#include <dlfcn.h>

namespace korven::launcher {

namespace {

struct Loaded {
    ZipLibrary library;
    std::string failure;
};

Loaded load() {
    Loaded loaded;
    // KORVEN_LIBZIP_SONAME is the name the build found the library under, so the version
    // loaded here is the one the headers describe.
    void* handle = dlopen(KORVEN_LIBZIP_SONAME, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        loaded.failure = dlerror();
        return loaded;
    }
#define KORVEN_ZIP_RESOLVE(name)                                                           \
    loaded.library.name = reinterpret_cast<decltype(&::name)>(dlsym(handle, #name));       \
    if (loaded.library.name == nullptr) {                                                  \
        loaded.failure = std::string(KORVEN_LIBZIP_SONAME) + ": undefined symbol: " #name; \
        return loaded;                                                                     \
    }
    KORVEN_ZIP_FUNCTIONS(KORVEN_ZIP_RESOLVE)
#undef KORVEN_ZIP_RESOLVE
    return loaded;
}

}  // namespace

const ZipLibrary* load_zip_library(std::string& failure) {
    static const Loaded loaded = load();
    if (!loaded.failure.empty()) {
        failure = loaded.failure;
        return nullptr;
    }
    return &loaded.library;
}

}  // namespace korven::launcher
