/*
 * Small readers over Json values that answer nullptr, false, a fallback or nothing where a key is
 * missing or a value is null.
 */
#include "engine/world/json_fields.h"

#include "engine/content/settings.h"

namespace korven::world {

Json* json_member(Json& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

const Json* json_member(const Json& object, std::string_view key) {
    return content::find_member(object, key);
}

int as_int(const Json* value, int fallback) {
    // An integer value goes through content::clamp_to_int; any other value, booleans included,
    // answers the fallback.
    return value != nullptr && content::is_integer(*value) ? content::clamp_to_int(*value)
                                                           : fallback;
}

bool is_true(const Json* value) {
    return value != nullptr && value->is_boolean() && value->get<bool>();
}

std::optional<std::string> optional_text(const Json& object, std::string_view key) {
    const Json* value = json_member(object, key);
    // Null counts as missing; any other present value is handed to content::plain_text.
    if (value == nullptr || value->is_null()) return std::nullopt;
    return content::plain_text(*value);
}

}  // namespace korven::world
