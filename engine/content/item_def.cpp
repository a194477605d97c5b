/*
 * Turns one item definition into an ItemDef with its absent values applied, and answers questions
 * about the result. read_item_def finds every member it uses in one pass through kFields. It then
 * converts each member with the shared helpers or with the local readers for hands, effects,
 * riders and text lists. The effect is read only for the items category. The LOOK texts are built
 * last from the raw members, so they keep the authored form rather than the converted integers.
 */
#include "engine/content/item_def.h"

#include <array>

#include "engine/content/json_fields.h"
#include "engine/content/kind_names.h"
#include "engine/content/member_table.h"
#include "engine/content/record_keys.h"
#include "engine/text/case.h"

namespace korven::content {
namespace {

// Families that make an item a weapon for an offering, whatever file it comes from.
constexpr std::array<std::string_view, 5> kOfferedWeaponFamilies = {
    "DAGGER", "BROADSWORD", "GREATSWORD", "FLAIL", "GREAT AXE"};

// The members of a definition the item reader uses.
enum class Field {
    Description,
    Weight,
    Type,
    Family,
    DamageMin,
    DamageMax,
    Crit,
    Throwable,
    Sharpenable,
    Element,
    Effect,
    Attack,
    Defense,
    Speed,
    DodgeBonus,
    ParryBonus,
    BlockBonus,
    StaggerBonus,
    StatusEffects,
    InstantKillTargets,
};

constexpr std::array<MemberTable<Field, 20>::Entry, 20> kFieldNames{{
    {"description", Field::Description},
    {"weight", Field::Weight},
    {"type", Field::Type},
    {"family", Field::Family},
    {"damage_min", Field::DamageMin},
    {"damage_max", Field::DamageMax},
    {"crit", Field::Crit},
    {"throwable", Field::Throwable},
    {"sharpenable", Field::Sharpenable},
    {"element", Field::Element},
    {"effect", Field::Effect},
    {"attack", Field::Attack},
    {"defense", Field::Defense},
    {"speed", Field::Speed},
    {"dodge_bonus", Field::DodgeBonus},
    {"parry_bonus", Field::ParryBonus},
    {"block_bonus", Field::BlockBonus},
    {"stagger_bonus", Field::StaggerBonus},
    {"status_effects", Field::StatusEffects},
    {"instant_kill_targets", Field::InstantKillTargets},
}};
// The build fails whenever record_keys::lists_all rejects this table against the item keys.
static_assert(record_keys::lists_all(record_keys::item, kFieldNames));
constexpr MemberTable<Field, 20> kFields{kFieldNames};

enum class RiderField { Type, Chance, Duration, Damage };

constexpr std::array<MemberTable<RiderField, 4>::Entry, 4> kRiderFieldNames{{
    {"type", RiderField::Type},
    {"chance", RiderField::Chance},
    {"duration", RiderField::Duration},
    {"damage", RiderField::Damage},
}};
// The same compile-time check, for the members of one status_effects entry.
static_assert(record_keys::lists_all(record_keys::status_effect, kRiderFieldNames));
constexpr MemberTable<RiderField, 4> kRiderFields{kRiderFieldNames};

// Only an exact, case-sensitive match against HAND_RULE_NAMES gives a rule, so a number, a missing
// type or a spelling in other case yields None.
HandRule hand_rule(const Json* type) {
    if (type == nullptr || !type->is_string()) return HandRule::None;
    const std::string& text = type->get_ref<const std::string&>();
    for (const auto& [name, rule] : HAND_RULE_NAMES)
        if (text == name) return rule;
    return HandRule::None;
}

// A text value upper-cased; any other value (null aside) as JSON writes it, upper-cased.
std::string upper_text(const Json* value) {
    // Null reads like an absent member, so `"element": null` gives no element; true gives "TRUE"
    // and 3 gives "3".
    if (value == nullptr || value->is_null()) return "";
    if (value->is_string()) return text::upper(value->get_ref<const std::string&>());
    return text::upper(value->dump());
}

// The effect keeps the address of the JSON it came from, so that JSON must outlive the ItemDef.
ItemEffect read_effect(const Json& effect) {
    ItemEffect out;
    out.raw = &effect;
    // A cure of false or "" is untruthy and leaves cure empty.
    if (const Json* cure = find_member(effect, "cure"); is_truthy(cure))
        out.cure = upper_text(cure);
    out.combat_escape = is_truthy(find_member(effect, "combat_escape"));
    out.escape = is_truthy(find_member(effect, "escape"));
    // A non-integer hp such as 2.5 leaves hp empty.
    if (const Json* hp = find_member(effect, "hp"); hp != nullptr && is_integer(*hp))
        out.hp = clamp_to_int(*hp);
    return out;
}

// Non-object entries are skipped without leaving a gap; {"type": "poison"} reads as POISON with
// chance 100, duration 1 and damage 0.
std::vector<StatusRider> read_riders(const Json* list) {
    std::vector<StatusRider> riders;
    if (list == nullptr || !list->is_array()) return riders;
    riders.reserve(list->size());
    for (const Json& entry : *list) {
        if (!entry.is_object()) continue;
        const auto m = kRiderFields.members(entry);
        StatusRider& rider = riders.emplace_back();
        rider.type = upper_text(m[size_t(RiderField::Type)]);
        rider.chance = as_int(m[size_t(RiderField::Chance)], 100);
        rider.duration = as_int(m[size_t(RiderField::Duration)], 1);
        rider.damage = as_int(m[size_t(RiderField::Damage)], 0);
    }
    return riders;
}

// Entries that are not texts are dropped: ["GOBLIN", 3] gives ["GOBLIN"].
std::vector<std::string> read_texts(const Json* list) {
    std::vector<std::string> texts;
    if (list == nullptr || !list->is_array()) return texts;
    texts.reserve(list->size());
    for (const Json& entry : *list)
        if (entry.is_string()) texts.push_back(entry.get_ref<const std::string&>());
    return texts;
}

}  // namespace

// Searches ITEM_SECTIONS in order, giving an empty view for a category the table lacks.
std::string_view category_section(ItemCategory category) {
    for (const ItemSection& entry : ITEM_SECTIONS)
        if (entry.category == category) return entry.section;
    return "";
}

// An empty family gives "", not the id; only a missing family falls back.
std::string ItemDef::range_family() const {
    return text::upper(family ? *family : id);
}

// Unknown ids never count; in any other file, a family of "great axe" counts because it is
// compared upper-cased.
bool ItemDef::counts_as_offered_weapon() const {
    if (!defined) return false;
    if (category == ItemCategory::Weapons) return true;
    if (!family) return false;
    const std::string upper = text::upper(*family);
    for (std::string_view name : kOfferedWeaponFamilies)
        if (upper == name) return true;
    return false;
}

bool ItemDef::is_whetstone() const {
    // The prefix test is case-sensitive, so an id beginning "whetstone" never counts.
    return has_damage_min && std::string_view(id).starts_with("WHETSTONE");
}

ItemDef read_item_def(std::string id, ItemCategory category, const Json& definition) {
    ItemDef def;
    def.id = std::move(id);
    def.defined = true;
    def.category = category;
    // Only the address is kept, so the caller keeps the definition alive as long as the ItemDef.
    def.raw = &definition;
    // One pass over the definition finds every member it uses.
    const auto m = kFields.members(definition);
    // Yields nullptr for any member the definition lacks.
    const auto member = [&m](Field field) { return m[static_cast<size_t>(field)]; };

    if (const Json* text = member(Field::Description)) def.description = plain_text(*text);
    def.weight = as_int(member(Field::Weight), 0);

    const Json* type = member(Field::Type);
    def.hands = hand_rule(type);

    if (const Json* family = member(Field::Family))
        def.family = family->is_null() ? std::string() : plain_text(*family);

    const Json* low = member(Field::DamageMin);
    const Json* high = member(Field::DamageMax);
    // Presence is kept apart from the value, so a text damage_min still marks a weapon while
    // damage_min falls back to 0.
    def.has_damage_min = low != nullptr;
    def.has_damage_max = high != nullptr;
    def.damage_min = as_int(low, 0);
    def.damage_max = as_int(high, 0);

    const Json* crit = member(Field::Crit);
    def.crit = as_int(crit, 0);
    def.throwable = is_truthy(member(Field::Throwable));
    def.sharpenable = is_truthy(member(Field::Sharpenable));
    def.element = upper_text(member(Field::Element));

    // Effects of every other section are ignored.
    if (category == ItemCategory::Items)
        if (const Json* effect = member(Field::Effect)) def.effect = read_effect(*effect);

    def.attack = as_int(member(Field::Attack), 0);
    def.defense = as_int(member(Field::Defense), 0);
    def.speed = as_int(member(Field::Speed), 0);
    def.dodge_bonus = as_int(member(Field::DodgeBonus), 0);
    def.parry_bonus = as_int(member(Field::ParryBonus), 0);
    def.block_bonus = as_int(member(Field::BlockBonus), 0);
    def.stagger_bonus = as_int(member(Field::StaggerBonus), 0);

    def.status_effects = read_riders(member(Field::StatusEffects));
    def.instant_kill_targets = read_texts(member(Field::InstantKillTargets));

    // The shown text is built from the raw members: damage_min 2 with damage_max "4" shows "2-4"
    // even though damage_max reads as 0.
    if (low != nullptr && high != nullptr)
        def.shown.damage = plain_text(*low) + "-" + plain_text(*high);
    if (crit != nullptr) def.shown.crit = plain_text(*crit);
    if (type != nullptr) def.shown.type = plain_text(*type);
    return def;
}

const ItemDef& undefined_item_def() {
    // Gives the shared definition a real empty object as raw instead of null.
    static const Json empty = Json::object();
    static const ItemDef undefined = [] {
        ItemDef def;
        def.raw = &empty;
        return def;
    }();
    return undefined;
}

}  // namespace korven::content
