#include "engine/abi/korven_abi.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "engine/content/errors.h"
#include "engine/session/game_main.h"

namespace {

// What the launcher told the engine, and the error that ended the last run of main.
struct EngineState {
    std::filesystem::path runtime_dir;
    std::filesystem::path app_dir;
    std::string error_report;
};

EngineState& engine_state() {
    static EngineState state;
    return state;
}

// Content faults are named by their kind so a content author can tell a file that does not
// load from one that loads but breaks a rule; anything else is reported by its own text.
std::string describe_current_exception() {
    try {
        throw;
    } catch (const korven::content::ContentLoadError& error) {
        return std::string("ContentLoadError: ") + error.what();
    } catch (const korven::content::ContentValidationError& error) {
        return std::string("ContentValidationError: ") + error.what();
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "unknown error";
    }
}

}  // namespace

extern "C" {

void korven_set_runtime_dir(const char* path) {
    engine_state().runtime_dir = path ? path : "";
}

void korven_set_app_dir(const char* path) {
    engine_state().app_dir = path ? path : "";
}

void korven_initialize(void) {
    engine_state().error_report.clear();
}

int32_t korven_run_main(void) {
    EngineState& state = engine_state();
    state.error_report.clear();
    try {
        return korven::session::game_main(state.app_dir / "KORVEN");
    } catch (...) {
        state.error_report = describe_current_exception();
        return 1;
    }
}

void korven_print_error(void) {
    EngineState& state = engine_state();
    if (state.error_report.empty()) return;
    std::fflush(stdout);
    std::fprintf(stderr, "%s\n", state.error_report.c_str());
    std::fflush(stderr);
}

void korven_finalize(void) {
    std::fflush(stdout);
    std::fflush(stderr);
}

}  // extern "C"
