#pragma once

#include <string>
#include <string_view>

namespace korven::content {

// Upper- and lower-casing of authored ids and keywords, which are ASCII by convention. Typed
// text is upper-cased with full Unicode rules by the parser instead.
std::string upper_ascii(std::string text);
std::string lower_ascii(std::string text);

}  // namespace korven::content
