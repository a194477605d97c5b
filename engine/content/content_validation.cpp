/*
 * Checks loaded content section by section and stops at the first broken rule by throwing
 * ContentValidationError with a dotted label such as "weapons.SWORD.type". A Validator holds the
 * content and two sets gathered before the rules run: every item id across the five item sections,
 * and every (floor, room) pair. References to items and rooms are then checked by set lookup,
 * whatever file or order they appear in. run fixes the order of checks: all sections must exist
 * first, rooms are collected before any rule consults them, and the checks that enemies and
 * weapons are not empty come last.
 */
#include "engine/content/content_validation.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/content/barrier_kind.h"
#include "engine/content/content_loader.h"
#include "engine/content/errors.h"
#include "engine/content/json_fields.h"
#include "engine/content/settings.h"
#include "engine/text/case.h"
#include "engine/text/words.h"

namespace korven::content {
namespace {

using IdSet = std::set<std::string, std::less<>>;
using RoomSet = std::set<std::pair<std::string, std::string>>;

// The element names accepted wherever an element is written. They are compared after upper-casing,
// so "fire" and "Fire" both match FIRE.
constexpr std::string_view kElements[] = {"FIRE", "WATER", "LIGHTNING", "EARTH"};

// Every rule failure goes through here, so the first failing check ends validation and later rules
// never run.
[[noreturn]] void fail(const std::string& message) {
    throw ContentValidationError(message);
}

// Exact, case-sensitive membership in a fixed list; callers upper- or lower-case the value first
// where letter case should not matter.
template <size_t N>
bool one_of(std::string_view value, const std::string_view (&choices)[N]) {
    return std::find(std::begin(choices), std::end(choices), value) != std::end(choices);
}

// Values compared upper-cased are first turned into text.
std::string upper_text(const Json& value) {
    return text::upper(plain_text(value));
}

bool known(const IdSet& ids, const Json& value) {
    // A non-string value is never known, so a number or object where an id belongs fails the
    // reference check with a message rather than being read as text.
    return value.is_string() && ids.count(value.get_ref<const std::string&>()) > 0;
}

bool is_room(const RoomSet& rooms, const Json& floor, const Json& room) {
    // Both parts must be strings. A pair such as (1, "hall") is never a room, even if a floor with
    // that name exists.
    return floor.is_string() && room.is_string() &&
           rooms.count({floor.get_ref<const std::string&>(), room.get_ref<const std::string&>()}) >
               0;
}

// A room pair the validator builds itself: "('floor', 'room')".
std::string pair_text(const Json& floor, const Json& room) {
    // Strings are single-quoted; any other value is shown as message_value renders it.
    auto part = [](const Json& v) {
        return v.is_string() ? "'" + v.get_ref<const std::string&>() + "'" : message_value(v);
    };
    return "(" + part(floor) + ", " + part(room) + ")";
}

std::string indexed(const std::string& label, size_t index) {
    // Labels a list element: indexed("enemies.RAT.whetstones", 2) gives
    // "enemies.RAT.whetstones[2]".
    return label + "[" + std::to_string(index) + "]";
}

// An integer already known to be >= 0, as the number it is: values beyond the signed range
// arrive unsigned, and read as signed they would turn negative.
unsigned long long non_negative(const Json& integer) {
    return integer.get<unsigned long long>();
}

void require_percent(const Json& value, const std::string& label) {
    // The integer and minimum check comes first, so non_negative only ever sees a value >= 0. Here
    // 100 passes and 101 fails.
    require_int(value, label, 0);
    if (non_negative(value) > 100) fail(label + " MUST BE <= 100");
}

void require_list(const Json& value, const std::string& label) {
    if (!value.is_array()) fail(label + " MUST BE A LIST");
}

void require_text(const Json& value, const std::string& label) {
    if (!value.is_string()) fail(label + " MUST BE A STRING");
}

// Checks for an optional field: run only when the field is present.
void optional_int(const Json& record, std::string_view field, const std::string& label,
                  std::optional<long long> minimum = std::nullopt) {
    // The label is the record's label plus the field: "enemies.RAT" with "initiative" gives
    // "enemies.RAT.initiative".
    if (const Json* v = find_member(record, field))
        require_int(*v, label + "." + std::string(field), minimum);
}
void optional_percent(const Json& record, std::string_view field, const std::string& label) {
    if (const Json* v = find_member(record, field))
        require_percent(*v, label + "." + std::string(field));
}
void optional_bool(const Json& record, std::string_view field, const std::string& label) {
    if (const Json* v = find_member(record, field))
        require_bool(*v, label + "." + std::string(field));
}
void optional_text(const Json& record, std::string_view field, const std::string& label) {
    if (const Json* v = find_member(record, field))
        require_text(*v, label + "." + std::string(field));
}
// Returns the field so that the caller can walk it further, or nullptr when it is absent; a
// present value that is not an object fails before returning.
const Json* optional_mapping(const Json& record, std::string_view field, const std::string& label) {
    const Json* v = find_member(record, field);
    if (v != nullptr) require_mapping(*v, label + "." + std::string(field));
    return v;
}
const Json* optional_list(const Json& record, std::string_view field, const std::string& label) {
    const Json* v = find_member(record, field);
    if (v != nullptr) require_list(*v, label + "." + std::string(field));
    return v;
}
// A required field that must also be an integer.
void required_int(const Json& record, std::string_view field, const std::string& label,
                  std::optional<long long> minimum) {
    // require_field runs first, so the at() call below never meets a missing field.
    require_field(record, field, label);
    require_int(record.at(field), label + "." + std::string(field), minimum);
}

// An empty list counts as a list of texts; a list holding one number does not.
bool is_list_of_texts(const Json& value) {
    return value.is_array() &&
           std::all_of(value.begin(), value.end(), [](const Json& v) { return v.is_string(); });
}

class Validator {
  public:
    // Holds a reference, so the content must outlive the Validator; validate_content uses one only
    // as a temporary.
    explicit Validator(const Json& content) : c_(content) {}

