/*
 * Keeps an enemy's lasting conditions as maps in its JSON record and turns them into effects.
 * Weapon hits write entries through give_enemy_status; elemental and socketed hits write them
 * through apply_whetstone_hit_effect, using the RIDERS table. At the start of each enemy turn,
 * tick_enemy_state applies BLEED and BURN damage and counts down the statuses, the disabled map
 * and the cooldowns. The queries read those same maps, and the WEAKNESSES table feeds the modifier
 * applied to elemental damage.
 */
#include "engine/combat/enemy_status.h"

#include <algorithm>
#include <array>

#include "engine/content/json_fields.h"
#include "engine/text/case.h"

namespace korven::combat {
namespace {

// Statuses that hurt the enemy at the start of each of its turns.
bool hurts_each_turn(std::string_view status) {
    return status == "BLEED" || status == "BURN";
}

// Statuses from a weapon that also keep the enemy from acting.
bool disables(std::string_view status) {
    return status == "STUN" || status == "BIND";
}

// Counts every integer of the map down by one and drops those that reach 0.
void count_down(Json& counters) {
    if (!counters.is_object()) return;
    // A map that is not an object is left as it is. Names are gathered and erased after the loop
    // so the map is not changed while it is being iterated; an entry at 1 drops to 0 and is
    // removed.
    std::vector<std::string> done;
    for (auto& [name, left] : counters.items()) {
        const int now = content::as_int(left) - 1;
        if (now > 0)
            left = now;
        else
            done.push_back(name);
    }
    for (const std::string& name : done)
        counters.erase(name);
}

// Each row is one rider effect: the status it sets, its fixed duration, at most one extra field
// stored beside the duration, and the announcement text.
struct RiderRule {
    std::string_view effect;
    std::string_view status;
    int duration;
    std::string_view extra_key;  // empty: the entry holds its duration only
    int extra;
    std::string_view line_tail;  // after "THE {label}"
};

constexpr std::array<RiderRule, 5> RIDERS = {{
    {"WATER", "DROWN", 3, "accuracy_penalty", 25, " SUFFERS DROWN. ACCURACY FALLS."},
    {"FIRE", "BURN", 3, "damage", 1, " BURNS."},
    {"LIGHTNING", "SHOCK", 1, "", 0, " SUFFERS SHOCK."},
    {"EARTH", "BIND", 3, "speed_penalty", 3, " IS BOUND. SPEED FALLS."},
    {"CONFUSE", "CONFUSE", 3, "", 0, " IS CONFUSED."},
}};

// Who is weak to an element: by family, or by the enemy's id (exactly, or containing a word).
struct Weakness {
    std::string_view element;
    std::array<std::string_view, 3> families;
    std::array<std::string_view, 2> exact_ids;
    std::string_view id_part;  // empty: none
};

// Arrays shorter than their slots are padded with empty names, which listed ignores. An enemy
// named GOLD SKELETON is weak to LIGHTNING by exact id and to EARTH because its id contains
// SKELETON. It is not weak to FIRE by id, since that row matches SKELETON exactly.
constexpr std::array<Weakness, 4> WEAKNESSES = {{
    {"WATER", {"MUMMY", "BAT", "VAMPYRE"}, {}, ""},
    {"FIRE", {"MUMMY", "BAT", "VAMPYRE"}, {"SKELETON"}, ""},
    {"LIGHTNING", {"BAT", "FAE"}, {"GOLD SKELETON", "SILVER SKELETON"}, ""},
    {"EARTH", {"MUMMY"}, {}, "SKELETON"},
}};

bool listed(const auto& names, std::string_view value) {
    return std::any_of(names.begin(), names.end(),
                       [&](std::string_view name) { return !name.empty() && name == value; });
}

}  // namespace

std::vector<std::pair<std::string_view, std::string_view>> element_statuses() {
    std::vector<std::pair<std::string_view, std::string_view>> pairs;
    for (const RiderRule& rider : RIDERS)
        pairs.emplace_back(rider.effect, rider.status);
    return pairs;
}

Json& enemy_statuses(Combatant& combatant) {
    return combatant.statuses();
}

bool enemy_has_status(const Combatant& combatant, std::string_view status) {
    const Json* statuses = content::find_member(combatant.record(), "statuses");
    if (statuses == nullptr || !statuses->is_object()) return false;
    const Json* entry = content::find_member(*statuses, status);
    // An entry that is not a map counts as absent, as it does in tick_enemy_state, which skips
    // such entries.
    return entry != nullptr && entry->is_object();
}

bool enemy_disabled(const Combatant& combatant) {
    const Json* disabled = content::find_member(combatant.record(), "disabled");
    if (disabled == nullptr || !disabled->is_object()) return false;
    // Reads the map without changing it; only a count above zero disables.
    return std::any_of(disabled->begin(), disabled->end(),
                       [](const Json& left) { return content::as_int(left) > 0; });
}

std::vector<std::string> tick_enemy_state(world::Game& /*game*/, Combatant& combatant) {
    std::vector<std::string> lines;
    // Guard lasts only until this enemy's next turn begins.
    combatant.set_guard(0);
    Json& statuses = combatant.statuses();
    std::vector<std::string> ended;
    for (auto& [name, entry] : statuses.items()) {
        if (!entry.is_object()) continue;
        if (hurts_each_turn(name)) {
            // Negative damage counts as 0 and adds no line.
            const int damage = std::max(0, content::as_int(content::find_member(entry, "damage")));
            combatant.set_hp(combatant.hp() - damage);
            if (damage > 0)
                lines.push_back(name + " DEALS " + std::to_string(damage) + " DAMAGE TO THE " +
                                combatant.label() + ".");
        }
        // A missing duration reads as 1, so that status ends on this tick; a duration of 3 becomes
        // 2 and the status stays.
        const int left = content::as_int(content::find_member(entry, "duration"), 1) - 1;
        if (left > 0)
            entry["duration"] = left;
        else
            ended.push_back(name);
    }
    for (const std::string& name : ended)
        statuses.erase(name);
    count_down(combatant.disabled());
    count_down(combatant.cooldowns());
    return lines;
}

std::string give_enemy_status(Combatant& combatant, std::string_view status, int duration,
                              int damage) {
    // give_enemy_status(c, "STUN", 0, -2) stores duration 1 and damage 0, and also one disabled
    // turn.
    const int turns = std::max(1, duration);
    combatant.statuses()[std::string(status)] =
        Json{{"duration", turns}, {"damage", std::max(0, damage)}};
    if (disables(status)) combatant.disabled()[std::string(status)] = turns;
    return "THE " + combatant.label() + " SUFFERS " + std::string(status) + ".";
}

std::vector<std::string> apply_whetstone_hit_effect(world::Game& game, Combatant& combatant,
                                                    const std::optional<std::string>& effect) {
    if (!effect || effect->empty() || !combatant.is_alive()) return {};
    // The 45 percent draw is made before the effect is matched against RIDERS.
    if (!world::chance(game, 45)) return {};
    for (const RiderRule& rider : RIDERS) {
        if (rider.effect != *effect) continue;
        Json entry = {{"duration", rider.duration}};
        // A rider overwrites any entry of the same status; LIGHTNING and CONFUSE store a duration
        // only.
        if (!rider.extra_key.empty()) entry[std::string(rider.extra_key)] = rider.extra;
        combatant.statuses()[std::string(rider.status)] = std::move(entry);
        return {"THE " + combatant.label() + std::string(rider.line_tail)};
    }
    return {};
}

bool enemy_is_weak_to_element(const world::Game& game, const Combatant& combatant,
                              std::string_view element) {
    const std::string family = world::enemy_def(game.tables(), combatant).family;
    const std::string id = text::upper(combatant.name());
    for (const Weakness& weakness : WEAKNESSES) {
        // Only the first row for the element is consulted; an element with no row is never a
        // weakness.
        if (weakness.element != element) continue;
        return listed(weakness.families, family) || listed(weakness.exact_ids, id) ||
               (!weakness.id_part.empty() && id.find(weakness.id_part) != std::string::npos);
    }
    return false;
}

int elemental_damage_modifier(const world::Game& game, const Combatant& combatant,
                              const std::optional<std::string>& element) {
    if (!element || element->empty()) return 0;
    const int authored = world::enemy_def(game.tables(), combatant).element_modifier(*element);
    // An authored modifier of 2 on a weak enemy gives -1, which means one more point of damage.
    return authored - (enemy_is_weak_to_element(game, combatant, *element) ? 3 : 0);
}

}  // namespace korven::combat
