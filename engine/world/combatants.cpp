/*
 * Implements the Combatant view and the functions that create, find and relabel a room's combatant
 * records. room_combatants builds a room's list lazily, the first time it is asked for, with one
 * record per entry of room.enemies, each labelled and given its authored drops by index. Views
 * read and write through small slot helpers that create keys on demand. A positional view looks
 * its record up again in room.state on every call. Enemy definitions come from the content tables,
 * with a fallback for ids they lack.
 */
#include "engine/world/combatants.h"

#include <unordered_map>

#include "engine/content/json_fields.h"
#include "engine/text/case.h"
#include "engine/text/words.h"

namespace korven::world {
namespace {

// The record's keys, in the order a new record is written (and saved).
constexpr std::string_view kName = "name";
constexpr std::string_view kDisplayName = "display_name";
constexpr std::string_view kLabel = "label";
constexpr std::string_view kRange = "range";
constexpr std::string_view kHp = "hp";
constexpr std::string_view kMaxHp = "max_hp";
constexpr std::string_view kPrepared = "prepared";
constexpr std::string_view kGuard = "guard";
constexpr std::string_view kDisabled = "disabled";
constexpr std::string_view kStatuses = "statuses";
constexpr std::string_view kCooldowns = "cooldowns";
constexpr std::string_view kLootResolved = "loot_resolved";
constexpr std::string_view kLastAction = "last_action";
constexpr std::string_view kAuthoredDrops = "authored_drops";
constexpr std::string_view kRecoveryItems = "recovery_items";
constexpr std::string_view kWhetstones = "whetstones";
constexpr std::string_view kEnchantedElement = "enchanted_element";
constexpr std::string_view kEnchantedHitsLeft = "enchanted_hits_left";
constexpr std::string_view kDrownedThisTurn = "drowned_this_turn";

// operator[] on a JSON object inserts a null value when the key is missing, so every slot exists
// after this call.
Json& slot(Json& record, std::string_view key) {
    return record[std::string(key)];
}

// Any non-object value, including the null of a fresh slot, is replaced by an empty object, and
// contents of the wrong type are lost.
Json& map_slot(Json& record, std::string_view key) {
    Json& value = slot(record, key);
    if (!value.is_object()) value = Json::object();
    return value;
}

// Same rule for lists: a non-array value becomes an empty array.
Json& list_slot(Json& record, std::string_view key) {
    Json& value = slot(record, key);
    if (!value.is_array()) value = Json::array();
    return value;
}

std::string text_or_empty(const Json& record, std::string_view key) {
    return content::optional_text(record, key).value_or("");
}

// An absent text is stored as JSON null rather than erasing the key, so the key stays in the saved
// record.
void set_optional_text(Json& record, std::string_view key, std::optional<std::string_view> text) {
    slot(record, key) = text ? Json(std::string(*text)) : Json(nullptr);
}

std::string built_display_name(const content::EnemyDef& definition, std::string_view enemy_id) {
    return definition.display_name ? *definition.display_name : std::string(enemy_id);
}

// With enemies [bat, rat, bat] and no display names, the labels are "bat 1", "rat", "bat 2": an id
// that occurs once keeps its bare name. The loop index is also the enemy_index used to pick drops.
Json build_room_combatants(const content::ContentTables& tables, const Room& room) {
    std::unordered_map<std::string_view, int> occurrences;
    for (const std::string& id : room.enemies)
        ++occurrences[id];
    std::unordered_map<std::string_view, int> seen;
    Json list = Json::array();
    for (size_t index = 0; index < room.enemies.size(); ++index) {
        const std::string& id = room.enemies[index];
        std::string label = built_display_name(enemy_def(tables, id), id);
        // The counter advances only for repeated ids, so each repeated id is numbered from 1.
        if (occurrences[id] > 1) label += " " + std::to_string(++seen[id]);
        list.push_back(
            build_combatant_record(tables, id, std::move(label), authored_drops_for(room, index)));
    }
    return list;
}

}  // namespace

Json authored_drops_for(const Room& room, size_t index) {
    Json drops = Json::array();
    // Drops from the room definition come first, then those in released_drops, both filtered by
    // the same enemy_index.
    for (const Json* list : {&room.def->enemy_drops, &room.released_drops}) {
        if (!list->is_array()) continue;
        for (const Json& entry : *list) {
            const Json* at = content::find_member(entry, "enemy_index");
            // An entry whose enemy_index is missing or not an integer never matches, so it adds no
            // drops.
            if (at == nullptr || !content::is_integer(*at) ||
                content::as_int(at, -1) != static_cast<int>(index))
                continue;
            const Json* items = content::find_member(entry, "items");
            // Each key of items is an item id and its value the quantity, copied as given; every
            // drop gets a drop_chance of 100.
            if (items == nullptr || !items->is_object()) continue;
            for (const auto& [item, quantity] : items->items())
                drops.push_back(Json{{"item", item}, {"quantity", quantity}, {"drop_chance", 100}});
        }
    }
    return drops;
}

Json& Combatant::record() const {
    // A bare view returns its own record. A positional view finds the combatants list and position
    // with at(), which throws when either is gone.
    if (record_ != nullptr) return *record_;
    return room_->state.at(std::string(kCombatantsKey)).at(position_);
}

std::string Combatant::name() const {
    return text_or_empty(record(), kName);
}
std::string Combatant::display_name() const {
    return text_or_empty(record(), kDisplayName);
}
void Combatant::set_display_name(std::string_view name) {
    slot(record(), kDisplayName) = std::string(name);
}
std::string Combatant::label() const {
    return text_or_empty(record(), kLabel);
}
void Combatant::set_label(std::string_view label) {
    slot(record(), kLabel) = std::string(label);
}
std::string Combatant::range() const {
    return text_or_empty(record(), kRange);
}
void Combatant::set_range(std::string_view band) {
    slot(record(), kRange) = std::string(band);
}

int Combatant::hp() const {
    return content::as_int(content::find_member(record(), kHp), 0);
}
void Combatant::set_hp(int hp) {
    // Negative hp is clamped to 0, so damage beyond the remaining hp leaves the combatant dead at
    // 0 rather than below.
    slot(record(), kHp) = hp < 0 ? 0 : hp;
}
int Combatant::max_hp() const {
    return content::as_int(content::find_member(record(), kMaxHp), 0);
}

const Json* Combatant::prepared() const {
    const Json* value = content::find_member(record(), kPrepared);
    // A null or non-object value reads as no telegraphed attack.
    return value != nullptr && value->is_object() ? value : nullptr;
}
void Combatant::set_prepared(Json attack) {
    slot(record(), kPrepared) = std::move(attack);
}
void Combatant::clear_prepared() {
    // Clearing writes null rather than erasing, so the key stays in the saved record.
    slot(record(), kPrepared) = nullptr;
}

int Combatant::guard() const {
    return content::as_int(content::find_member(record(), kGuard), 0);
}
void Combatant::set_guard(int guard) {
    slot(record(), kGuard) = guard;
}

Json& Combatant::disabled() {
    return map_slot(record(), kDisabled);
}
Json& Combatant::statuses() {
    return map_slot(record(), kStatuses);
}
Json& Combatant::cooldowns() {
    return map_slot(record(), kCooldowns);
}
Json& Combatant::authored_drops() {
    return list_slot(record(), kAuthoredDrops);
}
Json& Combatant::recovery_items() {
    return list_slot(record(), kRecoveryItems);
}
Json& Combatant::whetstones() {
    return list_slot(record(), kWhetstones);
}

bool Combatant::loot_resolved() const {
    return content::is_true(content::find_member(record(), kLootResolved));
}
void Combatant::set_loot_resolved(bool resolved) {
    slot(record(), kLootResolved) = resolved;
}

std::optional<std::string> Combatant::last_action() const {
    return content::optional_text(record(), kLastAction);
}
void Combatant::set_last_action(std::optional<std::string_view> action) {
    set_optional_text(record(), kLastAction, action);
}

std::optional<std::string> Combatant::enchanted_element() const {
    return content::optional_text(record(), kEnchantedElement);
}
void Combatant::set_enchanted_element(std::optional<std::string_view> element) {
    set_optional_text(record(), kEnchantedElement, element);
}
int Combatant::enchanted_hits_left() const {
    return content::as_int(content::find_member(record(), kEnchantedHitsLeft), 0);
}
void Combatant::set_enchanted_hits_left(int hits) {
    slot(record(), kEnchantedHitsLeft) = hits;
}

std::optional<bool> Combatant::drowned_this_turn() const {
    const Json* value = content::find_member(record(), kDrownedThisTurn);
    // Gives nothing when the key is absent or not a boolean, so callers can tell "not set" apart
    // from false.
    if (value == nullptr || !value->is_boolean()) return std::nullopt;
    return value->get<bool>();
}
void Combatant::set_drowned_this_turn(bool drowned) {
    slot(record(), kDrownedThisTurn) = drowned;
}
void Combatant::clear_drowned_this_turn() {
    // Unlike the other clears, this removes the key, so later reads give nullopt.
    record().erase(std::string(kDrownedThisTurn));
}

const content::EnemyDef& enemy_def(const content::ContentTables& tables,
                                   std::string_view enemy_id) {
    return tables.enemy_or_fallback(enemy_id);
}

const content::EnemyDef& enemy_def(const content::ContentTables& tables,
                                   const Combatant& combatant) {
    const Json* name = content::find_member(combatant.record(), kName);
    // A missing or non-string name is looked up as an empty id.
    return enemy_def(tables, name != nullptr && name->is_string()
                                 ? std::string_view(name->get_ref<const std::string&>())
                                 : std::string_view());
}

std::string enemy_display_name(const content::ContentTables& tables, const Combatant& combatant) {
    // The definition's display name is used ahead of anything else, and the record's own
    // display_name is not consulted here.
    if (const std::optional<std::string>& name = enemy_def(tables, combatant).display_name)
        return *name;
    if (std::optional<std::string> id = content::optional_text(combatant.record(), kName);
        id && !id->empty())
        return text::upper(*id);
    return "ENEMY";
}

std::string enemy_reflexive_pronoun(const content::ContentTables& tables,
                                    const Combatant& combatant) {
    return enemy_def(tables, combatant).reflexive_pronoun;
}

std::string starting_range(const Json& definition) {
    // Runs the definition through the general enemy reader with an empty id and keeps only its
    // starting range.
    return content::read_enemy_def("", definition).starting_range;
}

Json build_combatant_record(const content::ContentTables& tables, std::string_view enemy_id,
                            std::string label, Json authored_drops) {
    const content::EnemyDef& definition = enemy_def(tables, enemy_id);
    // hp and max_hp both start at the definition's hp, so a new enemy starts at full health.
    const int hp = definition.hp;
    Json record = Json::object();
    slot(record, kName) = std::string(enemy_id);
    slot(record, kDisplayName) = built_display_name(definition, enemy_id);
    slot(record, kLabel) = std::move(label);
    slot(record, kRange) = definition.starting_range;
    slot(record, kHp) = hp;
    slot(record, kMaxHp) = hp;
    slot(record, kPrepared) = nullptr;
    slot(record, kGuard) = 0;
    slot(record, kDisabled) = Json::object();
    slot(record, kStatuses) = Json::object();
    slot(record, kCooldowns) = Json::object();
    slot(record, kLootResolved) = false;
    slot(record, kLastAction) = nullptr;
    slot(record, kAuthoredDrops) = std::move(authored_drops);
    // The enemy's own stocks: it spends these copies, never the definition.
    slot(record, kRecoveryItems) = definition.recovery_stock();
    slot(record, kWhetstones) = definition.whetstone_stock();
    slot(record, kEnchantedElement) = nullptr;
    slot(record, kEnchantedHitsLeft) = 0;
    return record;
}

Json& room_combatants(const Game& game, Room& room) {
    Json& list = room.state[std::string(kCombatantsKey)];
    // A list already present, even an empty one, is kept. Only a missing or non-array value
    // triggers building, so dead enemies stay in the list and are never rebuilt.
    if (!list.is_array()) list = build_room_combatants(game.tables(), room);
    return list;
}

std::vector<Combatant> living_enemies_in_room(const Game& game, Room& room) {
    Json& list = room_combatants(game, room);
    std::vector<Combatant> living;
    living.reserve(list.size());
    for (size_t position = 0; position < list.size(); ++position) {
        // Non-object entries are skipped, but positions still count, so each view keeps its
        // record's index in the full list.
        if (!list[position].is_object()) continue;
        Combatant combatant(room, position);
        if (combatant.is_alive()) living.push_back(combatant);
    }
    return living;
}

std::vector<Combatant> living_enemies(Game& game) {
    return living_enemies_in_room(game, game.world.current_room(game.player));
}

void relabel_combatants(const content::ContentTables& tables, std::vector<Combatant>& combatants) {
    std::vector<std::string> names;
    names.reserve(combatants.size());
    std::unordered_map<std::string, int> totals;
    // The first pass collects each display name and counts how often it occurs. The second pass
    // then numbers only the names held more than once.
    for (const Combatant& combatant : combatants) {
        names.push_back(enemy_display_name(tables, combatant));
        ++totals[names.back()];
    }
    std::unordered_map<std::string, int> running;
    for (size_t i = 0; i < combatants.size(); ++i) {
        const std::string& name = names[i];
        combatants[i].set_display_name(name);
        // Names [SKELETON, BAT, SKELETON] give the labels SKELETON 1, BAT, SKELETON 2.
        combatants[i].set_label(totals[name] == 1 ? name
                                                  : name + " " + std::to_string(++running[name]));
    }
}

}  // namespace korven::world
