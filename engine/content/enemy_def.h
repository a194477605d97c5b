#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/block_mode.h"
#include "engine/content/json.h"

namespace korven::content {

// One phase of encounter text: lines shown together, at once or paced.
struct EncounterPhase {
    BlockMode mode = BlockMode::Instant;  // "typewriter" is read as Dialogue
    std::vector<std::string> lines;       // never empty
};

// The status an enemy's attacks may put on the player. An empty type means no special.
struct EnemySpecial {
    std::string type;  // upper-cased
    int chance = 0;
    int duration = 1;
    int damage = 0;
};

// A telegraphed attack (`heavy` or `fire`): prepared on one turn, released on the next.
struct TelegraphedAttack {
    int damage_min = 1;  // the enemy's own range when absent; 1 when not an integer
    int damage_max = 1;
    std::optional<std::string> telegraph;  // the rule supplies the line when absent
    std::optional<std::string> resolve;
    int chance = 0;             // fire only
    bool empty = true;          // the object has no members
    const Json* raw = nullptr;  // copied into the combatant when prepared
};

struct EnemyParry {
    int chance = 0;  // as written; readers hold it to 0-100
    std::optional<std::string> text;
};

struct EnemyDisarm {
    int chance = 0;                    // as written; readers hold it to 0-100
    std::vector<std::string> actions;  // upper-cased; ["ATTACK"] when absent
};

struct EnemyResistance {
    std::string type;          // upper-cased; empty when absent
    int damage_reduction = 0;  // `damage_reduction`, else `reduction`, else 0
    bool empty = true;         // the object has no members
    const Json* raw = nullptr;
    // The integer member `key` ("crit", "stagger", a status name in lower case), else 0.
    int value(std::string_view key) const;
};

// Entries of the enemy's stocks and loot, with their absent values. A combatant keeps its own
// copies of the stocks (`recovery_stock()`, `whetstone_stock()`) and spends those.
struct EnemyRecoveryItem {
    std::optional<std::string> item;  // the message says "RECOVERY ITEM" when absent
    int quantity = 0;
    int hp = 0;
    int threshold_percent = 50;  // as written; readers hold it to 0-100
};

struct EnemyWhetstone {
    std::optional<std::string> item;
    int quantity = 0;
    std::string element;  // upper-cased; readers skip an entry whose element is none of the four
    int hits = 5;
    std::optional<std::string> text;
};

struct EnemyCarriedItem {
    std::string item;       // as text
    int quantity = 1;       // at least 1
    int drop_chance = 100;  // as written; readers hold it to 0-100
};

// One enemy definition, read once when the content loads, with every absent value applied.
// Numeric keys that are absent or not integers take their absent value; flags follow the
// authored truth rule. An id without a definition fights with `fallback_enemy_def()`.
struct EnemyDef {
    std::string id;
    bool defined = false;
    const Json* raw = nullptr;  // the definition as written

    int hp = 1;
    int damage_min = 1;
    int damage_max = 1;
    int initiative = 0;
    int evasion = 0;
    int defense = 0;
    int crit = 0;
    int drain_bleeding = 0;
    std::string family;                // upper-cased; empty when absent
    std::string pattern = "STANDARD";  // as written
    std::optional<std::string> engine_fallback;
    std::string preferred_range = "CLOSE";  // as written
    std::string starting_range = "CLOSE";   // CLOSE, MID or FAR, from `preferred_range`

    std::optional<EnemySpecial> special;  // when `special` is an object
    std::optional<TelegraphedAttack> heavy;
    std::optional<TelegraphedAttack> fire;
    std::optional<int> guard_reduction;  // when `guard` is an object: its `reduction`, 3 absent
    std::optional<EnemyParry> parry;
    std::optional<EnemyDisarm> disarm;
    std::optional<EnemyResistance> resistance;
    // Element modifiers of FIRE, WATER, LIGHTNING, EARTH, in that order; missing ones are 0.
    std::array<int, 4> elements{};

    std::vector<EnemyRecoveryItem> recovery_items;  // the entries that are objects
    std::vector<EnemyWhetstone> whetstones;
    std::vector<EnemyCarriedItem> carried_items;

    // The lines shown at death; empty means the rule's own "THE {label} IS DEAD.".
    std::vector<std::string> defeat_text;
    // The encounter text: the battle sequence when it is a non-empty list (phases without
    // lines left out), else the battle intro as one paced phase.
    std::vector<EncounterPhase> encounter_phases;

    bool tracks_player = false;
    std::optional<std::string> display_name;   // upper-cased; only when non-empty
    std::string reflexive_pronoun = "ITSELF";  // upper-cased

    // The pattern that chooses the enemy's action: `engine_fallback` when present.
    const std::string& action_pattern() const {
        return engine_fallback ? *engine_fallback : pattern;
    }
    // The modifier of an element name (upper case); 0 for anything else.
    int element_modifier(std::string_view element) const;
    // Copies of the stock entries that are objects, as written, for a new combatant to spend.
    Json recovery_stock() const;
    Json whetstone_stock() const;
};

// Range bands, nearest first.
inline constexpr std::string_view RANGE_ORDER[] = {"CLOSE", "MID", "FAR"};

// The four element names, in the order of `EnemyDef::elements`.
inline constexpr std::array<std::string_view, 4> ELEMENTS = {"FIRE", "WATER", "LIGHTNING", "EARTH"};

// The band a `preferred_range` text starts in: the part before the first "/", trimmed, when it
// is exactly CLOSE, MID or FAR; MID for any other text.
std::string starting_range_of(std::string_view preferred_range);

// Reads one definition; never fails (a definition that is not an object reads as empty).
EnemyDef read_enemy_def(std::string id, const Json& definition);

// The definition of an id the enemies table lacks: hp 1, damage 1 to 1, nothing else.
const EnemyDef& fallback_enemy_def();

}  // namespace korven::content
