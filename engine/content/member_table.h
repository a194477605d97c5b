#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/content/json.h"

namespace korven::content {

// The member names a reader knows, in a small open-addressed hash table made at compile time,
// so a reader can sort every member of an object in one pass instead of searching the object
// (whose lookups by key are linear) once per name. `Field` is an enum whose values count from 0.
template <typename Field, std::size_t N>
class MemberTable {
  public:
    using Entry = std::pair<std::string_view, Field>;

    consteval explicit MemberTable(const std::array<Entry, N>& names) {
        for (const Entry& entry : names) {
            std::size_t slot = hash(entry.first) & kMask;
            while (slots_[slot].used)
                slot = (slot + 1) & kMask;
            slots_[slot] = Slot{entry.first, entry.second, true};
        }
    }

    // The field a member name stands for; false when the name is none of them.
    bool find(std::string_view key, Field& field) const {
        for (std::size_t slot = hash(key) & kMask; slots_[slot].used; slot = (slot + 1) & kMask) {
            if (slots_[slot].name == key) {
                field = slots_[slot].field;
                return true;
            }
        }
        return false;
    }

    // Every known member of `object`, by field: `members[field]` is the member's value, or
    // nullptr when the object lacks it (or is no object). Keys of a JSON object are unique.
    std::array<const Json*, N> members(const Json& object) const {
        std::array<const Json*, N> out{};
        if (!object.is_object()) return out;
        for (const auto& [key, value] : object.template get_ref<const Json::object_t&>()) {
            Field field{};
            if (find(key, field)) out[static_cast<std::size_t>(field)] = &value;
        }
        return out;
    }

  private:
    static constexpr std::size_t kSize = [] {
        std::size_t size = 8;
        while (size < 2 * N)
            size *= 2;
        return size;
    }();
    static constexpr std::size_t kMask = kSize - 1;

    static constexpr std::size_t hash(std::string_view text) {
        std::uint32_t h = 2166136261u;  // FNV-1a
        for (char c : text)
            h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
        return h;
    }

    struct Slot {
        std::string_view name;
        Field field{};
        bool used = false;
    };
    std::array<Slot, kSize> slots_{};
};

}  // namespace korven::content
