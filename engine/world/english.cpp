/*
 * Joins names with the word AND for display, adding a comma after every name but the last once
 * there are three or more.
 */
#include "engine/world/english.h"

namespace korven::world {

std::string format_english_list(const std::vector<std::string>& values) {
    switch (values.size()) {
        case 0:
            return "";
        case 1:
            return values[0];
        case 2:
            return values[0] + " AND " + values[1];
        default:
            break;
    }
    std::string out;
    // For [A, B, C], the loop writes "A, B, " and the tail adds "AND C".
    for (size_t i = 0; i + 1 < values.size(); ++i) {
        out += values[i];
        out += ", ";
    }
    out += "AND ";
    out += values.back();
    return out;
}

}  // namespace korven::world
