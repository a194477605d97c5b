/*
 * Makes the lines a soak run types, drawing every choice from the SeededRng passed in. The
 * constructor copies the parser's verb words, fixed phrases and directions and the content's item
 * and enemy ids once. Then next picks each line. Outside play it is mostly START, LOAD or garbage.
 * In play, half the time it is a line that purposeful_lines builds from the room, bag and hands,
 * and otherwise one from playing_line's weighted mix. In that mix, name fills the object words
 * from what is in view, from any id or from garbage.
 */
#include "tests/soak/line_maker.h"

#include <array>
#include <string_view>

#include "engine/content/json_fields.h"
#include "engine/parser/vocabulary.h"
#include "engine/world/barrier_view.h"
#include "engine/world/combatants.h"
#include "engine/world/room_state.h"

namespace korven::soak {

namespace {

using world::Game;

// Joining words set between two names in verb, name, word, name lines.
constexpr std::array<std::string_view, 10> LINKING_WORDS = {"FROM", "IN", "INTO", "WITH",  "TO",
                                                            "ON",   "AT", "FOR",  "USING", "THE"};
// Ways of naming a hand, typed after a verb and a name.
constexpr std::array<std::string_view, 12> HAND_WORDS = {
    "LEFT",         "RIGHT",         "L",          "R",
    "LEFT HAND",    "RIGHT HAND",    "L-HAND",     "R-HAND",
    "IN LEFT HAND", "IN RIGHT HAND", "BOTH HANDS", "HAND"};
constexpr std::array<std::string_view, 5> ELEMENTS = {"FIRE", "WATER", "LIGHT", "LIGHTNING",
                                                      "EARTH"};
// What a careless or hostile player types: empty and blank lines, numbers out of any range,
// accents and other scripts, broken UTF-8, control characters, and words of no meaning.
const std::array<std::string, 22> GARBAGE = {
    "",
    "   ",
    "\t",
    "XYZZY",
    "0",
    "-1",
    "99999999999999999999",
    "2147483648",
    "ÄÖÜ ß straße",
    "ǅ ǆ ﬃ",
    "\xff\xfe\xfd",
    "\xc3",
    "\xe2\x82",
    "\x1b[31mRED",
    std::string("NUL\0BYTE", 8),
    "  LOOK   AT   THE   ",
    "IT",
    "ALL",
    "EVERYTHING",
    "🗡️ SWORD",
    "\"QUOTED\"",
    "a;b|c&&d",
};

// Draws a uniform index below the list's size. Callers pass lists that are never empty:
// names_in_view always adds BAG, and purposeful_lines always adds a bag line.
template <class List>
const auto& pick(const List& list, testing::SeededRng& draw) {
    return list[draw.below(list.size())];
}

// True with chance 1 in n: one_in(draw, 8) is true for one of the eight values 0..7.
bool one_in(testing::SeededRng& draw, std::uint64_t n) {
    return draw.below(n) == 0;
}

// Adds only the string entries of a JSON array; a missing member or a non-array adds nothing.
void add_texts(std::vector<std::string>& names, const Json* list) {
    if (list == nullptr || !list->is_array()) return;
    for (const Json& entry : *list)
        if (entry.is_string()) names.push_back(entry.get<std::string>());
}

}  // namespace

// The word lists are gathered once, in table order, so each line only picks from them.
LineMaker::LineMaker(const Game& game) {
    for (const parser::Keyword& keyword : parser::VERB_ALIASES)
        verb_words_.emplace_back(keyword.word);
    for (const parser::FixedPhrase& phrase : parser::FIXED_PHRASES)
        fixed_phrases_.emplace_back(phrase.phrase);
    for (const parser::Keyword& keyword : parser::DIRECTIONS)
        directions_.emplace_back(keyword.word);
    for (const auto& [id, definition] : game.tables().ITEM_DEFS.items())
        item_ids_.push_back(id);
    for (const auto& [id, definition] : game.tables().ENEMY_DEFS.items())
        enemy_ids_.push_back(id);
}

// Collects what the player could name from where they stand. That covers floor items, containers,
// vendors and their wares, and enemies. It also covers every combatant label, living or dead,
// barrier routes with their names, kinds and aliases, and passage names and aliases. Last come the
// bag contents and equipped items. Repeats are kept, so a name listed twice is drawn twice as
// often.
std::vector<std::string> LineMaker::names_in_view(const Game& game) const {
    std::vector<std::string> names;
    const world::Room& room = game.world.current_room(game.player);
    for (const auto& [id, quantity] : room.items)
        names.push_back(id);
    for (const std::string& id : room.containers)
        if (const world::Container* container = game.world.containers.find(id))
            names.push_back(container->name);
    for (const std::string& id : room.vendors)
        if (const world::Vendor* vendor = game.world.vendors.find(id)) {
            names.push_back(vendor->name);
            for (const auto& [ware, entry] : vendor->inventory.items())
                names.push_back(ware);
        }
    for (const std::string& id : room.enemies)
        names.push_back(id);
    if (const Json* fighters = content::find_member(room.state, world::kCombatantsKey);
        fighters != nullptr && fighters->is_array()) {
        for (const Json& fighter : *fighters)
            if (auto label = content::optional_text(fighter, "label")) names.push_back(*label);
    }
    for (const auto& [route, reference] : room.def->barriers.items()) {
        names.push_back(route);
        if (const Json* barrier = world::barrier_for(game.world, room, route)) {
            for (std::string_view key : {"name", "kind"})
                if (auto text = content::optional_text(*barrier, key)) names.push_back(*text);
            add_texts(names, content::find_member(*barrier, "aliases"));
        }
    }
    for (const auto& [route, passage] : room.def->passages.items()) {
        if (auto text = content::optional_text(passage, "name")) names.push_back(*text);
        add_texts(names, content::find_member(passage, "aliases"));
    }
    for (const auto& [id, quantity] : game.world.bag().contents)
        names.push_back(id);
    // Each place is a member pointer to an optional slot; an empty slot adds nothing.
    for (world::EquipmentPlace place : world::EQUIPMENT_PLACES)
        if (game.player.*place) names.push_back(*(game.player.*place));
    names.emplace_back("BAG");
    return names;
}

// Draws the source of the name out of 100: 70 a name in view, 15 any item id, 5 any enemy id, 10
// garbage.
std::string LineMaker::name(const Game& game, testing::SeededRng& draw) {
    std::string chosen;
    const std::uint64_t kind = draw.below(100);
    if (kind < 70) {
        std::vector<std::string> names = names_in_view(game);
        chosen = pick(names, draw);
    } else if (kind < 85) {
        chosen = pick(item_ids_, draw);
    } else if (kind < 90) {
        chosen = pick(enemy_ids_, draw);
    } else {
        chosen = pick(GARBAGE, draw);
    }
    // Players shorten, number and lower-case what they name.
    if (chosen.size() > 3 && one_in(draw, 8)) chosen.resize(3 + draw.below(chosen.size() - 3));
    // One time in 12 a number from 0 to 3 follows, as in TORCH 2.
    if (one_in(draw, 12)) chosen += " " + std::to_string(draw.below(4));
    // One time in 20 the ASCII capitals are lowered; every other byte stays as it was.
    if (one_in(draw, 20))
        for (char& c : chosen)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return chosen;
}

// Picks one of 1000 slots by weight: 0-149 a way out, 150-179 ASCEND or DESCEND, 180-199 OPEN BAG,
// 200-519 a verb and a name, and so on down to QUIT. Only slot 999 gives QUIT, one line in a
// thousand.
std::string LineMaker::playing_line(const Game& game, testing::SeededRng& draw) {
    const std::uint64_t kind = draw.below(1000);
    const world::Room& room = game.world.current_room(game.player);
    if (kind < 150) {
        // A real exit, so the walk gets somewhere.
        if (!room.def->exits.empty() && !one_in(draw, 4)) {
            auto it = room.def->exits.begin();
            // Exits are walked as keyed entries, so the random index is reached by stepping the
            // iterator.
            std::advance(it, static_cast<std::ptrdiff_t>(draw.below(room.def->exits.size())));
            return (one_in(draw, 2) ? "GO " : "") + it.key();
        }
        return pick(directions_, draw);
    }
    if (kind < 180) return one_in(draw, 2) ? "ASCEND" : "DESCEND";
    if (kind < 200) return "OPEN BAG";
    if (kind < 520) return pick(verb_words_, draw) + " " + name(game, draw);
    if (kind < 600) return pick(verb_words_, draw);
    if (kind < 700) {
        return pick(verb_words_, draw) + " " + name(game, draw) + " " +
               std::string(pick(LINKING_WORDS, draw)) + " " + name(game, draw);
    }
    if (kind < 750) {
        return pick(verb_words_, draw) + " " + name(game, draw) + " " +
               std::string(pick(HAND_WORDS, draw));
    }
    if (kind < 790) {
        const std::string_view element = pick(ELEMENTS, draw);
        return one_in(draw, 2) ? "ENCHANT " + name(game, draw) + " WITH " + std::string(element)
                               : std::string(element) + " ENCHANT " + name(game, draw);
    }
    if (kind < 850) {
        std::string phrase = pick(fixed_phrases_, draw);
        // Starting over and loading undo play: keep them rare so play goes deep.
        if ((phrase.starts_with("START") || phrase == "NEW GAME") && !one_in(draw, 20))
            return "LOOK";
        // A loading phrase is kept one time in five, and INVENTORY is typed the rest of the time.
        if ((phrase.starts_with("LOAD") || phrase == "CONTINUE" || phrase == "RESUME") &&
            !one_in(draw, 5))
            return "INVENTORY";
        return phrase;
    }
    if (kind < 880) return std::to_string(draw.below(5));
    if (kind < 920) return pick(GARBAGE, draw);
    if (kind < 950) return one_in(draw, 2) ? "YES" : "NO";
    if (kind < 970) return "ATTACK " + name(game, draw);
    if (kind < 990) return "TAKE " + name(game, draw);
    if (kind < 999) return "EQUIP " + name(game, draw);
    return "QUIT";
}

// Lines that fit the current state: fights, the bag, containers, barriers, equipment, vendors,
// exits and the finale choice. Repeats weight the draw: each living enemy adds two plain attacks,
// and each exit is added three times.
std::vector<std::string> LineMaker::purposeful_lines(const Game& game) const {
    std::vector<std::string> lines;
    const world::Room& room = game.world.current_room(game.player);
    const world::Container& bag = game.world.bag();
    const world::Player& player = game.player;
    auto add = [&lines](std::string line) { lines.push_back(std::move(line)); };

    // Only combatants with more than 0 hp and a label count here, unlike names_in_view, which
    // lists every label.
    std::vector<std::string> enemies;
    if (const Json* fighters = content::find_member(room.state, world::kCombatantsKey);
        fighters != nullptr && fighters->is_array()) {
        for (const Json& fighter : *fighters)
            if (content::int_member(fighter, "hp") > 0)
                if (auto label = content::optional_text(fighter, "label"))
                    enemies.push_back(*label);
    }
    for (const std::string& enemy : enemies) {
        add("ATTACK " + enemy);
        add("ATTACK " + enemy);
        add("ATTACK " + enemy + " RIGHT");
        for (const auto& [id, quantity] : bag.contents)
            add("THROW " + id + " AT " + enemy);
    }
    // Defensive moves and healing items are offered only while a living enemy is in the room.
    if (!enemies.empty()) {
        for (const char* line : {"BLOCK", "DODGE", "PARRY", "ADVANCE", "RETREAT", "USE HERB",
                                 "USE POTION", "USE BANDAGE", "USE ANTIDOTE", "USE RETREAT ROPE"})
            add(line);
    }

    // Always added, so the returned list is never empty.
    add(bag.is_open ? "CLOSE BAG" : "OPEN BAG");
    for (const auto& [id, quantity] : room.items)
        add("TAKE " + id);
    for (const std::string& id : room.containers) {
        const world::Container* container = game.world.containers.find(id);
        if (container == nullptr) continue;
        add("OPEN " + container->name);
        add("BREAK " + container->name);
        add("LOOK IN " + container->name);
        for (const auto& [item, quantity] : container->contents)
            add("TAKE " + item + " FROM " + container->name);
        for (const auto& [item, quantity] : bag.contents) {
            // An item counts as a key when KEY occurs anywhere in its id.
            if (item.find("KEY") != std::string::npos)
                add("UNLOCK " + container->name + " WITH " + item);
            add("PUT " + item + " IN " + container->name);
        }
    }
    for (const auto& [route, reference] : room.def->barriers.items()) {
        const Json* barrier = world::barrier_for(game.world, room, route);
        if (barrier == nullptr) continue;
        // The barrier's name, else its kind, else the route.
        std::string barrier_name =
            content::optional_text(*barrier, "name")
                .value_or(content::optional_text(*barrier, "kind").value_or(route));
        add("LOOK AT " + barrier_name);
        add("OPEN " + barrier_name);
        add("BURN " + barrier_name);
        add("BREAK " + barrier_name);
        for (const auto& [item, quantity] : bag.contents)
            if (item.find("KEY") != std::string::npos)
                add("UNLOCK " + barrier_name + " WITH " + item);
    }
    for (const auto& [item, quantity] : bag.contents) {
        add("EQUIP " + item);
        if (item == "OIL") add("OIL TORCH");
        // Sharpens what the left hand holds, or DAGGER when the left hand is empty.
        if (item.starts_with("WHETSTONE")) add("SHARPEN " + player.eq_l.value_or("DAGGER"));
        if (item.starts_with("HERB") || item == "POTION") add("USE " + item);
    }
    // Offered only when a hand holds TORCH; lit gives EXTINGUISH, unlit gives LIGHT.
    if (player.eq_l == "TORCH" || player.eq_r == "TORCH")
        add(player.torch_lit ? "EXTINGUISH TORCH" : "LIGHT TORCH");
    for (const std::string& id : room.vendors) {
        const world::Vendor* vendor = game.world.vendors.find(id);
        if (vendor == nullptr) continue;
        add("TALK TO " + vendor->name);
        for (const auto& [ware, entry] : vendor->inventory.items())
            add("BUY " + ware);
        for (const auto& [item, quantity] : bag.contents)
            add("GIVE " + item + " TO " + vendor->name);
    }
    if (room.def->is_altar) add("SAVE");
    for (auto it = room.def->exits.begin(); it != room.def->exits.end(); ++it)
        for (int times = 0; times < 3; ++times)
            add("GO " + it.key());
    if (room.def->stair_up) add("ASCEND");
    if (room.def->stair_down) add("DESCEND");
    // A pending finale choice is answered with YES or NO.
    if (room.state.contains(std::string(world::room_key::finale_pending_choice))) {
        add("YES");
        add("NO");
    }
    return lines;
}

// Outside play, draws below 10: 0-3 START, 4-6 LOAD or CONTINUE, 7 garbage. For 8 and 9 the
// purposeful branch needs play, so they reach playing_line. One such line in five is therefore a
// playing line typed at the wrong time.
std::string LineMaker::next(const Game& game, testing::SeededRng& draw) {
    if (game.session_state != world::SessionState::Playing) {
        const std::uint64_t kind = draw.below(10);
        if (kind < 4) return "START";
        if (kind < 7) return one_in(draw, 2) ? "LOAD" : "CONTINUE";
        if (kind < 8) return pick(GARBAGE, draw);
    }
    if (game.session_state == world::SessionState::Playing && one_in(draw, 2)) {
        std::vector<std::string> lines = purposeful_lines(game);
        if (!lines.empty()) return pick(lines, draw);
    }
    return playing_line(game, draw);
}

}  // namespace korven::soak
