/*
 * Surveys which game rules the loaded content actually exercises. A Game is built from the tables,
 * and gather records every place that holds each item or enemy id: rooms, room drops and finales,
 * containers, vendors, the starting bag and equipment, and loot carried by placed enemies. Survey
 * then adds one Mechanic per rule, in fixed groups (barriers, containers, enemies, items, trade
 * and travel, finale), each listing the places or ids that use it. coverage_lines prints a group
 * header whenever the group changes, so it relies on run keeping each group's mechanics together.
 */
#include "engine/analysis/coverage.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/combat/enemy_behaviour.h"
#include "engine/combat/enemy_status.h"
#include "engine/combat/player_status.h"
#include "engine/content/content_validation.h"
#include "engine/content/json_fields.h"
#include "engine/content/kind_names.h"
#include "engine/content/settings.h"
#include "engine/parser/vocabulary.h"
#include "engine/text/case.h"
#include "engine/world/barrier_view.h"
#include "engine/world/game.h"

namespace korven::analysis {

namespace {

using content::EnemyDef;
using content::ItemDef;
using world::Container;
using world::Room;

// Items the rules know by id, besides the whetstones of each element (named from the elements).
constexpr std::string_view kNamedItems[] = {"TORCH",      "OIL",         "GOLD COIN", "WHETSTONE",
                                            "DISARM PIN", "ESCAPE ROPE", "POTION"};

// The "floor/room" label used as the place string throughout the survey; it reads room.def, so
// every room must carry its definition.
std::string where(const Room& room) {
    return room.def->floor_id + "/" + room.def->id;
}

// What the world places: item and enemy ids, each with the places that hold it.
struct Placed {
    // Keyed by id in a std::map, so the report lists ids in sorted order rather than in the order
    // they were found.
    std::map<std::string, std::vector<std::string>> items;
    std::map<std::string, std::vector<std::string>> enemies;
    void item(const std::string& id, const std::string& place) { add(items, id, place); }
    void enemy(const std::string& id, const std::string& place) { add(enemies, id, place); }

  private:
    // operator[] creates the entry on first sight. A place is kept only once per id, in first-seen
    // order: two stacks of the same item in one room still give a single "floor/room".
    static void add(std::map<std::string, std::vector<std::string>>& map, const std::string& id,
                    const std::string& place) {
        auto& places = map[id];
        if (std::find(places.begin(), places.end(), place) == places.end()) places.push_back(place);
    }
};

// Walks every room for loose items, enemies, the item objects of enemy drops, finale bosses and
// the finale's offered item. It then walks containers, vendor stock and exchange rewards, the
// starting bag and equipment, and finally the loot of the enemies found.
Placed gather(const world::Game& game) {
    Placed placed;
    const content::ContentTables& tables = game.tables();
    for (const auto& [floor_id, floor] : game.world.floors)
        for (const auto& [room_id, room] : floor.rooms) {
            for (const auto& [id, quantity] : room.items)
                placed.item(id, where(room));
            for (const std::string& id : room.enemies)
                placed.enemy(id, where(room));
            for (const Json& drop : room.def->enemy_drops)
                if (const Json* items = content::find_member(drop, "items");
                    items && items->is_object())
                    for (const auto& [id, quantity] : items->items())
                        placed.item(id, where(room));
            // Any of the four finale boss keys may be set; absent or empty ones are skipped. The
            // boss is placed in the finale room.
            for (const char* key : {"initial_boss", "boss", "phase_two_boss", "final_boss"})
                if (const auto boss = content::optional_text(room.def->finale, key);
                    boss && !boss->empty())
                    placed.enemy(*boss, where(room));
            if (const auto offered = content::optional_text(room.def->finale, "offer_item");
                offered && !offered->empty())
                placed.item(*offered, where(room));
        }
    // A container's place is its own id, not a room. The bag is skipped here; its starting
    // contents come from STARTING_BAG_CONTENTS below.
    for (const auto& [id, container] : game.world.containers) {
        if (id == world::kBag) continue;
        for (const auto& [item, quantity] : container.contents)
            placed.item(item, id);
        for (const std::string& enemy : container.released_enemies)
            placed.enemy(enemy, id);
    }
    for (const auto& [id, vendor] : game.world.vendors) {
        for (const auto& [item, entry] : vendor.inventory.items())
            placed.item(item, id);
        for (const Json& exchange : vendor.exchanges)
            if (const Json* receive = content::find_member(exchange, "receive");
                receive && receive->is_object())
                for (const auto& [item, quantity] : receive->items())
                    placed.item(item, id);
    }
    for (const auto& [id, quantity] : tables.STARTING_BAG_CONTENTS.items())
        placed.item(id, "starting bag");
    // Each equipment slot is a member pointer into the player; only slots holding an item count.
    for (world::EquipmentPlace place : world::EQUIPMENT_PLACES)
        if (const auto& held = game.player.*place) placed.item(*held, "starting equipment");
    // Loot comes with the enemy: placed wherever it is.
    const auto enemies = placed.enemies;
    for (const auto& [enemy, places] : enemies)
        for (const content::EnemyCarriedItem& carried :
             tables.enemy_or_fallback(enemy).carried_items)
            placed.item(carried.item, enemy);
    return placed;
}

// Owns a Game and its placements for the length of one survey, and appends Mechanics as each group
// is checked. placed_ is initialised from game_, which works because game_ is declared before
// placed_ below; reordering those members would read an unbuilt game.
class Survey {
  public:
    explicit Survey(const content::ContentTables& tables)
        : tables_(tables), game_(make_game(tables)), placed_(gather(game_)) {}

