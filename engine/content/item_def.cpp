#include "engine/content/item_def.h"

#include <array>

#include "engine/content/json_fields.h"
#include "engine/text/case.h"

namespace korven::content {
namespace {

// Families that make an item a weapon for an offering, whatever file it comes from.
constexpr std::array<std::string_view, 5> kOfferedWeaponFamilies = {
    "DAGGER", "BROADSWORD", "GREATSWORD", "FLAIL", "GREAT AXE"};

HandRule hand_rule(const Json* type) {
    if (type == nullptr || !type->is_string()) return HandRule::None;
    const std::string& text = type->get_ref<const std::string&>();
    if (text == "SGL-L") return HandRule::LeftOnly;
    if (text == "SGL-R") return HandRule::RightOnly;
    if (text == "SGL-B") return HandRule::Either;
    if (text == "DBL") return HandRule::Both;
    return HandRule::None;
}

// A text value upper-cased; any other value (null aside) as JSON writes it, upper-cased.
std::string upper_text(const Json* value) {
    if (value == nullptr || value->is_null()) return "";
    return text::upper(plain_text(*value));
}

ItemEffect read_effect(const Json& effect) {
    ItemEffect out;
    out.raw = &effect;
    if (const Json* cure = find_member(effect, "cure"); is_truthy(cure))
        out.cure = upper_text(cure);
    out.combat_escape = is_truthy(find_member(effect, "combat_escape"));
    out.escape = is_truthy(find_member(effect, "escape"));
    if (const Json* hp = find_member(effect, "hp"); hp != nullptr && is_integer(*hp))
        out.hp = clamp_to_int(*hp);
    return out;
}

std::vector<StatusRider> read_riders(const Json* list) {
    std::vector<StatusRider> riders;
    if (list == nullptr || !list->is_array()) return riders;
    for (const Json& entry : *list) {
        if (!entry.is_object()) continue;
        StatusRider rider;
        rider.type = upper_text(find_member(entry, "type"));
        rider.chance = as_int(find_member(entry, "chance"), 100);
        rider.duration = as_int(find_member(entry, "duration"), 1);
        rider.damage = as_int(find_member(entry, "damage"), 0);
        riders.push_back(std::move(rider));
    }
    return riders;
}

std::vector<std::string> read_texts(const Json* list) {
    std::vector<std::string> texts;
    if (list == nullptr || !list->is_array()) return texts;
    for (const Json& entry : *list)
        if (entry.is_string()) texts.push_back(entry.get<std::string>());
    return texts;
}

}  // namespace

std::string_view category_section(ItemCategory category) {
    for (const ItemSection& entry : ITEM_SECTIONS)
        if (entry.category == category) return entry.section;
    return "";
}

std::string ItemDef::range_family() const {
    return text::upper(family ? *family : id);
}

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
    return has_damage_min && std::string_view(id).starts_with("WHETSTONE");
}

ItemDef read_item_def(std::string id, ItemCategory category, const Json& definition) {
    ItemDef def;
    def.id = std::move(id);
    def.defined = true;
    def.category = category;
    def.raw = &definition;
    const Json& d = definition;

    if (const Json* text = find_member(d, "description")) def.description = plain_text(*text);
    def.weight = as_int(find_member(d, "weight"), 0);

    const Json* type = find_member(d, "type");
    def.hands = hand_rule(type);

    if (const Json* family = find_member(d, "family"))
        def.family = family->is_null() ? std::string() : plain_text(*family);

    const Json* low = find_member(d, "damage_min");
    const Json* high = find_member(d, "damage_max");
    def.has_damage_min = low != nullptr;
    def.has_damage_max = high != nullptr;
    def.damage_min = as_int(low, 0);
    def.damage_max = as_int(high, 0);

    const Json* crit = find_member(d, "crit");
    def.crit = as_int(crit, 0);
    def.throwable = is_truthy(find_member(d, "throwable"));
    def.sharpenable = is_truthy(find_member(d, "sharpenable"));
    def.element = upper_text(find_member(d, "element"));

    if (category == ItemCategory::Items)
        if (const Json* effect = find_member(d, "effect")) def.effect = read_effect(*effect);

    def.attack = as_int(find_member(d, "attack"), 0);
    def.defense = as_int(find_member(d, "defense"), 0);
    def.speed = as_int(find_member(d, "speed"), 0);
    def.dodge_bonus = as_int(find_member(d, "dodge_bonus"), 0);
    def.parry_bonus = as_int(find_member(d, "parry_bonus"), 0);
    def.block_bonus = as_int(find_member(d, "block_bonus"), 0);
    def.stagger_bonus = as_int(find_member(d, "stagger_bonus"), 0);

    def.status_effects = read_riders(find_member(d, "status_effects"));
    def.instant_kill_targets = read_texts(find_member(d, "instant_kill_targets"));

    if (low != nullptr && high != nullptr)
        def.shown.damage = plain_text(*low) + "-" + plain_text(*high);
    if (crit != nullptr) def.shown.crit = plain_text(*crit);
    if (type != nullptr) def.shown.type = plain_text(*type);
    return def;
}

const ItemDef& undefined_item_def() {
    static const Json empty = Json::object();
    static const ItemDef undefined = [] {
        ItemDef def;
        def.raw = &empty;
        return def;
    }();
    return undefined;
}

}  // namespace korven::content
