/*
 * Turns a typed phrase into the one item name, container, vendor or barrier it means, or reports
 * that it fitted several. Each phrase lookup normalizes the phrase, tries an exact match first,
 * and only then counts candidates by a looser rule: phrase_matches_name for names, containers and
 * vendors, the terms of barrier_terms for barriers. One accepted candidate wins; two or more make
 * the result ambiguous, except for vendors, which simply answer nothing. numbered_matches gives
 * resolve_container_name and container_ambiguity_lines one shared numbering, so a number printed
 * in the WHICH question selects that container.
 */
#include "engine/world/name_resolution.h"

#include <algorithm>
#include <climits>

#include "engine/text/case.h"
#include "engine/text/utf8.h"
#include "engine/text/words.h"
#include "engine/world/combatants.h"

namespace korven::world {
namespace {

// A word of the phrase fits a word of the name when it is the word, or a beginning of it of at
// least three characters.
bool word_fits(std::string_view typed, std::string_view word) {
    // Example: TOR fits TORCH, but TO fits only the word TO, since a shorter beginning must equal
    // the whole word.
    return typed == word || (text::character_count(typed) >= 3 && word.starts_with(typed));
}

void sort_unique(std::vector<std::string>& names) {
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
}

// The common tail of every name lookup: an exact member wins, otherwise count the distinct
// members the matching rule accepts. `each_name` calls its argument once per pool member.
template <class EachName, class Contains>
NameMatch resolve_in_pool(std::string_view phrase, EachName each_name, Contains contains) {
    if (text::trim(phrase).empty()) return {};
    std::string wanted = text::normalize_phrase(phrase);
    // The exact test runs first so an exact name wins even when the looser rule also accepts other
    // members: with SWORD and LONG_SWORD in the pool, SWORD answers SWORD, not ambiguity.
    if (contains(wanted)) return {std::move(wanted), false};
    std::vector<std::string> matches;
    each_name([&](const std::string& name) {
        if (phrase_matches_name(wanted, name)) matches.push_back(name);
    });
    sort_unique(matches);
    if (matches.size() == 1) return {std::move(matches.front()), false};
    // No match answers nothing and not ambiguous; two or more answer nothing and ambiguous.
    return {std::nullopt, matches.size() > 1};
}

// Only these ten words are read as ordinals; SIXTH or SIX stays part of the name.
constexpr struct {
    std::string_view word;
    int number;
} kOrdinalWords[] = {
    {"FIRST", 1}, {"SECOND", 2}, {"THIRD", 3}, {"FOURTH", 4}, {"FIFTH", 5},
    {"ONE", 1},   {"TWO", 2},    {"THREE", 3}, {"FOUR", 4},   {"FIVE", 5},
};

std::optional<int> ordinal_word(std::string_view word) {
    for (const auto& entry : kOrdinalWords)
        if (entry.word == word) return entry.number;
    return std::nullopt;
}

// A number typed as digits; one too large for any room names no container.
int digits_value(std::string_view digits) {
    // Accumulates in long long and stops at INT_MAX, so a long run of digits cannot overflow;
    // INT_MAX exceeds any match count and so selects nothing.
    long long value = 0;
    for (char c : digits) {
        value = value * 10 + (c - '0');
        if (value > INT_MAX) return INT_MAX;
    }
    return static_cast<int>(value);
}

std::string join_words(const std::vector<std::string_view>& words, size_t from, size_t to) {
    std::string out;
    for (size_t i = from; i < to; ++i) {
        if (!out.empty()) out += ' ';
        out += words[i];
    }
    return out;
}

bool holds_player(const Container& container, const Player& player) {
    return container.floor_id == player.floor_id && container.room_id == player.room_id;
}

// The room's containers whose name the base phrase fits, with their positions counted from 1.
struct NumberedContainer {
    int position;
    Container* container;
};
std::vector<NumberedContainer> numbered_matches(Game& game, std::string_view base) {
    std::vector<NumberedContainer> out;
    // Positions count only containers the base fits, from 1, broken ones included, in the order
    // room_container_instances answers.
    int position = 0;
    for (Container* container : room_container_instances(game))
        if (phrase_matches_name(base, container->name)) out.push_back({++position, container});
    return out;
}

}  // namespace

bool phrase_matches_name(std::string_view phrase, std::string_view name) {
    // Example: LON SWO fits LONG_SWORD, read as LONG SWORD, since each word begins its counterpart
    // with three characters; LO SWORD does not, LO being too short to be a beginning.
    if (phrase == name) return true;
    std::string spoken;
    std::string_view spoken_name = name;
    if (name.find('_') != std::string_view::npos) {
        spoken.assign(name);
        std::replace(spoken.begin(), spoken.end(), '_', ' ');
        if (phrase == spoken) return true;
        spoken_name = spoken;
    }
    const std::vector<std::string_view> typed = text::split_words(phrase);
    const std::vector<std::string_view> words = text::split_words(spoken_name);
    if (typed.size() >= 2) {
        // A phrase of several words must have as many words as the name: IRON LONG never fits IRON
        // LONG SWORD.
        if (typed.size() != words.size()) return false;
        for (size_t i = 0; i < typed.size(); ++i)
            if (!word_fits(typed[i], words[i])) return false;
        return true;
    }
    if (typed.size() == 1)
        return std::any_of(words.begin(), words.end(),
                           [&](std::string_view word) { return word_fits(typed[0], word); });
    return false;
}

std::vector<std::string> equipped_item_names(const Game& game) {
    const Player& p = game.player;
    std::vector<std::string> names;
    // Each EquipmentPlace is a pointer to a Player member, applied with .*; sort_unique then lists
    // a two-handed item held in both hands once.
    for (EquipmentPlace place : EQUIPMENT_PLACES)
        if ((p.*place).has_value()) names.push_back(*(p.*place));
    sort_unique(names);
    return names;
}

std::vector<std::string> candidate_names(Game& game) {
    std::vector<std::string> names = equipped_item_names(game);
    World& world = game.world;
    const Container& bag = world.bag();
    // The bag's contents count only while it is open, yet the contents of room containers count
    // whether open or not.
    if (bag.is_open)
        for (const auto& [item, count] : bag.contents)
            names.push_back(item);
    Room& room = world.current_room(game.player);
    for (const auto& [item, count] : room.items)
        names.push_back(item);
    for (const std::string& id : room.containers) {
        names.push_back(id);
        if (const Container* container = world.containers.find(id))
            for (const auto& [item, count] : container->contents)
                names.push_back(item);
    }
    for (const std::string& id : room.vendors)
        names.push_back(id);
    for (const Combatant& enemy : living_enemies_in_room(game, room))
        names.push_back(enemy_display_name(game.tables(), enemy));
    // BAG is always a candidate, so the bag can be named even when closed or empty.
    names.emplace_back(kBag);
    sort_unique(names);
    return names;
}

NameMatch resolve_name(std::string_view phrase, std::span<const std::string> pool) {
    return resolve_in_pool(
        phrase,
        [&](auto visit) {
            for (const std::string& name : pool)
                visit(name);
        },
        [&](const std::string& wanted) {
            return std::find(pool.begin(), pool.end(), wanted) != pool.end();
        });
}

NameMatch resolve_name(std::string_view phrase, const ItemStacks& pool) {
    return resolve_in_pool(
        phrase,
        [&](auto visit) {
            for (const auto& [name, count] : pool)
                visit(name);
        },
        [&](const std::string& wanted) { return pool.contains(wanted); });
}

NameMatch resolve_name(Game& game, std::string_view phrase) {
    if (text::trim(phrase).empty()) return {};
    const std::vector<std::string> pool = candidate_names(game);
    return resolve_name(phrase, std::span<const std::string>(pool));
}

Container* accessible_container(Game& game, std::string_view container_id) {
    Container* container = game.world.containers.find(container_id);
    // Reachability is decided by container_is_accessible; an unknown id and an unreachable
    // container both answer nullptr.
    return container != nullptr && container_is_accessible(game.player, *container) ? container
                                                                                    : nullptr;
}

std::vector<Container*> room_container_instances(Game& game, std::optional<std::string_view> name) {
    std::vector<Container*> out;
    for (auto& [id, container] : game.world.containers) {
        // The bag is never counted as a room container, even if its floor and room equal the
        // player's.
        if (id == kBag || !holds_player(container, game.player)) continue;
        if (name && container.name != *name) continue;
        out.push_back(&container);
    }
    return out;
}

std::string container_display_name(Game& game, const Container& container) {
    const std::vector<Container*> namesakes = room_container_instances(game, container.name);
    // Example: with three CRATEs in the room the second answers CRATE 2; a lone CRATE stays CRATE.
    if (namesakes.size() <= 1) return container.name;
    for (size_t i = 0; i < namesakes.size(); ++i)
        if (namesakes[i] == &container) return container.name + " " + std::to_string(i + 1);
    // Reached when the container is not among the player's room containers; it keeps its plain
    // name.
    return container.name;
}

OrdinalPhrase split_container_ordinal(std::string_view phrase) {
    const std::string normalized = text::normalize_phrase(phrase);
    const std::vector<std::string_view> words = text::split_words(normalized);
    if (words.empty()) return {"", std::nullopt};
    // The leading word is tried first, then the trailing word, then trailing digits: FIRST CRATE
    // TWO splits into CRATE TWO and 1, and CRATE 2 into CRATE and 2.
    if (std::optional<int> number = ordinal_word(words.front()))
        return {join_words(words, 1, words.size()), number};
    if (std::optional<int> number = ordinal_word(words.back()))
        return {join_words(words, 0, words.size() - 1), number};
    if (text::is_all_digits(words.back()))
        return {join_words(words, 0, words.size() - 1), digits_value(words.back())};
    return {normalized, std::nullopt};
}

ContainerMatch resolve_container_name(Game& game, std::string_view phrase) {
    if (text::trim(phrase).empty()) return {};
    const std::string wanted = text::normalize_phrase(phrase);
    // BAG always means the player's bag, before any room container is tried.
    if (wanted == kBag) return {&game.world.bag(), false};
    // A phrase equal to a reachable container's id wins before any name matching.
    if (Container* exact = accessible_container(game, wanted)) return {exact, false};

    const OrdinalPhrase split = split_container_ordinal(wanted);
    std::vector<NumberedContainer> matches = numbered_matches(game, split.base);
    // An ordinal picks by position with broken containers counted, so numbers stay put when one
    // breaks; a position past the matches answers nothing, not ambiguity.
    if (split.number) {
        const int at = *split.number;
        if (at >= 1 && at <= static_cast<int>(matches.size())) return {matches[at - 1].container};
        return {};
    }
    // Without an ordinal broken containers drop out, so one broken and one whole CRATE resolve to
    // the whole one.
    std::erase_if(matches, [](const NumberedContainer& m) { return m.container->is_broken; });
    if (matches.size() == 1) return {matches.front().container, false};
    return {nullptr, matches.size() > 1};
}

std::vector<std::string> container_ambiguity_lines(Game& game, std::string_view phrase) {
    const OrdinalPhrase split =
        split_container_ordinal(text::trim(phrase).empty() ? "CONTAINER" : phrase);
    std::vector<NumberedContainer> left = numbered_matches(game, split.base);
    // Broken candidates are dropped after numbering, so listed numbers may skip: with CRATE 1
    // broken the list shows 2 and 3, the positions an ordinal still selects.
    std::erase_if(left, [](const NumberedContainer& m) { return m.container->is_broken; });
    if (left.empty()) return {"BE MORE SPECIFIC."};
    std::vector<std::string> lines;
    lines.reserve(left.size() + 1);
    // The question uses the first candidate's name, though the phrase may have fitted containers
    // of different names.
    lines.push_back("WHICH " + left.front().container->name + "?");
    for (const NumberedContainer& m : left)
        lines.push_back(std::to_string(m.position) + ". " +
                        container_display_name(game, *m.container));
    return lines;
}

Vendor* accessible_vendor(Game& game, std::string_view phrase) {
    std::vector<Vendor*> present;
    for (const std::string& id : game.world.current_room(game.player).vendors) {
        Vendor* vendor = game.world.vendors.find(id);
        if (vendor != nullptr && vendor_is_accessible(game.player, *vendor))
            present.push_back(vendor);
    }
    // With no phrase, several vendors answer nullptr just as none do.
    if (text::trim(phrase).empty()) return present.size() == 1 ? present.front() : nullptr;

    const std::string wanted = text::normalize_phrase(phrase);
    // A vendor fits when its upper-cased id or name does; only a single fitting vendor is
    // returned, two or more answer nullptr.
    auto single = [&](auto fits) -> Vendor* {
        Vendor* found = nullptr;
        int count = 0;
        for (Vendor* vendor : present) {
            if (fits(text::upper(vendor->id)) || fits(text::upper(vendor->name))) {
                found = vendor;
                ++count;
            }
        }
        return count == 1 ? found : nullptr;
    };
    // The exact pass runs first so an exact id or name beats prefix fits of other vendors.
    if (Vendor* exact = single([&](const std::string& text) { return text == wanted; }))
        return exact;
    return single([&](const std::string& text) { return phrase_matches_name(wanted, text); });
}

std::vector<RoomBarrier> current_room_barriers(Game& game) {
    World& world = game.world;
    const Room& room = world.current_room(game.player);
    std::vector<RoomBarrier> out;
    auto take = [&](std::string_view route) {
        Json* barrier = barrier_for(world, room, route);
        if (barrier == nullptr) return;
        const std::string id = Barrier(*barrier).id();
        // A barrier seen before, by pointer or by id, stays under its first route only, so a
        // barrier on both an exit and up is listed once.
        for (const RoomBarrier& known : out)
            if (known.barrier == barrier || Barrier(*known.barrier).id() == id) return;
        out.push_back({std::string(route), barrier});
    };
    // Exits come first, in the order the exits object iterates, then up and down.
    for (const auto& [route, destination] : room.def->exits.items())
        take(route);
    take("up");
    take("down");
    return out;
}

std::vector<std::string> barrier_terms(std::string_view route_key, const Barrier& barrier) {
    const std::string kind = barrier.kind();
    const std::string route = text::upper(std::string(route_key));
    // Example: if kind() answers DOOR on route north, the terms are DOOR, its name, DOOR NORTH,
    // NORTH DOOR and NORTH.
    std::vector<std::string> terms = {kind, barrier.name(), kind + " " + route, route + " " + kind,
                                      route};
    // Overgrowth also answers to its two halves, alone and with the route.
    if (barrier.kind_type() == content::BarrierKind::Overgrowth)
        terms.insert(terms.end(), {"OVER", "GROWTH", "OVER " + route, "GROWTH " + route});
    for (const std::string& alias : barrier.aliases())
        terms.push_back(text::upper(alias));
    if (route_key == "up" || route_key == "down")
        terms.insert(terms.end(), {"STAIRS", "STAIRS " + route, kind + " AT STAIRS"});
    return terms;
}

BarrierMatch resolve_barrier(Game& game, std::string_view phrase) {
    if (text::trim(phrase).empty()) return {};
    const std::string wanted = text::normalize_phrase(phrase);
    // Prefix fits need a phrase of at least three characters and test each whole term, so NOR fits
    // NORTH DOOR.
    const bool long_enough = text::character_count(wanted) >= 3;
    BarrierMatch found;
    int count = 0;
    for (RoomBarrier& candidate : current_room_barriers(game)) {
        const std::vector<std::string> terms =
            barrier_terms(candidate.route, Barrier(*candidate.barrier));
        const bool fits = std::any_of(terms.begin(), terms.end(), [&](const std::string& term) {
            return term == wanted || (long_enough && term.starts_with(wanted));
        });
        if (!fits) continue;
        // Counts barriers, not terms; the last fitting barrier is kept but returned only when it
        // is the single one.
        ++count;
        found = {candidate.barrier, std::move(candidate.route), false};
    }
    if (count == 1) return found;
    return {nullptr, "", count > 1};
}

}  // namespace korven::world
