#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/json.h"

namespace korven::content {

// The five sections an item can come from; the section decides worn slots, what counts as a
// weapon for an offering, and whether the item's effect is usable.
enum class ItemCategory { Items, Weapons, Helms, Armors, Accessories };

struct ItemSection {
    ItemCategory category;
    std::string_view section;
};

// The five item sections in the order the item table merges them, which differs from the order
// the files are read.
inline constexpr ItemSection ITEM_SECTIONS[] = {
    {ItemCategory::Items, "items"},
    {ItemCategory::Weapons, "weapons"},
    {ItemCategory::Helms, "helms"},
    {ItemCategory::Armors, "armors"},
    {ItemCategory::Accessories, "accessories"},
};

std::string_view category_section(ItemCategory category);

// Where an item may be held, from its `type`. Any other type, or none, cannot be held.
enum class HandRule {
    None,
    LeftOnly,   // "SGL-L"
    RightOnly,  // "SGL-R"
    Either,     // "SGL-B"
    Both,       // "DBL": the same id fills both hands at once
};

// One rider of a damaging hit: a status the hit may put on its target.
struct StatusRider {
    std::string type;  // status name, upper-cased; empty when the entry names none
    int chance = 100;  // percent, as written (readers hold it to 0-100)
    int duration = 1;  // turns, as written
    int damage = 0;    // per turn, as written
};

// What USE does with an item of the effect table. Only the `items` section has effects; the
// members are kept as tested, in this order, by USE.
struct ItemEffect {
    std::optional<std::string> cure;  // status name upper-cased, when the member is truthy
    bool combat_escape = false;       // truthy member
    bool escape = false;              // truthy member; the rope itself is known by its id
    std::optional<int> hp;            // when the member is an integer
    const Json* raw = nullptr;        // the effect object as written
};

// One item definition, read once when the content loads, with every absent value applied.
// Integers that are absent or not integers (true and false included) take the absent value;
// flags follow the authored truth rule (`is_truthy`). Validation only checks some keys of some
// files, so every reader must cope with what passed unchecked; this is that one place.
struct ItemDef {
    std::string id;
    bool defined = false;  // false only for the shared definition of unknown ids
    ItemCategory category = ItemCategory::Items;
    const Json* raw = nullptr;  // the definition as written; an empty object when undefined

    std::string description;  // as written (text), empty when absent
    int weight = 0;

    // Hands: the `type` text decides, exactly as written; LOOK shows the text in `shown`.
    HandRule hands = HandRule::None;

    // Weapon family: absent is not the same as empty (range falls back to the id only when
    // the key is absent).
    std::optional<std::string> family;

    // Damage range: `has_damage_min` alone makes an item a weapon for disarming, enchanting
    // and whetstone recognition; striking and throwing need both keys.
    bool has_damage_min = false;
    bool has_damage_max = false;
    int damage_min = 0;
    int damage_max = 0;
    bool strikes() const { return has_damage_min && has_damage_max; }

    int crit = 0;
    bool throwable = false;
    bool sharpenable = false;
    std::string element;  // upper-cased; empty when absent

    // Only for category `items` with an `effect` member; any other file's effect is ignored.
    std::optional<ItemEffect> effect;

    // Added while equipped (attack, defense, speed) or held (the bonuses).
    int attack = 0;
    int defense = 0;
    int speed = 0;
    int dodge_bonus = 0;
    int parry_bonus = 0;
    int block_bonus = 0;
    int stagger_bonus = 0;

    std::vector<StatusRider> status_effects;        // the entries that are objects, in order
    std::vector<std::string> instant_kill_targets;  // the entries that are texts, in order

    // What LOOK shows for the item: the values as written, each only when present.
    struct Shown {
        std::optional<std::string> damage;  // "{min}-{max}", when both keys are present
        std::optional<std::string> crit;
        std::optional<std::string> type;
    } shown;

    // The text judged for reach: the family in upper case, or the id when there is no family.
    std::string range_family() const;
    // A weapon for an offering: category `weapons`, or one of the blade and axe families.
    bool counts_as_offered_weapon() const;
    // Any id beginning "WHETSTONE" that has `damage_min`.
    bool is_whetstone() const;
};

// Reads one definition of the given section. Never fails: a definition that is not an object
// reads as an empty one.
ItemDef read_item_def(std::string id, ItemCategory category, const Json& definition);

// The definition every reader uses for an id that no file defines: weight 0, no hands, no
// damage, no effect.
const ItemDef& undefined_item_def();

}  // namespace korven::content