    void run() {
        // Sections are checked first, so every c_.at call below finds its section.
        check_sections();
        // items_ is gathered before any rule, so an item reference in any section can be checked
        // whether its item's file comes earlier or later.
        items_ = item_ids(c_);
        // collect_rooms also checks each floor's shape, so room_rules can walk floor.at("rooms")
        // without checking it again.
        collect_rooms();
        item_rules();
        enemy_rules();
        room_rules();
        container_rules();
        vendor_rules();
        settings_rules();
        // An empty enemies or weapons section passes every per-entry rule, so these counts are
        // checked only after all entries are valid.
        if (c_.at("enemies").empty()) fail("EXPECTED AT LEAST ONE ENEMY");
        if (c_.at("weapons").empty()) fail("EXPECTED AT LEAST ONE WEAPON");
    }

  private:
    const Json& c_;
    IdSet items_;
    RoomSet rooms_;

    void check_sections() {
        // All missing sections are gathered and sorted so that one message names them all
        // alphabetically, for example "MISSING CONTENT SECTIONS: armors, items", rather than only
        // the first in file order.
        std::vector<std::string> missing;
        for (const auto& file : CONTENT_FILES)
            if (find_member(c_, file.section) == nullptr) missing.emplace_back(file.section);
        if (missing.empty()) return;
        std::sort(missing.begin(), missing.end());
        std::string names;
        for (const auto& name : missing)
            names += (names.empty() ? "" : ", ") + name;
        fail("MISSING CONTENT SECTIONS: " + names);
    }

    void collect_rooms() {
        for (const auto& [floor_id, floor] : c_.at("rooms").items()) {
            const std::string label = "ROOMS." + floor_id;
            // A floor must be an object holding a rooms object, and only then are its room ids
            // recorded, before any room is checked.
            require_mapping(floor, label);
            require_field(floor, "rooms", label);
            require_mapping(floor.at("rooms"), label + ".rooms");
            for (const auto& [room_id, room] : floor.at("rooms").items()) {
                (void)room;
                // Room bodies are not examined here. one_room checks them after every pair is
                // known, so an exit may point to a room defined later in the file.
                rooms_.emplace(floor_id, room_id);
            }
        }
    }

    // ---- items -----------------------------------------------------------------------------

    void item_rules() {
        static constexpr std::string_view kSections[] = {"items", "helms", "armors", "accessories",
                                                         "weapons"};
        // items_ is a set, so an id written in two sections counts once. For example, ROPE in both
        // items and weapons gives a total of 2 against 1 distinct id, and validation fails.
        size_t total = 0;
        for (auto section : kSections)
            total += c_.at(section).size();
        if (items_.size() < total) fail("ITEM IDS MUST BE UNIQUE ACROSS ITEMS AND EQUIPMENT");

        // The four non-weapon sections share these checks; weapons have their own rules below.
        for (auto section : {"items", "helms", "armors", "accessories"}) {
            for (const auto& [id, item] : c_.at(section).items()) {
                const std::string label = std::string(section) + "." + id;
                require_mapping(item, label);
                require_field(item, "description", label);
                required_int(item, "weight", label, 0);
                // An element is optional; when present it is upper-cased text checked against
                // kElements, so "fire" passes.
                if (const Json* element = find_member(item, "element")) {
                    if (!one_of(upper_text(*element), kElements))
                        fail(label + ".element MUST BE FIRE, WATER, LIGHTNING, OR EARTH");
                }
                optional_bool(item, "throwable", label);
            }
        }
        for (const auto& [id, weapon] : c_.at("weapons").items())
            weapon_rules(id, weapon);
    }

    void weapon_rules(const std::string& id, const Json& weapon) {
        const std::string label = "weapons." + id;
        require_mapping(weapon, label);
        for (auto field : {"description", "family", "type"})
            require_field(weapon, field, label);
        static constexpr std::string_view kTypes[] = {"SGL-L", "SGL-R", "SGL-B", "DBL"};
        const Json& type = weapon.at("type");
        // The type is compared exactly as written, so "sgl-l" fails here, unlike an element, whose
        // case is ignored.
        if (!type.is_string() || !one_of(type.get_ref<const std::string&>(), kTypes))
            fail(label + ".type MUST BE SGL-L, SGL-R, SGL-B, OR DBL");
        required_int(weapon, "crit", label, 0);
        required_int(weapon, "weight", label, 0);
        optional_bool(weapon, "throwable", label);
        // These numeric fields take no minimum, so a negative value such as a speed penalty of -2
        // passes.
        for (auto field : {"attack", "defense", "speed", "dodge_bonus", "parry_bonus",
                           "stagger_bonus", "block_bonus"})
            optional_int(weapon, field, label);
        // Each status effect needs a text type. Chance, when given, is 0 to 100, duration is at
        // least 1, and damage is at least 0.
        if (const Json* effects = optional_list(weapon, "status_effects", label)) {
            for (size_t i = 0; i < effects->size(); ++i) {
                const Json& effect = (*effects)[i];
                const std::string el = indexed(label + ".status_effects", i);
                require_mapping(effect, el);
                require_field(effect, "type", el);
                require_text(effect.at("type"), el + ".type");
                optional_percent(effect, "chance", el);
                optional_int(effect, "duration", el, 1);
                optional_int(effect, "damage", el, 0);
            }
        }
        // Weapons and enemies share the damage range check: both bounds are required and the
        // minimum must not exceed the maximum.
        validate_damage(weapon, label);
    }

