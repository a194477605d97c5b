/*
 * Builds launcher error messages and shows them on the console, which waits for ENTER before the
 * process exits with status 1.
 */
#include "launcher/fail.h"

#include <cstdlib>
#include <string>

namespace korven::launcher {

std::string fill_message(std::string_view format, std::string_view value) {
    std::string message(format);
    // Only the first "%v" is replaced, and a format without one comes back unchanged.
    if (auto at = message.find("%v"); at != std::string::npos) message.replace(at, 2, value);
    return message;
}

void report_failure(std::string_view message, std::FILE* errors, std::FILE* input) {
    std::fprintf(errors, "KORVEN: %.*s\n", static_cast<int>(message.size()), message.data());
    std::fputs("Press ENTER to close.\n", errors);
    std::fflush(errors);
    for (int c = std::fgetc(input); c != EOF && c != '\n'; c = std::fgetc(input)) {
    }
}

void fail(std::string_view format, std::string_view value) {
    // Flushing stdout first keeps earlier output ahead of the error.
    std::fflush(stdout);
    report_failure(fill_message(format, value), stderr, stdin);
    std::exit(1);
}

}  // namespace korven::launcher
