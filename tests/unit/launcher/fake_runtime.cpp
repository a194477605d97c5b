// A stand-in for the engine library: records each call in the file KORVEN_FAKE_RUNTIME_LOG
// names and makes main return KORVEN_FAKE_RUNTIME_STATUS. Built once complete and once without
// korven_finalize.

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void record(const char* call, const char* argument) {
    const char* log_path = std::getenv("KORVEN_FAKE_RUNTIME_LOG");
    if (log_path == nullptr) return;
    std::FILE* log = std::fopen(log_path, "a");
    if (log == nullptr) return;
    std::fprintf(log, "%s%s%s\n", call, argument ? " " : "", argument ? argument : "");
    std::fclose(log);
}

}  // namespace

extern "C" {

void korven_set_runtime_dir(const char* path) {
    record("set_runtime_dir", path);
}

void korven_set_app_dir(const char* path) {
    record("set_app_dir", path);
}

void korven_initialize(void) {
    record("initialize", nullptr);
}

std::int32_t korven_run_main(void) {
    record("run_main", nullptr);
    const char* status = std::getenv("KORVEN_FAKE_RUNTIME_STATUS");
    return status ? static_cast<std::int32_t>(std::atoi(status)) : 0;
}

void korven_print_error(void) {
    record("print_error", nullptr);
}

#ifndef FAKE_RUNTIME_WITHOUT_FINALIZE
void korven_finalize(void) {
    record("finalize", nullptr);
}
#endif

}  // extern "C"