    // The call order fixes the order of groups in the report. mechanics_ is moved out, so a Survey
    // is meant to run once.
    std::vector<Mechanic> run() {
        barriers();
        containers();
        enemies();
        items();
        trade_and_travel();
        finale();
        return std::move(mechanics_);
    }

  private:
    // Aliasing constructor with an empty owner: the Game gets a pointer to the tables without
    // sharing ownership, so the tables must outlive game_.
    static std::shared_ptr<const content::ContentTables> borrowed(
        const content::ContentTables& tables) {
        return {std::shared_ptr<const content::ContentTables>{}, &tables};
    }
    static world::Game make_game(const content::ContentTables& tables) {
        return world::Game(borrowed(tables));
    }

    // Appends a mechanic with no uses yet and hands back its uses list for the caller to fill.
    std::vector<std::string>& add(const std::string& group, std::string name) {
        mechanics_.push_back({group, std::move(name), {}});
        return mechanics_.back().uses;
    }

    // A room qualifies when the test passes on it; its "floor/room" label is recorded.
    template <class Test>
    void each_room(std::vector<std::string>& uses, Test&& test) {
        for (const auto& [floor_id, floor] : game_.world.floors)
            for (const auto& [room_id, room] : floor.rooms)
                if (test(room)) uses.push_back(where(room));
    }

    // The bag is excluded, matching gather; the container id is recorded.
    template <class Test>
    void each_container(std::vector<std::string>& uses, Test&& test) {
        for (const auto& [id, container] : game_.world.containers)
            if (id != world::kBag && test(container)) uses.push_back(id);
    }

    // Only enemies placed somewhere are tested, so a defined but unplaced enemy never shows as a
    // use. A placed id without a definition is tested against the fallback definition.
    template <class Test>
    void each_enemy(std::vector<std::string>& uses, Test&& test) {
        for (const auto& [id, places] : placed_.enemies)
            if (test(tables_.enemy_or_fallback(id))) uses.push_back(id);
    }

    // Placed ids with no item definition are skipped rather than tested.
    template <class Test>
    void each_item(std::vector<std::string>& uses, Test&& test) {
        for (const auto& [id, places] : placed_.items)
            if (const ItemDef* item = tables_.item(id); item && test(*item)) uses.push_back(id);
    }

