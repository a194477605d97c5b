/*
 * Checks one room's saved state map against the shapes the room rules read. A top-level key of the
 * wrong shape is dropped, and each fighter record in the combatants list is patched member by
 * member. The small predicates each test one value. ensure overwrites a member with its fallback
 * only when the test failed, so later fallbacks can copy members fixed earlier.
 */
#include "engine/save/room_state_repair.h"

#include <algorithm>

#include "engine/content/json_fields.h"
#include "engine/save/stored_values.h"
#include "engine/world/combatants.h"
#include "engine/world/room_state.h"

namespace korven::save {
namespace {

using content::find_member;
namespace key = world::room_key;

// Removes the key only when the test failed; every caller reaches this after finding the key.
void erase_unless(Json& state, std::string_view name, bool keep) {
    if (!keep) state.erase(std::string(name));
}

bool is_text_or_null(const Json* value) {
    return value == nullptr || value->is_string() || value->is_null();
}

bool all_texts(const Json& map, std::initializer_list<std::string_view> names) {
    return std::all_of(names.begin(), names.end(), [&](std::string_view name) {
        const Json* value = find_member(map, name);
        return value != nullptr && value->is_string();
    });
}

// A combat record is kept only when its turn is exactly player or enemy, and player_defense, if
// present, is text or null.
bool valid_combat(const Json& combat) {
    if (!combat.is_object()) return false;
    const Json* turn = find_member(combat, "turn");
    if (turn == nullptr || !turn->is_string()) return false;
    const std::string& who = turn->get_ref<const std::string&>();
    return (who == "player" || who == "enemy") &&
           is_text_or_null(find_member(combat, "player_defense"));
}

// The band must be one of the names in content::RANGE_ORDER; any other string, a number or a
// missing member fails.
bool valid_range(const Json* value) {
    if (value == nullptr || !value->is_string()) return false;
    const std::string& band = value->get_ref<const std::string&>();
    return std::find(std::begin(content::RANGE_ORDER), std::end(content::RANGE_ORDER), band) !=
           std::end(content::RANGE_ORDER);
}

void ensure(Json& record, const char* name, bool valid, Json fallback) {
    if (!valid) record[name] = std::move(fallback);
}

// Non-object entries are dropped, and an absent or non-array value becomes an empty array, so
// these lists are always arrays afterwards.
Json objects_only(const Json* list) {
    Json kept = Json::array();
    if (list != nullptr && list->is_array())
        for (const Json& entry : *list)
            if (entry.is_object()) kept.push_back(entry);
    return kept;
}

// One fighter's record with every member the fight reads in the shape it reads it; nothing
// when the record names no enemy at all.
bool repair_combatant(const world::Game& game, Json& record) {
    if (!record.is_object()) return false;
    const Json* name = find_member(record, "name");
    if (name == nullptr || !name->is_string()) return false;
    const std::string id = name->get<std::string>();
    // Defaults such as the starting range and hit points come from the definition this lookup
    // answers for the record's name.
    const content::EnemyDef& definition = game.tables().enemy_or_fallback(id);
    auto member = [&](const char* k) { return find_member(record, k); };
    auto is_int = [&](const char* k, int low) {
        const Json* v = member(k);
        return v != nullptr && stored_int(*v, low).has_value();
    };
    ensure(record, "display_name", member("display_name") && member("display_name")->is_string(),
           id);
    // Runs after display_name is settled, so a bad label copies text: a record with neither
    // becomes its enemy id in both.
    ensure(record, "label", member("label") && member("label")->is_string(),
           record["display_name"]);
    ensure(record, "range", valid_range(member("range")), definition.starting_range);
    // max_hp falls back to at least 1 even when the definition's hp is zero or less. hp then falls
    // back to that max_hp, so a record missing both starts at full health.
    ensure(record, "max_hp", is_int("max_hp", 1), std::max(1, definition.hp));
    ensure(record, "hp", is_int("hp", 0), record["max_hp"]);
    // No blow or draught ever lifts a fighter above its ceiling.
    if (record["hp"].get<int>() > record["max_hp"].get<int>()) record["hp"] = record["max_hp"];
    ensure(record, "prepared",
           member("prepared") && (member("prepared")->is_object() || member("prepared")->is_null()),
           nullptr);
    ensure(record, "guard", is_int("guard", 0), 0);
    for (const char* map : {"disabled", "statuses", "cooldowns"})
        ensure(record, map, member(map) && member(map)->is_object(), Json::object());
    ensure(record, "loot_resolved",
           member("loot_resolved") && member("loot_resolved")->is_boolean(), false);
    ensure(record, "last_action", is_text_or_null(member("last_action")), nullptr);
    // These three lists are rebuilt on every restore rather than tested, keeping only their object
    // entries.
    for (const char* list : {"authored_drops", "recovery_items", "whetstones"})
        record[list] = objects_only(member(list));
    ensure(record, "enchanted_element", is_text_or_null(member("enchanted_element")), nullptr);
    ensure(record, "enchanted_hits_left", is_int("enchanted_hits_left", 0), 0);
    // A non-boolean drowned flag is erased rather than reset, and an absent one stays absent.
    if (const Json* drowned = member("drowned_this_turn"); drowned && !drowned->is_boolean())
        record.erase("drowned_this_turn");
    return true;
}

// An absent combatants key stays absent and a non-array one is removed. Records that
// repair_combatant refuses are dropped, while the rest keep their order.
void repair_combatants(const world::Game& game, Json& state) {
    Json* list = find_member(state, key::combatants);
    if (list == nullptr) return;
    if (!list->is_array()) {
        state.erase(std::string(key::combatants));
        return;
    }
    Json kept = Json::array();
    for (Json& record : *list)
        if (repair_combatant(game, record)) kept.push_back(std::move(record));
    *list = std::move(kept);
}

}  // namespace

void repair_room_state(const world::Game& game, world::Room& room) {
    Json& state = room.state;
    if (const Json* id = find_member(state, key::torch_light_id))
        erase_unless(state, key::torch_light_id, stored_int(*id).has_value());
    if (const Json* pending = find_member(state, key::pending_container_action)) {
        // Only an ambiguous BREAK waits for a number; any other verb here would let a bare
        // number act as a command the player never typed.
        const Json* verb = find_member(*pending, "verb");
        // The verb is read only after all_texts has confirmed it is a string, since the && stops
        // at the first false test.
        erase_unless(state, key::pending_container_action,
                     all_texts(*pending, {"verb", "target"}) &&
                         verb->get_ref<const std::string&>() == "break");
    }
    if (const Json* combat = find_member(state, key::combat))
        erase_unless(state, key::combat, valid_combat(*combat));
    repair_combatants(game, state);
    if (const Json* pursuit = find_member(state, key::pending_pursuit))
        erase_unless(state, key::pending_pursuit,
                     all_texts(*pursuit, {"origin_floor", "origin_room", "barrier_id"}));
    // A finale question in a room without a finale would hold every command, QUIT included,
    // with nothing to answer.
    if (find_member(state, key::finale_pending_choice) != nullptr)
        erase_unless(state, key::finale_pending_choice,
                     room.def->finale.is_object() && !room.def->finale.empty());
    if (const Json* phase = find_member(state, key::finale_phase))
        erase_unless(state, key::finale_phase, phase->is_string());
}

}  // namespace korven::save
