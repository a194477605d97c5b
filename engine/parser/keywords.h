#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

// How the vocabulary tables are written and looked up. A table is authored as groups, one
// meaning followed by the comma-separated words that say it, the way a player's guide lists
// them; at compile time each becomes a flat list of word → meaning, which is what lookups scan.

namespace korven::parser {

// One word and its meaning. In the lists where order matters, earlier entries apply first.
struct Keyword {
    std::string_view word;
    std::string_view value;
};

using KeywordList = std::span<const Keyword>;

// One meaning and the words that name it: {"attack", "ATTACK, ATT, ATK, FIGHT"}.
struct KeywordGroup {
    std::string_view value;
    std::string_view words;
};

// The words of one comma-separated list, in order. An empty list has no words.
class ListedWords {
  public:
    constexpr explicit ListedWords(std::string_view list) : list_(list) {}

    class iterator {
      public:
        constexpr iterator() = default;
        constexpr explicit iterator(std::string_view list) : rest_(list), done_(list.empty()) {}

        constexpr std::string_view operator*() const { return rest_.substr(0, rest_.find(',')); }
        constexpr iterator& operator++() {
            const std::size_t comma = rest_.find(',');
            if (comma == std::string_view::npos) {
                done_ = true;
                return *this;
            }
            rest_.remove_prefix(comma + 1);
            while (!rest_.empty() && rest_.front() == ' ')
                rest_.remove_prefix(1);
            return *this;
        }
        constexpr bool operator==(const iterator& other) const {
            return done_ == other.done_ && (done_ || rest_.data() == other.rest_.data());
        }

      private:
        std::string_view rest_;  // the current word and everything after it
        bool done_ = true;
    };

    constexpr iterator begin() const { return iterator(list_); }
    constexpr iterator end() const { return iterator(); }

  private:
    std::string_view list_;
};

template <typename Group>
constexpr std::size_t listed_word_count(std::span<const Group> groups) {
    std::size_t count = 0;
    for (const Group& group : groups)
        for ([[maybe_unused]] std::string_view word : ListedWords(group.words))
            ++count;
    return count;
}

// The flat word → meaning list of a table of groups, in the order written.
template <const auto& groups>
constexpr auto keywords_of() {
    constexpr std::span<const KeywordGroup> table(groups);
    std::array<Keyword, listed_word_count(table)> keywords{};
    std::size_t at = 0;
    for (const KeywordGroup& group : table)
        for (std::string_view word : ListedWords(group.words))
            keywords[at++] = {word, group.value};
    return keywords;
}

}  // namespace korven::parser