    // Every barrier once, at the first route that names it: "floor/room route (id)".
    template <class Test>
    void each_barrier(std::vector<std::string>& uses, Test&& test) {
        // Keyed by barrier id, so a barrier reachable from two routes is reported once, at
        // whichever route the map order reaches first.
        std::set<std::string, std::less<>> seen;
        for (const auto& [floor_id, floor] : game_.world.floors)
            for (const auto& [room_id, room] : floor.rooms)
                for (const auto& [route, reference] : room.def->barriers.items()) {
                    // A route listed in the room's barriers but without a record is skipped.
                    const Json* record = world::barrier_for(game_.world, room, route);
                    if (record == nullptr) continue;
                    const world::Barrier barrier(const_cast<Json&>(*record));
                    if (!seen.insert(barrier.id()).second) continue;
                    if (test(barrier))
                        uses.push_back(where(room) + " " + route + " (" + barrier.id() + ")");
                }
    }

    // Besides one entry per named barrier kind, these entries test properties that can overlap:
    // one barrier may be breakable, burnable and locked at once.
    void barriers() {
        const std::string group = "BARRIERS AND LOCKS";
        for (const auto& [name, kind] : content::BARRIER_KIND_NAMES)
            each_barrier(add(group, "barrier kind " + std::string(name)),
                         [kind = kind](const world::Barrier& b) { return b.kind_type() == kind; });
        each_barrier(add(group, "barrier of a kind no rule names"), [](const world::Barrier& b) {
            return b.kind_type() == content::BarrierKind::Other;
        });
        each_barrier(add(group, "breakable barrier"),
                     [](const world::Barrier& b) { return b.breakable(); });
        each_barrier(add(group, "barrier that burns"),
                     [](const world::Barrier& b) { return b.burn_tool().has_value(); });
        // A single key with no key list; a lock with both a key and a list does not count here.
        each_barrier(add(group, "single-key lock"),
                     [](const world::Barrier& b) { return b.key() && b.keys().empty(); });
        // Counts locks of either shape whose key is used up on opening.
        each_barrier(add(group, "used-up key lock"), [](const world::Barrier& b) {
            return (b.key() || !b.keys().empty()) && b.consume_key();
        });
        each_barrier(add(group, "multi-key lock"),
                     [](const world::Barrier& b) { return b.keys().size() > 1; });
        // Counts, per barrier id, how many routes in the whole world resolve to it. A door whose
        // record is named from both rooms it joins reaches 2 and is reported as shared.
        std::map<std::string, int> sides;
        for (const auto& [floor_id, floor] : game_.world.floors)
            for (const auto& [room_id, room] : floor.rooms)
                for (const auto& [route, reference] : room.def->barriers.items())
                    if (const Json* record = world::barrier_for(game_.world, room, route))
                        ++sides[world::Barrier(const_cast<Json&>(*record)).id()];
        each_barrier(add(group, "shared door (one barrier on two routes)"),
                     [&](const world::Barrier& b) { return sides[b.id()] > 1; });
        each_room(add(group, "locked exit without a barrier"),
                  [](const Room& r) { return !r.def->locked_exits.empty(); });
        // Locked going down yet with no key, so it must be opened some other way, from below.
        each_room(add(group, "gated stair (down, opened from below)"),
                  [](const Room& r) { return r.def->stair_down_locked && !r.def->stair_down_key; });
        each_room(add(group, "keyed stair"),
                  [](const Room& r) { return r.def->stair_up_key || r.def->stair_down_key; });
        each_room(add(group, "stair unlock (climbing opens another stair)"),
                  [](const Room& r) { return r.def->stair_up_unlocks.has_value(); });
    }

    void containers() {
        const std::string group = "CONTAINERS";
        for (std::string_view kind : content::CONTAINER_KINDS)
            each_container(add(group, "container kind " + std::string(kind)),
                           [&](const Container& c) { return c.kind == kind; });
        each_container(add(group, "locked chest"),
                       [](const Container& c) { return c.kind == "CHEST" && c.is_locked; });
        // The trap type is upper-cased before comparison, so "poison" matches POISON. A chest with
        // no type compares as empty and matches neither.
        for (std::string_view trap : {"POISON", "BLEED"})
            each_container(
                add(group, "trapped chest " + std::string(trap)), [&](const Container& c) {
                    return c.kind == "CHEST" &&
                           text::upper(content::optional_text(c.trap, "type").value_or("")) == trap;
                });
        // Crates are left out here; crates that release enemies get their own entry below.
        each_container(add(group, "container that releases enemies"), [](const Container& c) {
            return c.kind != "CRATE" && !c.released_enemies.empty();
        });
        each_container(add(group, "sacrificial altar"),
                       [](const Container& c) { return c.sacrifice_type.has_value(); });
        each_container(add(group, "crate with gold"),
                       [](const Container& c) { return c.kind == "CRATE" && c.gold_max > 0; });
        each_container(add(group, "crate with enemies"), [](const Container& c) {
            return c.kind == "CRATE" && !c.released_enemies.empty();
        });
        each_room(add(group, "altar room (saving)"), [](const Room& r) { return r.def->is_altar; });
    }

