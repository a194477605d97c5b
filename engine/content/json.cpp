/*
 * Turns JSON values into display and message text, and decides a value's authored truth.
 */
#include "engine/content/json.h"

namespace korven::content {

std::string plain_text(const Json& value) {
    if (value.is_string()) return value.get_ref<const std::string&>();
    return value.dump();
}

// Null, false, zero, "", [] and {} are false; every other value is true.
bool is_truthy(const Json& value) {
    if (value.is_null()) return false;
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_number()) return value.get<double>() != 0.0;
    if (value.is_string()) return !value.get_ref<const std::string&>().empty();
    if (value.is_array() || value.is_object()) return !value.empty();
    return true;
}

// Texts are quoted at every depth, so ["A", 2, ["B"]] gives ['A', 2, ['B']]; a value that is not
// an array prints as plain_text.
std::string message_value(const Json& value) {
    if (!value.is_array()) return plain_text(value);
    std::string out = "[";
    bool first = true;
    for (const auto& element : value) {
        if (!first) out += ", ";
        first = false;
        if (element.is_string()) {
            out += "'" + element.get_ref<const std::string&>() + "'";
        } else {
            out += message_value(element);
        }
    }
    out += "]";
    return out;
}

}  // namespace korven::content
