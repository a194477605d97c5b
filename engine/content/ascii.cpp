/*
 * Changes the case of ASCII letters only, in a string taken by value; every other byte, UTF-8
 * sequences included, passes through unchanged.
 */
#include "engine/content/ascii.h"

namespace korven::content {

std::string upper_ascii(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

std::string lower_ascii(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

}  // namespace korven::content
