#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace korven {

// Every content map and every free-form runtime map keeps insertion order: listings and the
// save file show that order.
using Json = nlohmann::ordered_json;

namespace content {

// A value as messages show it: a text as written, a list as its elements between "[" and "]"
// with texts in single quotes, anything else as JSON writes it.
std::string message_value(const Json& value);

// A text value as written, anything else as JSON writes it (used where a key or id is shown).
std::string plain_text(const Json& value);

// The truth of a value as content authors write it: false, null, 0 and empty texts, lists and
// objects are false; everything else is true.
bool is_truthy(const Json& value);

// True for a JSON number written without fraction or exponent (true and false are not integers).
inline bool is_integer(const Json& value) {
    return value.is_number_integer();
}

}  // namespace content
}  // namespace korven
