#pragma once

#include <limits>
#include <optional>
#include <string>

#include "engine/content/content_tables.h"
#include "engine/content/json.h"
#include "engine/content/ordered_map.h"

namespace korven::save {

// Readers for values a save file holds. A value of the wrong type or out of its range reads as
// nothing, so the caller keeps what the freshly built world has there.

// The largest hit points, stat or counter of the hero a save may hold. Play never comes near
// it; beyond it the rules' arithmetic (a doubled critical blow) could overflow.
inline constexpr int kStoredNumberLimit = 1'000'000;
// The largest gold, turn count, or number inside a saved free-form map (a fighter's hit points,
// a condition's turns), where the rules only add, subtract and count down.
inline constexpr int kStoredLargeNumberLimit = 1'000'000'000;

// An integer within [low, high].
std::optional<int> stored_int(const Json& value, int low = -kStoredNumberLimit,
                              int high = kStoredNumberLimit);

// Every integer inside a free-form map held to [-kStoredLargeNumberLimit,
// kStoredLargeNumberLimit].
void tame_numbers(Json& value);

// A text.
std::optional<std::string> stored_text(const Json& value);

// A text or null: the outer nothing means "neither", the inner one null.
std::optional<std::optional<std::string>> stored_optional_text(const Json& value);

// A boolean; other values, even ones with a truth value, are the wrong type for a flag.
std::optional<bool> stored_flag(const Json& value);

// An item map (item -> count): entries with a count that is not a whole number of at least 1,
// or with an item the content does not define, are dropped. Nothing when the value is no map.
std::optional<ItemStacks> stored_stacks(const content::ContentTables& tables, const Json& value);

// A whole number written as text, as a hand-edited counter may hold it: optional white space
// around an optional sign and digits.
std::optional<int> whole_number_text(const std::string& text);

}  // namespace korven::save