    // ---- enemies ---------------------------------------------------------------------------

    void enemy_rules() {
        for (const auto& [id, enemy] : c_.at("enemies").items()) {
            const std::string label = "enemies." + id;
            require_mapping(enemy, label);
            // hp must be at least 1; initiative has no minimum and may be negative; evasion is a
            // percent.
            required_int(enemy, "hp", label, 1);
            validate_damage(enemy, label);
            optional_int(enemy, "initiative", label);
            optional_percent(enemy, "evasion", label);
            optional_text(enemy, "pattern", label);
            // tracks_player is checked here rather than by optional_bool, so its message says
            // BOOLEAN instead of TRUE OR FALSE.
            if (const Json* tracks = find_member(enemy, "tracks_player");
                tracks && !tracks->is_boolean())
                fail(label + ".tracks_player MUST BE A BOOLEAN");
            for (auto field : {"family", "preferred_range", "core_behavior", "special_threat"})
                optional_text(enemy, field, label);
            // These parts are only checked to be objects. Of their inner fields, only parry.chance
            // and disarm.chance are checked, further below.
            for (auto field :
                 {"special", "guard", "heavy", "fire", "resistance", "parry", "disarm"})
                optional_mapping(enemy, field, label);
            // Element keys are upper-cased before lookup, so "fire" is accepted; each value may be
            // any integer, negative included.
            if (const Json* elements = optional_mapping(enemy, "elements", label)) {
                for (const auto& [element, value] : elements->items()) {
                    if (!one_of(text::upper(element), kElements))
                        fail(label + ".elements HAS UNKNOWN ELEMENT: " + element);
                    require_int(value, label + ".elements." + element);
                }
            }
            for (auto field : {"parry", "disarm"}) {
                const Json* part = find_member(enemy, field);
                // A parry or disarm that is present but not an object has already failed in
                // optional_mapping above, so this test only passes over an absent one.
                if (part && part->is_object())
                    optional_percent(*part, "chance", label + "." + field);
            }
            // battle_intro is optional, but when present it must be a list whose every element is
            // a string.
            if (const Json* intro = find_member(enemy, "battle_intro");
                intro && !is_list_of_texts(*intro))
                fail(label + ".battle_intro MUST BE A LIST OF STRINGS");
            battle_sequence_rules(enemy, label);
            recovery_item_rules(enemy, label);
            carried_item_rules(enemy, label);
            whetstone_rules(enemy, label);
        }
    }

    void battle_sequence_rules(const Json& enemy, const std::string& label) {
        const Json* sequence = optional_list(enemy, "battle_sequence", label);
        if (sequence == nullptr) return;
        for (size_t i = 0; i < sequence->size(); ++i) {
            const Json& block = (*sequence)[i];
            const std::string el = indexed(label + ".battle_sequence", i);
            require_mapping(block, el);
            const Json* mode = find_member(block, "mode");
            // A missing mode fails as well as an unknown one. The mode is judged by its text,
            // lower-cased, so "Dialogue" passes; the accepted words are those block_mode_named
            // reads.
            const std::string mode_text = mode ? text::lower(plain_text(*mode)) : "";
            if (!mode ||
                (mode_text != "instant" && mode_text != "dialogue" && mode_text != "typewriter"))
                fail(el + ".mode MUST BE instant, dialogue, OR legacy typewriter");
            // lines may be absent, but when present every element must be a string.
            if (const Json* lines = find_member(block, "lines"); lines && !is_list_of_texts(*lines))
                fail(el + ".lines MUST BE A LIST OF STRINGS");
        }
    }

    // Entries of an enemy's item lists share their first checks: an object naming a known item.
    void item_entry_head(const Json& entry, const std::string& el) {
        // The shared head of the checks: an object with an item field naming an id in items_. A
        // non-string item value fails through known.
        require_mapping(entry, el);
        require_field(entry, "item", el);
        if (!known(items_, entry.at("item")))
            fail(el + " REFERENCES UNKNOWN ITEM: " + message_value(entry.at("item")));
    }

    void recovery_item_rules(const Json& enemy, const std::string& label) {
        const Json* list = optional_list(enemy, "recovery_items", label);
        if (list == nullptr) return;
        for (size_t i = 0; i < list->size(); ++i) {
            const Json& entry = (*list)[i];
            const std::string el = indexed(label + ".recovery_items", i);
            item_entry_head(entry, el);
            optional_int(entry, "quantity", el, 1);
            // Each recovery entry requires hp of at least 1; quantity is at least 1 when given,
            // and threshold_percent is 0 to 100 when given.
            required_int(entry, "hp", el, 1);
            optional_percent(entry, "threshold_percent", el);
        }
    }

