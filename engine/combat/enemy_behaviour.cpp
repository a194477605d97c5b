/*
 * Decides what an enemy does on its turn. resolve_enemy_action works by priority: a prepared heavy
 * or fire attack is released first, then a recovery item is used at low hit points, then an
 * unenchanted weapon is enchanted from a whetstone. Only after that does the enemy's behaviour
 * pattern choose. The chosen action is recorded on the combatant, and later turns read it back to
 * alternate guards or avoid repeating a telegraph. Prepared attacks are copies of authored objects
 * tagged with their kind.
 */
#include "engine/combat/enemy_behaviour.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/combat/enemy_attack.h"
#include "engine/combat/player_status.h"
#include "engine/content/json_fields.h"
#include "engine/content/settings.h"
#include "engine/text/case.h"

namespace korven::combat {

using namespace world;

namespace {

using Action = std::vector<std::string> (*)(Game&, Combatant&);

std::vector<std::string> erratic(Game& game, Combatant& enemy) {
    // One draw of 1 to 3 picks an attack, a fade into a guard of at least 2 (a stronger existing
    // guard is kept), or a lost turn.
    switch (randint(game, 1, 3)) {
        case 1:
            return enemy_normal_attack(game, enemy);
        case 2:
            enemy.set_guard(std::max(enemy.guard(), 2));
            return {"THE " + enemy.label() + " FADES AND BECOMES HARDER TO STRIKE."};
        default:
            return {"THE " + enemy.label() + " HESITATES, HALF IN THIS WORLD."};
    }
}

// Opens with a guard and alternates; any other action in between leads to a guard again.
std::vector<std::string> defensive(Game& game, Combatant& enemy) {
    if (enemy.last_action() == "GUARD") return enemy_normal_attack(game, enemy);
    return enemy_guard(game, enemy);
}

std::vector<std::string> predator(Game& game, Combatant& enemy) {
    std::vector<std::string> lines = enemy_normal_attack(game, enemy);
    // Without a bleed on the player this is a plain attack. With one, the enemy heals by its
    // drain_bleeding value, capped at max_hp, and only while it is still alive.
    if (!has_player_status(game, "BLEED")) return lines;
    lines.push_back("THE " + enemy.label() + " PRESSES THE SCENT OF BLOOD.");
    const int drain = enemy_def(game.tables(), enemy).drain_bleeding;
    if (drain > 0 && enemy.is_alive()) {
        enemy.set_hp(std::min(enemy.max_hp(), enemy.hp() + drain));
        lines.push_back("THE " + enemy.label() + " DRINKS STRENGTH FROM YOUR BLOOD.");
    }
    return lines;
}

bool has_guard(const content::EnemyDef& definition) {
    // An enemy can guard when its definition has a guard reduction, or when its raw data carries a
    // non-null guard member.
    if (definition.guard_reduction) return true;
    if (definition.raw == nullptr || !definition.raw->is_object()) return false;
    const Json* guard = content::find_member(*definition.raw, "guard");
    return guard != nullptr && !guard->is_null();
}

// Each condition draws only when the ones before it on its line hold.
std::vector<std::string> elite(Game& game, Combatant& enemy) {
    const content::EnemyDef& definition = enemy_def(game.tables(), enemy);
    const std::optional<std::string> last = enemy.last_action();
    // Fire is skipped right after a fire was prepared, so the same telegraph is not repeated back
    // to back. The prepared object is the authored fire data tagged kind fire, or just the tag
    // when that data is missing or not an object.
    if (definition.fire && last != "PREPARE_FIRE" && chance(game, definition.fire->chance)) {
        Json prepared = definition.fire->raw != nullptr && definition.fire->raw->is_object()
                            ? *definition.fire->raw
                            : Json::object();
        prepared["kind"] = "fire";
        enemy.set_prepared(std::move(prepared));
        enemy.set_last_action("PREPARE_FIRE");
        return {definition.fire->telegraph.value_or("THE " + enemy.label() + " PREPARES FIRE.")};
    }
    // Heavy is likewise skipped right after a heavy release. prepare_heavy may still fall back to
    // an attack.
    if (definition.heavy && last != "HEAVY" &&
        chance(game, game_setting(game, content::setting::elite_heavy_chance)))
        return prepare_heavy(game, enemy);
    // The product is widened so that doubling hp cannot overflow. At half hit points or less (e.g.
    // 10 of 20), an attack gets its own draw.
    if (static_cast<long long>(enemy.hp()) * 2 <= enemy.max_hp() &&
        chance(game, game_setting(game, content::setting::elite_low_hp_attack_chance)))
        return enemy_normal_attack(game, enemy);
    if (has_guard(definition) &&
        chance(game, game_setting(game, content::setting::elite_guard_chance)))
        return enemy_guard(game, enemy);
    // When every draw fails, the elite attacks.
    return enemy_normal_attack(game, enemy);
}

// Behaviour patterns; any pattern not listed makes an ordinary attack.
constexpr std::array<std::pair<std::string_view, Action>, 6> PATTERNS{{
    {"ERRATIC", erratic},
    {"DEFENSIVE", defensive},
    {"HEAVY", prepare_heavy},
    {"PREDATOR", predator},
    {"ELITE", elite},
    {"RELENTLESS", enemy_normal_attack},
}};

Action pattern_action(const content::EnemyDef& definition) {
    // Matching ignores the authored pattern's case. An unknown or empty pattern attacks.
    const std::string pattern = text::upper(definition.action_pattern());
    for (const auto& [name, action] : PATTERNS)
        if (name == pattern) return action;
    return enemy_normal_attack;
}

}  // namespace

std::vector<std::string_view> behaviour_patterns() {
    std::vector<std::string_view> names;
    for (const auto& entry : PATTERNS)
        names.push_back(entry.first);
    return names;
}

std::vector<std::string> resolve_enemy_action(Game& game, Combatant& enemy) {
    // The prepared object is copied and cleared before release, so the attack fires once and the
    // release reads a copy the combatant no longer holds.
    if (const Json* waiting = enemy.prepared()) {
        const Json attack = *waiting;
        enemy.clear_prepared();
        return enemy_heavy_attack(game, enemy, attack);
    }
    // Each of these answers no lines when it does nothing, which passes the turn to the next step.
    if (std::vector<std::string> lines = enemy_recovery_action(enemy); !lines.empty()) return lines;
    if (std::vector<std::string> lines = enemy_whetstone_action(enemy); !lines.empty())
        return lines;
    return pattern_action(enemy_def(game.tables(), enemy))(game, enemy);
}

std::vector<std::string> enemy_recovery_action(Combatant& enemy) {
    Json& items = enemy.recovery_items();
    if (!items.is_array()) return {};
    // max_hp is taken as at least 1 and widened so the percentage test cannot overflow.
    const long long max_hp = std::max(1, enemy.max_hp());
    // Entries are tried in order. The first usable one is consumed and ends the turn.
    for (Json& entry : items) {
        if (!entry.is_object()) continue;
        const int quantity = content::int_member(entry, "quantity");
        if (quantity <= 0) continue;
        const int threshold =
            std::clamp(content::int_member(entry, "threshold_percent", 50), 0, 100);
        // Example: hp 9 of 20 at threshold 50 gives 900 > 1000, which is false, so the item may be
        // used. At hp 11, 1100 > 1000 skips it.
        if (static_cast<long long>(enemy.hp()) * 100 > max_hp * threshold) continue;
        const int amount = std::max(0, content::int_member(entry, "hp"));
        if (amount == 0 || enemy.hp() >= enemy.max_hp()) continue;
        // Healing is capped at the missing hit points. At 18 of 20, a 5 HP item heals 2 and is
        // still spent whole.
        const int healed = std::min(amount, enemy.max_hp() - enemy.hp());
        enemy.set_hp(enemy.hp() + healed);
        entry["quantity"] = quantity - 1;
        enemy.set_last_action("USE_ITEM");
        const std::string item = content::optional_text(entry, "item").value_or("RECOVERY ITEM");
        return {"THE " + enemy.label() + " USES " + item + " AND RECOVERS +" +
                std::to_string(healed) + " HP."};
    }
    return {};
}

std::vector<std::string> enemy_whetstone_action(Combatant& enemy) {
    // No new enchantment is made while a charge remains.
    if (enemy.enchanted_hits_left() > 0) return {};
    Json& stones = enemy.whetstones();
    if (!stones.is_array()) return {};
    for (Json& entry : stones) {
        if (!entry.is_object()) continue;
        const int quantity = content::int_member(entry, "quantity");
        if (quantity <= 0) continue;
        const std::string element =
            text::upper(content::optional_text(entry, "element").value_or(""));
        // Only elements listed in content::ELEMENTS count. A stone of any other element is skipped
        // and kept.
        if (std::find(content::ELEMENTS.begin(), content::ELEMENTS.end(), element) ==
            content::ELEMENTS.end())
            continue;
        entry["quantity"] = quantity - 1;
        enemy.set_enchanted_element(element);
        // Hits default to 5 and are at least 1.
        enemy.set_enchanted_hits_left(std::max(1, content::int_member(entry, "hits", 5)));
        enemy.set_last_action("USE_WHETSTONE");
        return {
            content::optional_text(entry, "text")
                .value_or("THE " + enemy.label() + " ENCHANTS ITS WEAPON WITH " + element + ".")};
    }
    return {};
}

std::vector<std::string> enemy_guard(Game& game, Combatant& enemy) {
    // Sets the guard to the authored reduction, or 3, replacing any current guard.
    enemy.set_guard(enemy_def(game.tables(), enemy).guard_reduction.value_or(3));
    enemy.set_last_action("GUARD");
    return {"THE " + enemy.label() + " GUARDS."};
}

std::vector<std::string> prepare_heavy(Game& game, Combatant& enemy) {
    const content::EnemyDef& definition = enemy_def(game.tables(), enemy);
    // With no heavy data, or data marked empty, the heavy falls back to an ordinary attack.
    if (!definition.heavy || definition.heavy->empty) return enemy_normal_attack(game, enemy);
    // The prepared object is the authored heavy data, or an empty object, tagged kind heavy.
    // resolve_enemy_action releases it on the enemy's next action.
    Json prepared = definition.heavy->raw != nullptr ? *definition.heavy->raw : Json::object();
    prepared["kind"] = "heavy";
    enemy.set_prepared(std::move(prepared));
    enemy.set_last_action("PREPARE_HEAVY");
    return {
        definition.heavy->telegraph.value_or("THE " + enemy.label() + " PREPARES A HEAVY STRIKE.")};
}

}  // namespace korven::combat
