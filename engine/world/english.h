#pragma once

#include <string>
#include <vector>

namespace korven::world {

// Names joined as English writes a list: "A", "A AND B", "A, B, AND C" (a comma before AND
// once there are three or more); no names give an empty text.
std::string format_english_list(const std::vector<std::string>& values);

}  // namespace korven::world
