#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/presentation/console.h"

namespace korven::presentation {

// The banner: a rule of sixty "=", the text centred in sixty columns (an odd space goes to the
// right; a text of sixty characters or more is written as it is), the rule again.
void title(Console& console, std::string_view text);

// How every listing shows a stack of items: "x2 HERB".
std::string format_stack(std::string_view name, std::int64_t quantity);

}  // namespace korven::presentation
