#pragma once

#include <optional>
#include <string>

namespace korven::tools {

// A whole number from `low` to `high` written in full, or none (the caller's usage message).
std::optional<long> bounded_number(const char* text, long low, long high);

}  // namespace korven::tools
