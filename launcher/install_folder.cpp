/*
 * Chooses the per-user install folder from environment variables, read through a lookup that can
 * be replaced, so tests can supply their own environment.
 */
#include "launcher/install_folder.h"

#include <cstdlib>
#include <string_view>

namespace korven::launcher {

namespace fs = std::filesystem;

namespace {

std::string_view variable(const EnvironmentLookup& environment, const char* name) {
    const char* value = environment(name);
    // An unset variable reads as empty, so unset and empty are treated alike.
    return value ? std::string_view(value) : std::string_view();
}

}  // namespace

EnvironmentLookup process_environment() {
    return [](const char* name) { return static_cast<const char*>(std::getenv(name)); };
}

fs::path base_folder(const EnvironmentLookup& environment) {
    if (auto local = variable(environment, "LOCALAPPDATA"); !local.empty()) return fs::path(local);
    // A relative XDG_DATA_HOME is skipped.
    if (auto data = variable(environment, "XDG_DATA_HOME"); !data.empty() && data.front() == '/') {
        return fs::path(data);
    }
    if (auto home = variable(environment, "HOME"); !home.empty()) {
        // With only HOME=/home/p set, the install folder becomes /home/p/.local/share/KORVEN.
        return fs::path(home) / ".local" / "share";
    }
    if (auto temporary = variable(environment, "TMPDIR"); !temporary.empty()) {
        return fs::path(temporary);
    }
    return fs::path("/tmp");
}

fs::path install_folder(const EnvironmentLookup& environment) {
    return base_folder(environment) / "KORVEN";
}

}  // namespace korven::launcher