    void carried_item_rules(const Json& enemy, const std::string& label) {
        const Json* list = optional_list(enemy, "carried_items", label);
        if (list == nullptr) return;
        for (size_t i = 0; i < list->size(); ++i) {
            const Json& entry = (*list)[i];
            const std::string el = indexed(label + ".carried_items", i);
            item_entry_head(entry, el);
            optional_int(entry, "quantity", el, 1);
            // drop_chance, when given, is a percent from 0 to 100.
            optional_percent(entry, "drop_chance", el);
        }
    }

    void whetstone_rules(const Json& enemy, const std::string& label) {
        const Json* list = optional_list(enemy, "whetstones", label);
        if (list == nullptr) return;
        for (size_t i = 0; i < list->size(); ++i) {
            const Json& entry = (*list)[i];
            const std::string el = indexed(label + ".whetstones", i);
            item_entry_head(entry, el);
            optional_int(entry, "quantity", el, 1);
            optional_int(entry, "hits", el, 1);
            // Unlike an ordinary item's element, a whetstone's element is required; an absent or
            // unknown element fails with one message.
            const Json* element = find_member(entry, "element");
            if (!element || !one_of(upper_text(*element), kElements))
                fail(el + ".element IS INVALID");
        }
    }

    // ---- rooms -----------------------------------------------------------------------------

    void room_rules() {
        for (const auto& [floor_id, floor] : c_.at("rooms").items()) {
            // Floor shape was already checked by collect_rooms, so here a floor only needs a name.
            require_field(floor, "name", "rooms." + floor_id);
            for (const auto& [room_id, room] : floor.at("rooms").items())
                one_room(floor_id, room_id, room);
        }
    }

    void one_room(const std::string& floor_id, const std::string& room_id, const Json& room) {
        const std::string L = "rooms." + floor_id + "." + room_id;
        require_mapping(room, L);
        require_field(room, "name", L);
        require_field(room, "desc", L);

        // Absent exits read as an empty object, so the passage, barrier and stair rules can query
        // exits the same way whether or not the room has any.
        static const Json kEmptyObject = Json::object();
        const Json* exits_ptr = optional_mapping(room, "exits", L);
        const Json& exits = exits_ptr ? *exits_ptr : kEmptyObject;
        for (const auto& [direction, destination] : exits.items()) {
            (void)direction;
            // A two-element list names a room on any floor; any other value is taken as a room id
            // on this floor. So ["f2", "hall"] must name hall on f2, and "hall" alone must name
            // hall on this floor. A list of any other length is never a string, so it always
            // fails.
            bool exists = destination.is_array() && destination.size() == 2
                              ? is_room(rooms_, destination[0], destination[1])
                              : is_room(rooms_, Json(floor_id), destination);
            if (!exists) fail(L + " EXIT POINTS TO INVALID ROOM: " + message_value(destination));
        }

        // These rules run after the exits are known to point at real rooms, since each one checks
        // its entries against the exits.
        passage_rules(room, exits, L);
        barrier_rules(room, exits, L);
        stair_rules(room, exits, L);

        if (const Json* items = optional_mapping(room, "items", L)) {
            for (const auto& [item, quantity] : items->items()) {
                (void)quantity;
                // Room items are checked only by id; their quantities are not checked here.
                if (!items_.count(item)) fail(L + " REFERENCES UNKNOWN ITEM: " + item);
            }
        }
        id_list_rule(room, "containers", L, c_.at("containers"), " REFERENCES UNKNOWN CONTAINER: ");
        id_list_rule(room, "vendors", L, c_.at("vendors"), " REFERENCES UNKNOWN VENDOR: ");
        optional_bool(room, "dark", L);
        optional_bool(room, "is_altar", L);
        // An enemy entry must be a string naming an id in the enemies section, or a display label
        // ending in one of the authored suffixes, which needs no definition.
        if (const Json* enemies = optional_list(room, "enemies", L)) {
            for (const Json& enemy : *enemies) {
                bool ok = enemy.is_string() &&
                          (find_member(c_.at("enemies"), enemy.get_ref<const std::string&>()) ||
                           is_authored_enemy_display_label(enemy.get_ref<const std::string&>()));
                if (!ok) fail(L + " REFERENCES UNKNOWN ENEMY: " + message_value(enemy));
            }
        }
        optional_bool(room, "stair_down_locked", L);
        // A null stair key means the stair has no key and is allowed; any other value must be a
        // known item.
        for (auto field : {"stair_down_key", "stair_up_key"}) {
            const Json* key = find_member(room, field);
            if (key && !key->is_null() && !known(items_, *key))
                fail(L + " REFERENCES UNKNOWN STAIR KEY: " + message_value(*key));
        }
        if (const Json* locks = optional_mapping(room, "locked_exits", L)) {
            for (const auto& [direction, lock] : locks->items()) {
                // A lock must sit on one of this room's exits, so a lock on up or down fails when
                // that route is only a stair.
                if (!exits.contains(direction)) fail(L + " LOCKS MISSING EXIT: " + direction);
                const std::string el = L + ".locked_exits." + direction;
                require_mapping(lock, el);
                require_field(lock, "key", el);
                if (!known(items_, lock.at("key")))
                    fail(L + " REFERENCES UNKNOWN EXIT KEY: " + message_value(lock.at("key")));
            }
        }
    }