    void enemies() {
        const std::string group = "ENEMIES";
        // The fallback pattern: any enemy whose upper-cased action pattern is not among the
        // behaviour patterns, including an empty pattern, is listed as STANDARD.
        each_enemy(add(group, "pattern STANDARD (ordinary attacks)"), [&](const EnemyDef& e) {
            const auto patterns = combat::behaviour_patterns();
            return std::find(patterns.begin(), patterns.end(), text::upper(e.action_pattern())) ==
                   patterns.end();
        });
        // Each known pattern is then matched case-insensitively, so every placed enemy lands in
        // exactly one pattern entry.
        for (std::string_view pattern : combat::behaviour_patterns())
            each_enemy(add(group, "pattern " + std::string(pattern)), [&](const EnemyDef& e) {
                return text::upper(e.action_pattern()) == pattern;
            });
        for (std::string_view status : combat::player_status_names())
            each_enemy(add(group, "special " + std::string(status)),
                       [&](const EnemyDef& e) { return e.special && e.special->type == status; });
        each_enemy(add(group, "telegraphed heavy blow"),
                   [](const EnemyDef& e) { return e.heavy && !e.heavy->empty; });
        each_enemy(add(group, "telegraphed fire blow"),
                   [](const EnemyDef& e) { return e.fire && !e.fire->empty; });
        each_enemy(add(group, "guard"),
                   [](const EnemyDef& e) { return e.guard_reduction.has_value(); });
        each_enemy(add(group, "parry"),
                   [](const EnemyDef& e) { return e.parry && e.parry->chance > 0; });
        each_enemy(add(group, "disarm"),
                   [](const EnemyDef& e) { return e.disarm && e.disarm->chance > 0; });
        each_enemy(add(group, "pursuer (tracks the player)"),
                   [](const EnemyDef& e) { return e.tracks_player; });
        each_enemy(add(group, "resistance"),
                   [](const EnemyDef& e) { return e.resistance && !e.resistance->empty; });
        each_enemy(add(group, "healing stock"),
                   [](const EnemyDef& e) { return !e.recovery_items.empty(); });
        each_enemy(add(group, "whetstone stock"),
                   [](const EnemyDef& e) { return !e.whetstones.empty(); });
        each_enemy(add(group, "boss"), [](const EnemyDef& e) { return e.family == "BOSS"; });
        // Weakness is listed by walking the placed ids directly, because the combat check needs a
        // Combatant built from a bare record holding only the name. An enemy counts when either
        // that check passes or its own modifier for the element is negative. Resistance uses a
        // positive modifier.
        for (std::string_view element : content::ELEMENTS) {
            auto& weak = add(group, "weakness to " + std::string(element));
            for (const auto& [id, places] : placed_.enemies) {
                Json record = {{"name", id}};
                if (combat::enemy_is_weak_to_element(game_, world::Combatant(record), element) ||
                    tables_.enemy_or_fallback(id).element_modifier(element) < 0)
                    weak.push_back(id);
            }
            each_enemy(add(group, "resists " + std::string(element)),
                       [&](const EnemyDef& e) { return e.element_modifier(element) > 0; });
        }
    }

