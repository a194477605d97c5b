#include "launcher/runtime_start.h"

#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace korven::launcher {

namespace fs = std::filesystem;

namespace {

// The engine library's entry points, resolved by name.
struct EngineEntryPoints {
    void (*set_runtime_dir)(const char*) = nullptr;
    void (*set_app_dir)(const char*) = nullptr;
    void (*initialize)() = nullptr;
    std::int32_t (*run_main)() = nullptr;
    void (*print_error)() = nullptr;
    void (*finalize)() = nullptr;
};

template <typename Function>
bool resolve(void* library, const char* name, Function& entry_point) {
    dlerror();
    void* address = dlsym(library, name);
    if (address == nullptr) return false;
    entry_point = reinterpret_cast<Function>(address);
    return true;
}

int report_loader_failure(const char* what) {
    const char* reason = dlerror();
    std::fprintf(stderr, "KORVEN: %s: %s\n", what, reason ? reason : "unknown reason");
    return 1;
}

}  // namespace

int start_runtime(const fs::path& runtime_folder, const fs::path& app_folder) {
    fs::path library_path = runtime_folder / RUNTIME_LIBRARY;
    // The library stays loaded until the process exits: the engine's own exit-time clean-up
    // runs then, after the game has finished with the console.
    void* library = dlopen(library_path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) return report_loader_failure("cannot load runtime library");

    EngineEntryPoints engine;
    // Every entry point is resolved before the first call, so a library that lacks one is
    // refused before any of the game has run.
    if (!resolve(library, "korven_set_runtime_dir", engine.set_runtime_dir) ||
        !resolve(library, "korven_set_app_dir", engine.set_app_dir) ||
        !resolve(library, "korven_initialize", engine.initialize) ||
        !resolve(library, "korven_run_main", engine.run_main) ||
        !resolve(library, "korven_print_error", engine.print_error) ||
        !resolve(library, "korven_finalize", engine.finalize)) {
        return report_loader_failure("runtime library lacks an entry point");
    }

    engine.set_runtime_dir(runtime_folder.c_str());
    engine.set_app_dir(app_folder.c_str());
    engine.initialize();
    if (engine.run_main() != 0) engine.print_error();
    engine.finalize();
    return 0;
}

}  // namespace korven::launcher