    // A room's list of ids from another file. The list itself must be a list: iterating
    // anything else would read nonsense.
    void id_list_rule(const Json& room, std::string_view field, const std::string& L,
                      const Json& section, const std::string& message) {
        // An entry that is not a string, or a string the section lacks, fails with the caller's
        // message followed by the value.
        const Json* list = optional_list(room, field, L);
        if (list == nullptr) return;
        for (const Json& id : *list) {
            if (!id.is_string() || !find_member(section, id.get_ref<const std::string&>()))
                fail(L + message + message_value(id));
        }
    }

    void passage_rules(const Json& room, const Json& exits, const std::string& L) {
        const Json* passages = optional_mapping(room, "passages", L);
        if (passages == nullptr) return;
        // Starts from every exit's upper-cased name, so a passage term cannot take over a name
        // that another exit already answers to.
        std::map<std::string, std::string> selects;  // movement term -> the exit it selects
        for (const auto& [direction, destination] : exits.items()) {
            (void)destination;
            selects[text::upper(direction)] = direction;
        }
        for (const auto& [direction, passage] : passages->items()) {
            // Passage keys must match exit keys exactly, letter case included.
            if (!exits.contains(direction))
                fail(L + " PASSAGE METADATA REFERENCES MISSING EXIT: " + direction);
            const std::string el = L + ".passages." + direction;
            require_mapping(passage, el);
            optional_bool(passage, "one_way", el);
            const Json* aliases = optional_list(passage, "aliases", el);
            std::vector<std::string> terms;
            // An absent name adds an empty term, which is dropped below once it is normalized.
            const Json* name = find_member(passage, "name");
            terms.push_back(name ? plain_text(*name) : "");
            if (aliases)
                for (const Json& alias : *aliases)
                    terms.push_back(plain_text(alias));
            for (const auto& raw : terms) {
                // Terms are compared after normalize_phrase, and a term that normalizes to nothing
                // is skipped.
                std::string term = text::normalize_phrase(raw);
                if (term.empty()) continue;
                auto it = selects.find(term);
                // A term that selects its own exit is allowed; a term that already selects another
                // exit, whether as an exit name or as an earlier passage's term, fails.
                if (it != selects.end() && it->second != direction) {
                    fail(L + " MOVEMENT TERM '" + term + "' SELECTS BOTH " + it->second + " AND " +
                         direction + "; EVERY ROUTE COMMAND MUST IDENTIFY EXACTLY ONE EXIT");
                }
                // Recording the term lets it conflict with the terms of passages checked later.
                selects[term] = direction;
            }
        }
    }

    // A stair key that is present counts, null included: a null stair is no pair and is refused
    // by the stair rules rather than passed over as if it were absent.
    static bool has_stair(const Json& room, std::string_view field) {
        return find_member(room, field) != nullptr;
    }

    void barrier_rules(const Json& room, const Json& exits, const std::string& L) {
        const Json* barriers = optional_mapping(room, "barriers", L);
        if (barriers == nullptr) return;
        for (const auto& [direction, barrier] : barriers->items()) {
            // A barrier must stand on an exit, or, for up and down, on a stair field that is
            // present, even one that is null.
            bool route = exits.contains(direction) ||
                         (direction == "up" && has_stair(room, "stair_up")) ||
                         (direction == "down" && has_stair(room, "stair_down"));
            if (!route) fail(L + " BARRIER REFERENCES MISSING ROUTE: " + direction);
            const std::string el = L + ".barriers." + direction;
            require_mapping(barrier, el);
            const Json* kind_value = find_member(barrier, "kind");
            // An absent kind reads as DOOR, and an absent state as INTACT for permanent kinds and
            // CLOSED otherwise, so an empty barrier object is a closed door.
            const std::string kind = kind_value ? upper_text(*kind_value) : "DOOR";
            const bool permanent = is_permanent_obstruction(barrier_kind_named(kind));
            const Json* state_value = find_member(barrier, "state");
            const std::string state =
                state_value ? upper_text(*state_value) : (permanent ? "INTACT" : "CLOSED");
            static constexpr std::string_view kPermanentStates[] = {"INTACT", "BROKEN"};
            static constexpr std::string_view kStates[] = {"LOCKED", "CLOSED", "OPEN", "BROKEN"};
            // Permanent obstructions take only INTACT or BROKEN; other barriers take LOCKED,
            // CLOSED, OPEN or BROKEN. The state is compared upper-cased.
            if (permanent ? !one_of(state, kPermanentStates) : !one_of(state, kStates))
                fail(el + ".state IS INVALID");
            const Json* key = find_member(barrier, "key");
            const Json* keys = find_member(barrier, "keys");
            // A null key, or a keys value that is_truthy rejects, is still allowed on a permanent
            // obstruction.
            if (permanent && ((key && !key->is_null()) || (keys && is_truthy(*keys))))
                fail(el + " PERMANENT OBSTRUCTIONS CANNOT USE KEYS");
            if (key && !key->is_null() && !known(items_, *key))
                fail(L + " REFERENCES UNKNOWN BARRIER KEY: " + message_value(*key));
            // When present, keys must be a list even on a permanent obstruction, and every element
            // must be a known item.
            if (keys) {
                require_list(*keys, el + ".keys");
                for (const Json& k : *keys)
                    if (!known(items_, k))
                        fail(L + " REFERENCES UNKNOWN BARRIER KEY: " + message_value(k));
            }
        }
    }

