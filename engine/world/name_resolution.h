#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/world/barrier_view.h"
#include "engine/world/game.h"

namespace korven::world {

// Every lookup answers the one thing a phrase means, or nothing, and says whether the phrase
// fitted several things; the calling action chooses its own words for each outcome. Phrases are
// upper-cased and trimmed before matching; an empty phrase names nothing.

// The shared matching rule: the phrase equals the name (or its spoken form, "_" read as a
// blank); or, word by word for a phrase of several words, each word equals the name's word at
// that place or is a beginning of it of at least three characters; or, for a one-word phrase,
// the word equals any word of the name or begins one with at least three characters.
bool phrase_matches_name(std::string_view phrase, std::string_view name);

struct NameMatch {
    std::optional<std::string> name;
    bool ambiguous = false;
};

// The names in the five equipment slots that are set (each once).
std::vector<std::string> equipped_item_names(const Game& game);

// The default pool of names: equipped items, the open bag's contents, the room's loose items,
// the room's container ids and all their contents (open or closed), the room's vendor ids, the
// display names of the room's living enemies, and "BAG". Sorted, each name once.
std::vector<std::string> candidate_names(Game& game);

// One name from a pool: an exact member wins; otherwise the single member the matching rule
// accepts; several accepted names make the phrase ambiguous.
NameMatch resolve_name(std::string_view phrase, std::span<const std::string> pool);
NameMatch resolve_name(std::string_view phrase, const ItemStacks& pool);
// The same over `candidate_names`.
NameMatch resolve_name(Game& game, std::string_view phrase);

// The container with exactly this id when the player can reach it (the bag always, others only
// in the player's room), else nullptr.
Container* accessible_container(Game& game, std::string_view container_id);

// The containers standing in the player's room, in definition order, broken ones included (so
// numbers never shift); only those named exactly `name` when one is given.
std::vector<Container*> room_container_instances(Game& game,
                                                 std::optional<std::string_view> name = {});

// The container's name, followed by its number among the room's containers of that same name
// when there are several (CRATE 2).
std::string container_display_name(Game& game, const Container& container);

// A phrase split into its name part and its ordinal: SECOND CRATE, CRATE TWO, CRATE 2.
struct OrdinalPhrase {
    std::string base;
    std::optional<int> number;
};
OrdinalPhrase split_container_ordinal(std::string_view phrase);

struct ContainerMatch {
    Container* container = nullptr;
    bool ambiguous = false;
};

// One container of the player's room, or the bag. An ordinal picks by position and may name a
// broken container; without one, broken containers are left out.
ContainerMatch resolve_container_name(Game& game, std::string_view phrase);

// The question asked when a container phrase was ambiguous: "WHICH {name}?" and one numbered
// line per unbroken candidate, the number being what a following ordinal or bare number selects.
std::vector<std::string> container_ambiguity_lines(Game& game, std::string_view phrase);

// One vendor of the player's room: with no phrase, the only one there; otherwise an exact id or
// name, else the single one the matching rule accepts. No ambiguity flag: callers answer their
// own "not found".
Vendor* accessible_vendor(Game& game, std::string_view phrase = {});

// A barrier on one of the room's routes, with the route key it is listed under.
struct RoomBarrier {
    std::string route;
    Json* barrier = nullptr;
};

// The barriers on the room's routes (exits in order, then "up", then "down"), each once under its
// first route key.
std::vector<RoomBarrier> current_room_barriers(Game& game);

// Every phrase that names a barrier from the given route.
std::vector<std::string> barrier_terms(std::string_view route, const Barrier& barrier);

struct BarrierMatch {
    Json* barrier = nullptr;
    std::string route;
    bool ambiguous = false;
};

// One barrier of the room: a phrase that equals one of its terms or, with at least three
// characters, begins one.
BarrierMatch resolve_barrier(Game& game, std::string_view phrase);

}  // namespace korven::world
