#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/json.h"
#include "engine/content/ordered_map.h"

namespace korven::content {

// Reading members of authored records and of the free-form runtime maps in one way, so a missing
// key, a null and a value of the wrong type all fall back to the caller's default.

// A member of an object, or nullptr when the value is not an object or lacks the key.
const Json* find_member(const Json& object, std::string_view key);
Json* find_member(Json& object, std::string_view key);

// A JSON integer as an int, held to the int range so absurd content cannot overflow play.
int clamp_to_int(const Json& integer);

// The value when it is an integer (true and false are not), else the fallback.
int as_int(const Json* value, int fallback = 0);
inline int as_int(const Json& value, int fallback = 0) {
    return as_int(&value, fallback);
}
// The member when it is an integer, else the fallback.
int int_member(const Json& object, std::string_view key, int fallback = 0);

// True only for the JSON value true.
bool is_true(const Json* value);

// A value's truth as authors write it (`is_truthy`); no value at all is false.
bool is_truthy(const Json* value);
// The member's truth as authors write it; an absent member is false.
bool truthy_member(const Json& object, std::string_view key);

// A text member as written, or nothing when it is missing or null.
std::optional<std::string> optional_text(const Json& object, std::string_view key);

// The elements of a list, each as text; empty when there is no value or it is no list.
std::vector<std::string> text_list(const Json* list);
// The elements of a list member, each as text; empty when the member is missing or no list.
std::vector<std::string> text_list(const Json& object, std::string_view key);

// Item stacks from an item id -> quantity map, keeping only positive whole quantities: a stack
// of nothing is no stack.
ItemStacks item_stacks(const Json* map);

}  // namespace korven::content
