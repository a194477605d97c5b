#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace korven {

// Hashing for maps keyed by text that are looked up with a string_view, without a copy.
struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

// A hash map keyed by text, looked up by string_view.
template <typename Value>
using TextMap = std::unordered_map<std::string, Value, StringHash, std::equal_to<>>;

}  // namespace korven
