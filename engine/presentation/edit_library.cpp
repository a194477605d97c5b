#include "engine/presentation/edit_library.h"

#include <dlfcn.h>

#include <optional>

namespace korven::presentation {

namespace {

std::optional<EditLibrary> load() {
    // KORVEN_LIBEDIT_SONAME is the name the build found the library under, so the version
    // loaded here is the one the header describes.
    void* handle = dlopen(KORVEN_LIBEDIT_SONAME, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) return std::nullopt;
    EditLibrary library;
#define KORVEN_EDIT_RESOLVE(name)                                             \
    library.name = reinterpret_cast<decltype(&::name)>(dlsym(handle, #name)); \
    if (library.name == nullptr) {                                            \
        dlclose(handle);                                                      \
        return std::nullopt;                                                  \
    }
    KORVEN_EDIT_FUNCTIONS(KORVEN_EDIT_RESOLVE)
#undef KORVEN_EDIT_RESOLVE
    return library;
}

}  // namespace

const EditLibrary* load_edit_library() {
    static const std::optional<EditLibrary> loaded = load();
    return loaded ? &*loaded : nullptr;
}

}  // namespace korven::presentation
