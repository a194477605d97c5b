/*
 * Reads members of parsed content objects so that an absent key, a null or a value of the wrong
 * type gives the caller's fallback instead of throwing. find_member is the one lookup the other
 * readers go through. Integers then pass through clamp_to_int, truth through the value-level
 * is_truthy, and texts through plain_text.
 */
#include "engine/content/json_fields.h"

#include <cstdint>
#include <limits>

namespace korven::content {

const Json* find_member(const Json& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

Json* find_member(Json& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

int clamp_to_int(const Json& integer) {
    // Unsigned JSON numbers get their own branch and are compared as std::uint64_t, so a value
    // above the int64 range is still held to the int maximum. Example: 3000000000 gives 2147483647
    // where int is 32 bits.
    if (integer.is_number_unsigned()) {
        auto value = integer.get<std::uint64_t>();
        return value > static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                   ? std::numeric_limits<int>::max()
                   : static_cast<int>(value);
    }
    // Signed values are held at both ends, so -3000000000 gives the int minimum.
    auto value = integer.get<std::int64_t>();
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

int as_int(const Json* value, int fallback) {
    // A JSON boolean fails is_integer, so true never reads as 1; 2.0 is not an integer either and
    // gives the fallback.
    return value != nullptr && is_integer(*value) ? clamp_to_int(*value) : fallback;
}

int int_member(const Json& object, std::string_view key, int fallback) {
    return as_int(find_member(object, key), fallback);
}

bool is_true(const Json* value) {
    return value != nullptr && value->is_boolean() && value->get<bool>();
}

bool is_truthy(const Json* value) {
    return value != nullptr && is_truthy(*value);
}

bool truthy_member(const Json& object, std::string_view key) {
    return is_truthy(find_member(object, key));
}

std::optional<std::string> optional_text(const Json& object, std::string_view key) {
    const Json* value = find_member(object, key);
    // Only absence and null give nothing; a number or list comes back as its JSON text, so 5 gives
    // "5".
    if (value == nullptr || value->is_null()) return std::nullopt;
    return plain_text(*value);
}

std::vector<std::string> text_list(const Json& object, std::string_view key) {
    return text_list(find_member(object, key));
}

std::vector<std::string> text_list(const Json* list) {
    std::vector<std::string> out;
    if (list == nullptr || !list->is_array()) return out;
    out.reserve(list->size());
    for (const Json& element : *list)
        out.push_back(plain_text(element));
    return out;
}

ItemStacks item_stacks(const Json* map) {
    ItemStacks out;
    if (map == nullptr || !map->is_object()) return out;
    for (const auto& [id, quantity] : map->items()) {
        // Fractions, texts and booleans are skipped rather than rounded or converted. Zero and
        // negative counts are dropped, and huge ones are held at the int maximum. Stacks keep the
        // map's member order.
        if (!is_integer(quantity)) continue;
        int count = clamp_to_int(quantity);
        if (count > 0) out.set(id, count);
    }
    return out;
}

}  // namespace korven::content