    void stair_rules(const Json& room, const Json& exits, const std::string& L) {
        for (auto [field, direction] :
             {std::pair{"stair_up", "up"}, std::pair{"stair_down", "down"}}) {
            // A stair field that is present with any value, null included, is checked; an absent
            // one is passed over.
            if (!has_stair(room, field)) continue;
            // One direction has one route, so exits.up and stair_up together fail, whatever their
            // targets.
            if (exits.contains(direction)) {
                fail(L + " DEFINES BOTH exits." + direction + " AND " + field +
                     "; ONE DIRECTION MAY HAVE ONLY ONE PHYSICAL ROUTE");
            }
            const Json& stair = room.at(field);
            if (!stair.is_array() || stair.size() != 2)
                fail(L + "." + field + " MUST BE [FLOOR_ID, ROOM_ID]");
            // A truthy future_destination on the room frees both stairs from having to point at an
            // existing room; their [floor, room] shape is still checked.
            const Json* future = find_member(room, "future_destination");
            if (!(future && is_truthy(*future)) && !is_room(rooms_, stair[0], stair[1]))
                fail(L + "." + field + " POINTS TO INVALID ROOM: " + message_value(stair));
        }
    }

    // ---- containers ------------------------------------------------------------------------

    void container_rules() {
        for (const auto& [id, box] : c_.at("containers").items()) {
            const std::string L = "containers." + id;
            require_mapping(box, L);
            require_field(box, "name", L);
            const Json* kind_value = find_member(box, "kind");
            // Without a kind, the upper-cased part of the id before its first underscore is the
            // kind, so "chest_01" is CHEST. An id with no underscore is used whole.
            const std::string kind =
                kind_value ? upper_text(*kind_value) : text::upper(id.substr(0, id.find('_')));
            if (!one_of(kind, CONTAINER_KINDS))
                fail(L +
                     ".kind MUST BE CHEST, BARREL, CRATE, CORPSE, SARCOPHAGUS, COFFIN, OR ALTAR");
            optional_bool(box, "is_open", L);
            optional_bool(box, "is_locked", L);
            optional_int(box, "gold_min", L, 0);
            // gold_min counts as 0 when absent. Both values are non-negative here, because
            // optional_int checked gold_min just above, so min 10 with max 5 fails and equal
            // values pass.
            if (const Json* gold_max = find_member(box, "gold_max")) {
                require_int(*gold_max, L + ".gold_max", 0);
                const Json* gold_min = find_member(box, "gold_min");
                unsigned long long min = gold_min ? non_negative(*gold_min) : 0;
                if (min > non_negative(*gold_max)) fail(L + ".gold_min CANNOT EXCEED gold_max");
            }
            optional_bool(box, "is_broken", L);
            if (const Json* released = optional_list(box, "released_enemies", L)) {
                for (const Json& enemy : *released) {
                    if (!enemy.is_string() ||
                        !find_member(c_.at("enemies"), enemy.get_ref<const std::string&>()))
                        fail(L + " REFERENCES UNKNOWN RELEASED ENEMY: " + message_value(enemy));
                }
            }
            if (const Json* trap = optional_mapping(box, "trap", L)) {
                const std::string el = L + ".trap";
                require_field(*trap, "type", el);
                // The trap type is judged upper-cased, so "poison" passes.
                const std::string type = upper_text(trap->at("type"));
                if (type != "POISON" && type != "BLEED") fail(el + ".type MUST BE POISON OR BLEED");
                optional_int(*trap, "chance", el, 0);
                optional_int(*trap, "duration", el, 1);
                optional_int(*trap, "damage", el, 0);
            }
            // WEAPON is the only sacrifice type accepted, and sacrifice_quantity is checked only
            // alongside a sacrifice_type.
            if (const Json* sacrifice = find_member(box, "sacrifice_type")) {
                if (upper_text(*sacrifice) != "WEAPON") fail(L + ".sacrifice_type MUST BE WEAPON");
                optional_int(box, "sacrifice_quantity", L, 1);
            }
            optional_int(box, "capacity", L, 0);
            // is_open and is_locked were type-checked above. A truthy value makes a crate fail
            // when locked or open, and a barrel fail when locked.
            const Json* locked = find_member(box, "is_locked");
            const Json* open = find_member(box, "is_open");
            if (kind == "CRATE") {
                if (locked && is_truthy(*locked)) fail(L + " CRATE CANNOT BE LOCKED");
                if (open && is_truthy(*open)) fail(L + " CRATE CANNOT START OPEN");
            }
            if (kind == "BARREL" && locked && is_truthy(*locked))
                fail(L + " BARREL SHOULD NOT BE LOCKED");
            // floor_id and room_id are both required, and together they must name a collected room
            // pair.
            require_field(box, "floor_id", L);
            require_field(box, "room_id", L);
            if (!is_room(rooms_, box.at("floor_id"), box.at("room_id")))
                fail(L + " REFERENCES INVALID ROOM: " +
                     pair_text(box.at("floor_id"), box.at("room_id")));
            // A null key_name means no key; any other value must be a known item.
            if (const Json* key = find_member(box, "key_name");
                key && !key->is_null() && !known(items_, *key))
                fail(L + " REFERENCES UNKNOWN KEY ITEM: " + message_value(*key));
            if (const Json* contents = optional_mapping(box, "contents", L)) {
                for (const auto& [item, quantity] : contents->items()) {
                    (void)quantity;
                    if (!items_.count(item)) fail(L + " REFERENCES UNKNOWN CONTENT ITEM: " + item);
                }
            }
        }
    }

