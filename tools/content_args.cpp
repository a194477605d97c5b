/*
 * Parses base-ten text into a long within an inclusive range, rejecting empty, trailing,
 * overflowing or out-of-range input.
 */
#include "tools/content_args.h"

#include <cerrno>
#include <cstdlib>

namespace korven::tools {

std::optional<long> bounded_number(const char* text, long low, long high) {
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || errno == ERANGE || value < low || value > high)
        return std::nullopt;
    return value;
}

}  // namespace korven::tools
