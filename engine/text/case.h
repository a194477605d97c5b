#pragma once

#include <string>
#include <string_view>

// Case follows Unicode for typed and authored text alike, so a typed épée matches an authored
// épée or ÉPÉE. Ill-formed bytes become U+FFFD.

namespace korven::text {

// Full Unicode upper case: é becomes É, ß becomes SS, ﬁ becomes FI.
std::string upper(std::string_view text);

// Unicode lower case (İ becomes i and a combining dot).
std::string lower(std::string_view text);

// The upper case of one character, appended to `out`; shared with the typed-line normaliser.
void append_upper(std::string& out, char32_t code_point);

}  // namespace korven::text
