#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/content/text_map.h"

namespace korven {

// A map from text to V that keeps the order in which keys were first inserted (listings and the
// save file show that order), with constant-time lookup. References stay valid until the next
// insertion or erasure.
template <class V>
class OrderedMap {
  public:
    using Entry = std::pair<std::string, V>;

    V* find(std::string_view key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    const V* find(std::string_view key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    bool contains(std::string_view key) const { return index_.find(key) != index_.end(); }

    // The value under `key`, appended with a default value when the key is new.
    V& operator[](std::string_view key) {
        if (V* found = find(key)) return *found;
        return append(std::string(key), V{});
    }

    // Sets the value; a new key goes to the end, an existing one keeps its place.
    V& set(std::string_view key, V value) {
        if (V* found = find(key)) return *found = std::move(value);
        return append(std::string(key), std::move(value));
    }

    bool erase(std::string_view key) {
        auto it = index_.find(key);
        if (it == index_.end()) return false;
        const size_t at = it->second;
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
        index_.erase(it);
        for (auto& [name, position] : index_)
            if (position > at) --position;
        return true;
    }

    void clear() {
        entries_.clear();
        index_.clear();
    }
    void reserve(size_t n) {
        entries_.reserve(n);
        index_.reserve(n);
    }

    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    const Entry& front() const { return entries_.front(); }

    bool operator==(const OrderedMap& other) const { return entries_ == other.entries_; }

  private:
    std::vector<Entry> entries_;
    std::unordered_map<std::string, size_t, StringHash, std::equal_to<>> index_;

    V& append(std::string key, V value) {
        index_.emplace(key, entries_.size());
        entries_.emplace_back(std::move(key), std::move(value));
        return entries_.back().second;
    }
};

// Items at rest: id -> positive quantity, in the order they arrived.
using ItemStacks = OrderedMap<int>;

}  // namespace korven