    void items() {
        const std::string group = "ITEMS";
        std::vector<std::string> named(std::begin(kNamedItems), std::end(kNamedItems));
        for (std::string_view element : content::ELEMENTS)
            named.push_back("WHETSTONE (" + std::string(element) + ")");
        // Unlike the other item entries, which list item ids, these copy the item's full place
        // list, so the report shows where each named item can be found.
        for (const std::string& id : named) {
            auto& uses = add(group, "item " + id);
            if (auto it = placed_.items.find(id); it != placed_.items.end()) uses = it->second;
        }
        // A weapon counts for a hand rule only if it also strikes.
        for (const auto& [type, rule] : content::HAND_RULE_NAMES)
            each_item(add(group, "weapon held " + std::string(type)),
                      [rule = rule](const ItemDef& i) { return i.hands == rule && i.strikes(); });
        each_item(add(group, "throwable weapon"), [](const ItemDef& i) { return i.throwable; });
        each_item(add(group, "sharpenable blade"), [](const ItemDef& i) { return i.sharpenable; });
        // MID reach is judged from the range family text: any family containing FLAIL or SPEAR.
        each_item(add(group, "weapon reaching MID"), [](const ItemDef& i) {
            const std::string family = i.range_family();
            return i.strikes() && (family.find("FLAIL") != std::string::npos ||
                                   family.find("SPEAR") != std::string::npos);
        });
        for (std::string_view element : content::ELEMENTS)
            each_item(add(group, "weapon of " + std::string(element)),
                      [&](const ItemDef& i) { return i.element == element; });
        // An item gives a status if any of its riders carries that status, or if its element
        // equals the effect name, or if it is that effect's element whetstone. For CONFUSE, the
        // plain WHETSTONE also counts.
        for (const auto& [effect, status] : combat::element_statuses())
            each_item(add(group, "hit giving " + std::string(status)),
                      [effect = effect, status = status](const ItemDef& i) {
                          return std::any_of(i.status_effects.begin(), i.status_effects.end(),
                                             [&](const content::StatusRider& r) {
                                                 return r.type == status;
                                             }) ||
                                 i.element == effect ||
                                 (i.is_whetstone() &&
                                  i.id == "WHETSTONE (" + std::string(effect) + ")") ||
                                 (effect == "CONFUSE" && i.is_whetstone() && i.id == "WHETSTONE");
                      });
        each_item(add(group, "instant kill"),
                  [](const ItemDef& i) { return !i.instant_kill_targets.empty(); });
        // Needs an effect with an hp value above zero; a zero or negative value is not healing.
        each_item(add(group, "healing item"),
                  [](const ItemDef& i) { return i.effect && i.effect->hp && *i.effect->hp > 0; });
        for (std::string_view status : combat::player_status_names())
            each_item(add(group, "cure " + std::string(status)),
                      [&](const ItemDef& i) { return i.effect && i.effect->cure == status; });
        each_item(add(group, "retreat in a fight"),
                  [](const ItemDef& i) { return i.effect && i.effect->combat_escape; });
    }

    // Vendors and exchanges are listed by vendor id. Routes, passage words and floor exits are
    // listed as "floor/room key".
    void trade_and_travel() {
        const std::string group = "TRADE AND TRAVEL";
        auto& vendors = add(group, "vendor");
        auto& exchanges = add(group, "exchange");
        for (const auto& [id, vendor] : game_.world.vendors) {
            if (!vendor.inventory.empty()) vendors.push_back(id);
            if (!vendor.exchanges.empty()) exchanges.push_back(id);
        }
        // The values of the parser's direction groups; any exit key outside this set counts as a
        // named route.
        std::set<std::string, std::less<>> directions;
        for (const auto& group_words : parser::DIRECTION_GROUPS)
            directions.insert(std::string(group_words.value));
        auto& routes = add(group, "named route");
        auto& words = add(group, "passage word");
        auto& floors = add(group, "exit to another floor");
        for (const auto& [floor_id, floor] : game_.world.floors)
            for (const auto& [room_id, room] : floor.rooms) {
                for (const auto& [key, destination] : room.def->exits.items()) {
                    if (!directions.contains(key)) routes.push_back(where(room) + " " + key);
                    // An array destination is read as an exit leading to another floor; one exit
                    // can count both as a named route and as a floor exit.
                    if (destination.is_array()) floors.push_back(where(room) + " " + key);
                }
                for (const auto& [key, passage] : room.def->passages.items())
                    words.push_back(where(room) + " " + key);
            }
        // Filled into a local first, so the same list can be copied into "dark room" and sliced
        // for the rooms past the torch's charge.
        std::vector<std::string> dark;
        each_room(dark, [](const Room& r) { return r.def->dark; });
        add(group, "dark room") = dark;
        const int charge =
            content::game_setting(tables_.SETTINGS, content::setting::torch_dark_room_uses);
        auto& beyond =
            add(group, "dark rooms beyond the torch's charge (" + std::to_string(charge) + ")");
        // The torch is assumed to light dark rooms in map order. With a charge of 3 and 5 dark
        // rooms, the last 2 in map order are listed; with 3 or fewer dark rooms, the entry stays
        // unused.
        if (static_cast<int>(dark.size()) > charge)
            beyond.assign(dark.begin() + charge, dark.end());
    }

