/*
 * Converts loosely typed values from a save file into the engine's types. A value of the wrong
 * type or range answers nothing, so callers can keep their own value.
 */
#include "engine/save/stored_values.h"

#include <algorithm>
#include <cstdint>

namespace korven::save {

std::optional<int> stored_int(const Json& value, int low, int high) {
    if (!value.is_number_integer()) return std::nullopt;
    // Unsigned integers are compared as unsigned before narrowing, so a huge count is refused
    // instead of wrapping. A negative upper bound refuses every unsigned value.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (high < 0 || number > static_cast<std::uint64_t>(high)) return std::nullopt;
        const int result = static_cast<int>(number);
        return result >= low ? std::optional<int>(result) : std::nullopt;
    }
    const auto number = value.get<std::int64_t>();
    // Signed values are checked in 64 bits against both bounds; for example, -3 with a lower bound
    // of 0 gives nothing, while 7 gives 7.
    if (number < low || number > high) return std::nullopt;
    return static_cast<int>(number);
}

// Clamps every integer in a value tree to plus or minus kStoredLargeNumberLimit, descending into
// arrays and objects; floats, strings and flags are left alone.
void tame_numbers(Json& value) {
    if (value.is_number_unsigned()) {
        if (value.get<std::uint64_t>() > static_cast<std::uint64_t>(kStoredLargeNumberLimit))
            value = kStoredLargeNumberLimit;
    } else if (value.is_number_integer()) {
        value = std::clamp<std::int64_t>(value.get<std::int64_t>(), -kStoredLargeNumberLimit,
                                         kStoredLargeNumberLimit);
    } else if (value.is_structured()) {
        for (Json& member : value)
            tame_numbers(member);
    }
}

std::optional<std::string> stored_text(const Json& value) {
    if (!value.is_string()) return std::nullopt;
    return value.get<std::string>();
}

std::optional<std::optional<std::string>> stored_optional_text(const Json& value) {
    if (value.is_null()) return std::optional<std::string>();
    if (value.is_string()) return std::optional<std::string>(value.get<std::string>());
    return std::nullopt;
}

std::optional<bool> stored_flag(const Json& value) {
    if (!value.is_boolean()) return std::nullopt;
    return value.get<bool>();
}

std::optional<ItemStacks> stored_stacks(const content::ContentTables& tables, const Json& value) {
    if (!value.is_object()) return std::nullopt;
    ItemStacks stacks;
    stacks.reserve(value.size());
    for (const auto& [item, count] : value.items()) {
        const std::optional<int> quantity = stored_int(count, 1);
        // An entry with a count below 1, a non-integer count or an item the tables do not know is
        // skipped rather than failing the whole map.
        if (!quantity || tables.item(item) == nullptr) continue;
        stacks.set(item, *quantity);
    }
    return stacks;
}

std::optional<int> whole_number_text(const std::string& text) {
    size_t at = 0;
    const auto space = [&](size_t i) {
        return i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' ||
                                   text[i] == '\r' || text[i] == '\f' || text[i] == '\v');
    };
    while (space(at))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    const size_t digits_from = at;
    long long number = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
        number = number * 10 + (text[at++] - '0');
        // The check runs after each digit, so -2147483648 is refused like any number above
        // 2147483647.
        if (number > std::numeric_limits<int>::max()) return std::nullopt;
    }
    if (at == digits_from) return std::nullopt;
    while (space(at))
        ++at;
    // Whitespace is allowed around the number but nothing else: " -42 " gives -42, while "12a",
    // "+" or an empty text give nothing.
    if (at != text.size()) return std::nullopt;
    return static_cast<int>(negative ? -number : number);
}

}  // namespace korven::save
