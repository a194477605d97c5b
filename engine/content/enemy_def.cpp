/*
 * Turns one enemy's JSON definition into an EnemyDef. read_enemy_def finds every member it needs
 * in one pass through a member table, then reads each with a fixed default: as_int falls back when
 * a value is missing or not an integer, words are upper-cased, and nested objects become attack,
 * resistance, special, parry and disarm records. The def, its telegraphed attacks and its
 * resistance keep pointers into the JSON, so the definition must outlive them; recovery_stock and
 * whetstone_stock copy entries out of it on each call. fallback_enemy_def builds, once, a minimal
 * enemy marked undefined.
 */
#include "engine/content/enemy_def.h"

#include "engine/content/json_fields.h"
#include "engine/content/member_table.h"
#include "engine/content/record_keys.h"
#include "engine/text/case.h"
#include "engine/text/words.h"

namespace korven::content {
namespace {

// The members of a definition the enemy reader uses.
enum class Field {
    // Each enumerator's value is its index into the array that kFields.members returns, so the
    // order here fixes which slot each field reads.
    Hp,
    DamageMin,
    DamageMax,
    Initiative,
    Evasion,
    Defense,
    Crit,
    DrainBleeding,
    Family,
    Pattern,
    EngineFallback,
    PreferredRange,
    Special,
    Heavy,
    Fire,
    Guard,
    Parry,
    Disarm,
    Resistance,
    Elements,
    RecoveryItems,
    Whetstones,
    CarriedItems,
    DefeatText,
    BattleSequence,
    BattleIntro,
    TracksPlayer,
    DisplayName,
    ReflexivePronoun,
};

// Pairs each JSON key with its field, one entry for each of the 29 enumerators.
constexpr std::array<MemberTable<Field, 29>::Entry, 29> kFieldNames{{
    {"hp", Field::Hp},
    {"damage_min", Field::DamageMin},
    {"damage_max", Field::DamageMax},
    {"initiative", Field::Initiative},
    {"evasion", Field::Evasion},
    {"defense", Field::Defense},
    {"crit", Field::Crit},
    {"drain_bleeding", Field::DrainBleeding},
    {"family", Field::Family},
    {"pattern", Field::Pattern},
    {"engine_fallback", Field::EngineFallback},
    {"preferred_range", Field::PreferredRange},
    {"special", Field::Special},
    {"heavy", Field::Heavy},
    {"fire", Field::Fire},
    {"guard", Field::Guard},
    {"parry", Field::Parry},
    {"disarm", Field::Disarm},
    {"resistance", Field::Resistance},
    {"elements", Field::Elements},
    {"recovery_items", Field::RecoveryItems},
    {"whetstones", Field::Whetstones},
    {"carried_items", Field::CarriedItems},
    {"defeat_text", Field::DefeatText},
    {"battle_sequence", Field::BattleSequence},
    {"battle_intro", Field::BattleIntro},
    {"tracks_player", Field::TracksPlayer},
    {"display_name", Field::DisplayName},
    {"reflexive_pronoun", Field::ReflexivePronoun},
}};
// The build stops unless record_keys::lists_all accepts this table against the enemy key list,
// which keeps the reader and that list in step.
static_assert(record_keys::lists_all(record_keys::enemy, kFieldNames));
constexpr MemberTable<Field, 29> kFields{kFieldNames};

// A value as text, or nothing when there is no value or it is null.
std::optional<std::string> text_of(const Json* value) {
    // Any non-null kind passes through plain_text, so a number also comes back as text.
    if (value == nullptr || value->is_null()) return std::nullopt;
    return plain_text(*value);
}

// A value's text upper-cased; empty when there is no value or it is null.
std::string upper_text(const Json* value) {
    if (value == nullptr || value->is_null()) return std::string();
    // Strings are upper-cased as they stand; other kinds are upper-cased in their dumped form, so
    // 3 gives "3".
    if (value->is_string()) return text::upper(value->get_ref<const std::string&>());
    return text::upper(value->dump());
}

// A member's text upper-cased; empty when absent or null.
std::string upper_member(const Json& object, std::string_view key) {
    return upper_text(find_member(object, key));
}

// A text that says something: no value, null and empty texts are none.
std::optional<std::string> nonempty_text(const Json* value) {
    std::optional<std::string> text = text_of(value);
    // An empty string counts as no text, so a display_name of "" leaves the def's default in
    // place.
    if (text && text->empty()) return std::nullopt;
    return text;
}

const Json* object_value(const Json* value) {
    // Anything that is not an object reads as absent, so "heavy": true gives no heavy attack.
    return value != nullptr && value->is_object() ? value : nullptr;
}

// The damage keys of a telegraphed attack: the enemy's own when absent, 1 when not integers.
int attack_damage(const Json& attack, std::string_view key, int own) {
    const Json* value = find_member(attack, key);
    // With an enemy damage_min of 4, an attack without damage_min deals 4, and one with damage_min
    // "x" deals 1.
    if (value == nullptr) return own;
    return as_int(value, 1);
}

TelegraphedAttack read_attack(const Json& attack, const EnemyDef& enemy) {
    TelegraphedAttack out;
    // Points into the definition, so the attack is only usable while that JSON lives.
    out.raw = &attack;
    out.empty = attack.empty();
    out.damage_min = attack_damage(attack, "damage_min", enemy.damage_min);
    out.damage_max = attack_damage(attack, "damage_max", enemy.damage_max);
    out.telegraph = optional_text(attack, "telegraph");
    out.resolve = optional_text(attack, "resolve");
    out.chance = as_int(find_member(attack, "chance"), 0);
    return out;
}

EnemyResistance read_resistance(const Json& resistance) {
    EnemyResistance out;
    out.raw = &resistance;
    out.empty = resistance.empty();
    out.type = upper_member(resistance, "type");
    const int reduction = as_int(find_member(resistance, "reduction"), 0);
    // damage_reduction wins over reduction: {"reduction": 2} gives 2, and adding
    // "damage_reduction": 5 gives 5.
    out.damage_reduction = as_int(find_member(resistance, "damage_reduction"), reduction);
    return out;
}

// The entries of a list that are objects; none when there is no list.
std::vector<const Json*> object_entries(const Json* list) {
    std::vector<const Json*> entries;
    // A missing or non-list value gives no entries, and entries that are not objects are skipped
    // without error.
    if (list == nullptr || !list->is_array()) return entries;
    entries.reserve(list->size());
    for (const Json& entry : *list)
        if (entry.is_object()) entries.push_back(&entry);
    return entries;
}

Json copies(const Json* definition, std::string_view key) {
    // The result always holds copies, never pointers, and is an empty array when there is no
    // definition.
    Json out = Json::array();
    if (definition == nullptr) return out;
    for (const Json* entry : object_entries(find_member(*definition, key)))
        out.push_back(*entry);
    return out;
}

bool nonempty_list(const Json* value) {
    return value != nullptr && value->is_array() && !value->empty();
}

// A phase's mode: absent reads "instant", "typewriter" is paced, any unknown word shows at once.
BlockMode phase_mode(const Json& phase) {
    const std::optional<std::string> word = optional_text(phase, "mode");
    const std::optional<BlockMode> mode = block_mode_named(word ? *word : "instant");
    // No mode reads as "instant"; an unknown word makes block_mode_named return nothing and so
    // shows at once; any other known mode becomes Dialogue.
    if (!mode || *mode == BlockMode::Instant) return BlockMode::Instant;
    return BlockMode::Dialogue;
}

std::vector<EncounterPhase> read_encounter(const Json* sequence, const Json* intro) {
    std::vector<EncounterPhase> phases;
    // A non-empty battle_sequence always wins over battle_intro, even when every phase in it is
    // skipped and no phases result.
    if (nonempty_list(sequence)) {
        phases.reserve(sequence->size());
        for (const Json& phase : *sequence) {
            if (!phase.is_object()) continue;
            const Json* lines = find_member(phase, "lines");
            if (!nonempty_list(lines)) continue;
            phases.push_back(EncounterPhase{phase_mode(phase), text_list(lines)});
        }
        return phases;
    }
    if (nonempty_list(intro))
        phases.push_back(EncounterPhase{BlockMode::Dialogue, text_list(intro)});
    return phases;
}

std::vector<std::string> read_defeat_text(const Json* text) {
    if (text == nullptr || text->is_null()) return {};
    // A list gives one line per entry; any other non-null value gives exactly one line.
    if (text->is_array()) return text_list(text);
    std::vector<std::string> lines(1);
    lines.front() = plain_text(*text);
    return lines;
}

}  // namespace

int EnemyResistance::value(std::string_view key) const {
    // Reads any integer member of the resistance object, giving 0 when there is no object or no
    // integer.
    return raw != nullptr ? as_int(find_member(*raw, key), 0) : 0;
}

Json EnemyDef::recovery_stock() const {
    return copies(raw, "recovery_items");
}

Json EnemyDef::whetstone_stock() const {
    return copies(raw, "whetstones");
}

int EnemyDef::element_modifier(std::string_view element) const {
    // ELEMENTS and elements share indexes; matching is exact, and a name not in ELEMENTS gives 0.
    for (size_t i = 0; i < ELEMENTS.size(); ++i)
        if (ELEMENTS[i] == element) return elements[i];
    return 0;
}

std::string starting_range_of(std::string_view preferred_range) {
    // Only the text before the first '/' is tested, trimmed; with no '/', find returns npos and
    // the whole text is used. A part that is not exactly one of RANGE_ORDER's bands, case
    // included, gives "MID".
    const std::string_view first = text::trim(preferred_range.substr(0, preferred_range.find('/')));
    for (std::string_view band : RANGE_ORDER)
        if (first == band) return std::string(band);
    return "MID";
}

EnemyDef read_enemy_def(std::string id, const Json& definition) {
    EnemyDef def;
    def.id = std::move(id);
    def.defined = true;
    def.raw = &definition;
    // One pass over the definition finds every member it uses.
    const auto m = kFields.members(definition);
    const auto member = [&m](Field field) { return m[static_cast<size_t>(field)]; };

    // No range is enforced here: an hp of 0 or a damage_max below damage_min is kept as written.
    def.hp = as_int(member(Field::Hp), 1);
    def.damage_min = as_int(member(Field::DamageMin), 1);
    def.damage_max = as_int(member(Field::DamageMax), 1);
    def.initiative = as_int(member(Field::Initiative), 0);
    def.evasion = as_int(member(Field::Evasion), 0);
    def.defense = as_int(member(Field::Defense), 0);
    def.crit = as_int(member(Field::Crit), 0);
    def.drain_bleeding = as_int(member(Field::DrainBleeding), 0);
    def.family = upper_text(member(Field::Family));
    // When pattern is absent or null, the def keeps its own default.
    if (std::optional<std::string> pattern = text_of(member(Field::Pattern)))
        def.pattern = std::move(*pattern);
    def.engine_fallback = text_of(member(Field::EngineFallback));
    if (std::optional<std::string> preferred = text_of(member(Field::PreferredRange))) {
        // Computed before the move below, which would leave preferred empty.
        def.starting_range = starting_range_of(*preferred);
        def.preferred_range = std::move(*preferred);
    }

    if (const Json* special = object_value(member(Field::Special))) {
        // The type is upper-cased; chance defaults to 0, duration to 1 and damage to 0.
        def.special =
            EnemySpecial{upper_member(*special, "type"), as_int(find_member(*special, "chance"), 0),
                         as_int(find_member(*special, "duration"), 1),
                         as_int(find_member(*special, "damage"), 0)};
    }
    // Read after the damage fields above so that attacks without their own damage inherit the
    // enemy's.
    if (const Json* heavy = object_value(member(Field::Heavy)))
        def.heavy = read_attack(*heavy, def);
    if (const Json* fire = object_value(member(Field::Fire))) def.fire = read_attack(*fire, def);
    if (const Json* guard = object_value(member(Field::Guard)))
        def.guard_reduction = as_int(find_member(*guard, "reduction"), 3);
    if (const Json* parry = object_value(member(Field::Parry)))
        def.parry =
            EnemyParry{as_int(find_member(*parry, "chance"), 0), optional_text(*parry, "text")};
    if (const Json* disarm = object_value(member(Field::Disarm))) {
        // ATTACK is the only action kept when "actions" is not a list; an empty list clears it and
        // leaves none. Non-string actions are kept as their upper-cased text.
        EnemyDisarm out{as_int(find_member(*disarm, "chance"), 0), {"ATTACK"}};
        if (const Json* actions = find_member(*disarm, "actions"); actions && actions->is_array()) {
            out.actions.clear();
            out.actions.reserve(actions->size());
            for (const Json& action : *actions)
                out.actions.push_back(text::upper(plain_text(action)));
        }
        def.disarm = std::move(out);
    }
    if (const Json* resistance = object_value(member(Field::Resistance)))
        def.resistance = read_resistance(*resistance);
    if (const Json* elements = object_value(member(Field::Elements))) {
        for (const auto& [key, value] : elements->items()) {
            // Keys match regardless of case, and keys that name no element are ignored.
            const std::string element = text::upper(key);
            for (size_t i = 0; i < ELEMENTS.size(); ++i)
                if (element == ELEMENTS[i]) def.elements[i] = as_int(&value, 0);
        }
    }

    const std::vector<const Json*> recovery = object_entries(member(Field::RecoveryItems));
    def.recovery_items.reserve(recovery.size());
    for (const Json* entry : recovery)
        def.recovery_items.push_back(EnemyRecoveryItem{
            optional_text(*entry, "item"), as_int(find_member(*entry, "quantity"), 0),
            as_int(find_member(*entry, "hp"), 0),
            as_int(find_member(*entry, "threshold_percent"), 50)});
    const std::vector<const Json*> whetstones = object_entries(member(Field::Whetstones));
    def.whetstones.reserve(whetstones.size());
    for (const Json* entry : whetstones)
        def.whetstones.push_back(EnemyWhetstone{
            optional_text(*entry, "item"), as_int(find_member(*entry, "quantity"), 0),
            upper_member(*entry, "element"), as_int(find_member(*entry, "hits"), 5),
            optional_text(*entry, "text")});
    const std::vector<const Json*> carried = object_entries(member(Field::CarriedItems));
    def.carried_items.reserve(carried.size());
    for (const Json* entry : carried) {
        const Json* item = find_member(*entry, "item");
        const int quantity = as_int(find_member(*entry, "quantity"), 1);
        def.carried_items.push_back(EnemyCarriedItem{
            item != nullptr ? plain_text(*item) : std::string(), quantity < 1 ? 1 : quantity,
            as_int(find_member(*entry, "drop_chance"), 100)});
    }

    def.defeat_text = read_defeat_text(member(Field::DefeatText));
    def.encounter_phases =
        read_encounter(member(Field::BattleSequence), member(Field::BattleIntro));
    def.tracks_player = is_truthy(member(Field::TracksPlayer));
    // Empty names and pronouns are skipped; others are stored upper-cased.
    if (std::optional<std::string> name = nonempty_text(member(Field::DisplayName)))
        def.display_name = text::upper(*name);
    if (std::optional<std::string> pronoun = nonempty_text(member(Field::ReflexivePronoun)))
        def.reflexive_pronoun = text::upper(*pronoun);
    return def;
}

const EnemyDef& fallback_enemy_def() {
    // Kept static because the fallback def's raw pointer refers to this JSON for the rest of the
    // program.
    static const Json written = {{"hp", 1}, {"damage_min", 1}, {"damage_max", 1}};
    // Built on the first call only; every later call returns the same object, which has an empty
    // id and defined set to false.
    static const EnemyDef fallback = [] {
        EnemyDef def = read_enemy_def("", written);
        def.defined = false;
        return def;
    }();
    return fallback;
}

}  // namespace korven::content