    // Only rooms whose finale is a non-empty object count. Boss ids are listed as written, so the
    // same boss in two finales appears twice.
    void finale() {
        const std::string group = "FINALE";
        auto& rooms = add(group, "finale room");
        auto& initial = add(group, "initial boss");
        auto& two = add(group, "phase-two boss and the offer");
        auto& last = add(group, "final boss");
        for (const auto& [floor_id, floor] : game_.world.floors)
            for (const auto& [room_id, room] : floor.rooms) {
                if (!room.def->finale.is_object() || room.def->finale.empty()) continue;
                rooms.push_back(where(room));
                auto boss = content::optional_text(room.def->finale, "initial_boss");
                // "boss" is consulted only when initial_boss yields no text at all; an
                // initial_boss given as an empty string blocks the fallback and adds nothing.
                if (!boss) boss = content::optional_text(room.def->finale, "boss");
                if (boss && !boss->empty()) initial.push_back(*boss);
                if (auto id = content::optional_text(room.def->finale, "phase_two_boss");
                    id && !id->empty())
                    two.push_back(*id);
                if (auto id = content::optional_text(room.def->finale, "final_boss");
                    id && !id->empty())
                    last.push_back(*id);
            }
    }

    const content::ContentTables& tables_;
    world::Game game_;
    Placed placed_;
    std::vector<Mechanic> mechanics_;
};

}  // namespace

// Each call builds a fresh Game from the tables, so repeated calls survey the same starting world.
std::vector<Mechanic> coverage(const content::ContentTables& tables) {
    return Survey(tables).run();
}

// Every name is padded to the longest name plus two spaces, so uses line up in one column. With a
// longest name of 20 characters, a 10-character name gets 12 spaces. An entry with no uses reads
// "unused".
std::vector<std::string> coverage_lines(const std::vector<Mechanic>& mechanics) {
    // Long lists are cut: the first few places say enough to find it.
    constexpr std::size_t kShown = 6;
    std::size_t width = 0;
    for (const Mechanic& mechanic : mechanics)
        width = std::max(width, mechanic.name.size());
    std::vector<std::string> lines;
    std::string group;
    std::size_t unused = 0;
    for (const Mechanic& mechanic : mechanics) {
        // A header is printed each time the group differs from the previous mechanic's, so a group
        // split across the list would be printed twice.
        if (mechanic.group != group) {
            group = mechanic.group;
            lines.push_back(group);
        }
        std::string line =
            "  " + mechanic.name + std::string(width - mechanic.name.size() + 2, ' ');
        if (mechanic.uses.empty()) {
            ++unused;
            line += "unused";
        }
        for (std::size_t index = 0; index < mechanic.uses.size() && index < kShown; ++index)
            line += (index == 0 ? "" : ", ") + mechanic.uses[index];
        // With 9 uses, the first 6 are shown, followed by " (+3 more)".
        if (mechanic.uses.size() > kShown)
            line += " (+" + std::to_string(mechanic.uses.size() - kShown) + " more)";
        lines.push_back(std::move(line));
    }
    // The closing tally counts every mechanic, so a mechanic with at least one use is counted as
    // used however many places it has.
    lines.push_back(std::to_string(mechanics.size() - unused) + " of " +
                    std::to_string(mechanics.size()) + " mechanics used, " +
                    std::to_string(unused) + " unused");
    return lines;
}

}  // namespace korven::analysis
