#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/content/json.h"

namespace korven::world {

// Reading the free-form maps (barrier records, combatant records, room state) in one way, so a
// missing key, a null and a value of the wrong type all fall back to the caller's default.

// A member of an object, or nullptr when the value is not an object or lacks the key.
Json* json_member(Json& object, std::string_view key);
const Json* json_member(const Json& object, std::string_view key);

// The value when it is an integer (true and false are not), else the fallback.
int as_int(const Json* value, int fallback = 0);
inline int as_int(const Json& value, int fallback = 0) {
    return as_int(&value, fallback);
}

// True only for the JSON value true.
bool is_true(const Json* value);

// A text member as written, or nothing when it is missing or null.
std::optional<std::string> optional_text(const Json& object, std::string_view key);

}  // namespace korven::world