    // ---- vendors ---------------------------------------------------------------------------

    void vendor_rules() {
        for (const auto& [id, vendor] : c_.at("vendors").items()) {
            const std::string L = "vendors." + id;
            require_mapping(vendor, L);
            // Every vendor needs all seven fields. Its room must exist, and its inventory must map
            // known item ids to entries with a price of at least 0.
            for (auto field : {"name", "greeting", "repeat_greeting", "farewell", "inventory",
                               "floor_id", "room_id"})
                require_field(vendor, field, L);
            if (!is_room(rooms_, vendor.at("floor_id"), vendor.at("room_id")))
                fail(L + " REFERENCES INVALID ROOM: " +
                     pair_text(vendor.at("floor_id"), vendor.at("room_id")));
            const Json& wares = vendor.at("inventory");
            require_mapping(wares, L + ".inventory");
            for (const auto& [item, entry] : wares.items()) {
                if (!items_.count(item)) fail(L + " SELLS UNKNOWN ITEM: " + item);
                const std::string el = L + ".inventory." + item;
                require_mapping(entry, el);
                required_int(entry, "price", el, 0);
            }
            const Json* exchanges = optional_list(vendor, "exchanges", L);
            // Exchanges are optional; without them this vendor's checks end here.
            if (exchanges == nullptr) continue;
            for (size_t i = 0; i < exchanges->size(); ++i) {
                const Json& exchange = (*exchanges)[i];
                const std::string el = indexed(L + ".exchanges", i);
                require_mapping(exchange, el);
                require_field(exchange, "give", el);
                // Each exchange must give a known item. Its quantity, when given, is at least 1,
                // and its optional receive object maps known items to quantities of at least 1.
                if (!known(items_, exchange.at("give")))
                    fail(el +
                         " REFERENCES UNKNOWN GIVEN ITEM: " + message_value(exchange.at("give")));
                optional_int(exchange, "quantity", el, 1);
                if (const Json* receive = optional_mapping(exchange, "receive", el)) {
                    for (const auto& [item, quantity] : receive->items()) {
                        if (!items_.count(item))
                            fail(el + " REFERENCES UNKNOWN REWARD ITEM: " + item);
                        require_int(quantity, el + ".receive." + item, 1);
                    }
                }
            }
        }
    }

    // ---- settings --------------------------------------------------------------------------

    // A settings section, read as an empty object when absent.
    const Json& section(const Json& settings, std::string_view name) {
        // The static empty object keeps the returned reference valid for an absent section; a
        // present section must be an object.
        static const Json kEmpty = Json::object();
        const Json* part = find_member(settings, name);
        if (part == nullptr) return kEmpty;
        require_mapping(*part, "settings." + std::string(name));
        return *part;
    }

    // An absent field reads as 0. Callers use this only on fields that optional_int has already
    // checked with a minimum of 0, so non_negative only ever sees values >= 0.
    static unsigned long long int_or_zero(const Json& record, std::string_view field) {
        const Json* v = find_member(record, field);
        return v ? non_negative(*v) : 0;
    }

    void settings_rules() {
        const Json& s = c_.at("settings");
        optional_int(s, "bag_capacity", "settings", 0);

        const Json& inventory = section(s, "starting_inventory");
        for (const auto& [item, quantity] : inventory.items()) {
            if (!items_.count(item))
                fail("settings.starting_inventory REFERENCES UNKNOWN ITEM: " + item);
            // Starting quantities may be 0 here; form_tables keeps only positive quantities in the
            // starting bag.
            require_int(quantity, "settings.starting_inventory." + item, 0);
        }

        const Json& equipment = section(s, "starting_equipment");
        for (const auto& [slot, item] : equipment.items()) {
            // A null slot is an empty slot and is allowed.
            if (item.is_null()) continue;
            const std::string el = "settings.starting_equipment." + slot;
            if (!known(items_, item)) fail(el + " REFERENCES UNKNOWN ITEM: " + message_value(item));
            // Only the hand slots have placement rules; any other slot needs only a known item.
            if (slot != "left_hand" && slot != "right_hand") continue;
            const std::string& id = item.get_ref<const std::string&>();
            // The definition is looked up in items, then in weapons. One without a string type has
            // no hand rule, and SGL-B and DBL fit either hand.
            const Json* def = find_member(c_.at("items"), id);
            if (def == nullptr) def = find_member(c_.at("weapons"), id);
            const Json* type = def ? find_member(*def, "type") : nullptr;
            if (type == nullptr || !type->is_string()) continue;
            if (*type == "SGL-L" && slot == "right_hand")
                fail(el + ": " + id + " REQUIRES LEFT HAND");
            if (*type == "SGL-R" && slot == "left_hand")
                fail(el + ": " + id + " REQUIRES RIGHT HAND");
        }

        const Json& player = section(s, "player");
        for (auto field : {"max_hp", "starting_hp", "attack", "defense", "speed", "starting_gold"})
            optional_int(player, field, "settings.player", 0);
        // Absent values count as 0, so a starting_hp of 10 with no max_hp fails, while no
        // starting_hp always passes.
        if (int_or_zero(player, "starting_hp") > int_or_zero(player, "max_hp"))
            fail("settings.player.starting_hp CANNOT EXCEED max_hp");
        const Json* floor = find_member(player, "starting_floor");
        const Json* room = find_member(player, "starting_room");
        // An absent start floor or room falls back to its player_default value, and the resulting
        // pair, default or written, must be a collected room.
        Json floor_text = floor ? plain_text(*floor) : std::string(player_default::starting_floor);
        Json room_text = room ? plain_text(*room) : std::string(player_default::starting_room);
        if (!is_room(rooms_, floor_text, room_text))
            fail("settings.player START LOCATION IS INVALID: " + pair_text(floor_text, room_text));

        const Json& combat = section(s, "combat");
        for (auto field :
             {"normal_dodge_chance", "heavy_dodge_chance", "base_parry_chance",
              "elite_heavy_chance", "elite_low_hp_attack_chance", "elite_guard_chance"})
            optional_percent(combat, field, "settings.combat");
        for (auto field :
             {"initiative_die_sides", "minimum_damage_received", "passive_defense_divisor",
              "block_defense_divisor", "unarmed_damage_min", "unarmed_damage_max",
              "unarmed_attack_baseline", "weapon_attack_baseline", "save_restore_hp"})
            optional_int(combat, field, "settings.combat", 0);
        // An absent bound counts as 0, so an unarmed_damage_min of 2 with no unarmed_damage_max
        // fails.
        if (int_or_zero(combat, "unarmed_damage_min") > int_or_zero(combat, "unarmed_damage_max"))
            fail("settings.combat.unarmed_damage_min CANNOT EXCEED unarmed_damage_max");

        // An absent exploration section reads as empty, so its single field is simply passed over.
        optional_int(section(s, "exploration"), "torch_dark_room_uses", "settings.exploration", 0);
        const Json& defaults = section(s, "container_defaults");
        for (auto field : {"barrel_capacity", "chest_capacity", "crate_capacity", "burial_capacity",
                           "other_capacity"})
            optional_int(defaults, field, "settings.container_defaults", 0);
        const Json& rewards = section(s, "boss_rewards");
        // Boss reward amounts are optional and may not be negative.
        for (auto field : {"max_hp", "all_stats", "bag_capacity"})
            optional_int(rewards, field, "settings.boss_rewards", 0);
    }
};

}  // namespace

// A room enemy entry needs no enemies definition only when it ends in one of these two suffixes;
// matching is case-sensitive and checks the end of the text only.
bool is_authored_enemy_display_label(std::string_view id) {
    auto ends_with = [&](std::string_view suffix) {
        return id.size() >= suffix.size() && id.substr(id.size() - suffix.size()) == suffix;
    };
    return ends_with(" (FAKE CHEST)") || ends_with(" (AUTHORED MAP ENEMY)");
}

void require_mapping(const Json& value, const std::string& label) {
    if (!value.is_object()) fail(label + " MUST BE AN OBJECT");
}

void require_field(const Json& record, std::string_view field, const std::string& label) {
    if (!record.contains(field)) fail(label + " MISSING REQUIRED FIELD: " + std::string(field));
}

void require_int(const Json& value, const std::string& label, std::optional<long long> minimum) {
    if (!is_integer(value)) fail(label + " MUST BE AN INTEGER");
    // An unsigned value is below the minimum only when that minimum is positive, because a minimum
    // of zero or less is met by every unsigned value. For example, unsigned 0 fails a minimum of
    // 1, and signed -3 fails a minimum of 0.
    if (minimum) {
        // Any JSON reader may hand a non-negative number over as unsigned, small ones included.
        bool below = value.is_number_unsigned()
                         ? *minimum > 0 && value.get<unsigned long long>() <
                                               static_cast<unsigned long long>(*minimum)
                         : value.get<long long>() < *minimum;
        if (below) fail(label + " MUST BE >= " + std::to_string(*minimum));
    }
}

void require_bool(const Json& value, const std::string& label) {
    if (!value.is_boolean()) fail(label + " MUST BE TRUE OR FALSE");
}

void validate_damage(const Json& record, const std::string& label) {
    // Both bounds are required and non-negative before they are compared, so equal bounds pass,
    // and a minimum of 5 with a maximum of 3 fails.
    required_int(record, "damage_min", label, 0);
    required_int(record, "damage_max", label, 0);
    if (non_negative(record.at("damage_min")) > non_negative(record.at("damage_max")))
        fail(label + " DAMAGE_MIN CANNOT EXCEED DAMAGE_MAX");
}

IdSet item_ids(const Json& content) {
    IdSet ids;
    // Missing sections are skipped rather than failing, and ids written in several sections are
    // kept once.
    for (auto section : {"items", "weapons", "helms", "armors", "accessories"})
        if (const Json* part = find_member(content, section))
            for (const auto& [id, def] : part->items()) {
                (void)def;
                ids.insert(id);
            }
    return ids;
}

RoomSet room_ids(const Json& content) {
    RoomSet rooms;
    // Unlike collect_rooms, this never fails: a missing rooms section, or a floor without a rooms
    // object, is simply passed over.
    const Json* floors = find_member(content, "rooms");
    if (floors == nullptr) return rooms;
    for (const auto& [floor_id, floor] : floors->items()) {
        const Json* floor_rooms = find_member(floor, "rooms");
        if (floor_rooms == nullptr || !floor_rooms->is_object()) continue;
        for (const auto& [room_id, room] : floor_rooms->items()) {
            (void)room;
            rooms.emplace(floor_id, room_id);
        }
    }
    return rooms;
}

void validate_content(const Json& content) {
    // Throws at the first broken rule and returns normally only when every rule passes.
    Validator(content).run();
}

}  // namespace korven::content
