/*
 * Resolves an enemy's offensive actions against the player. deal_enemy_damage is the shared core.
 * It may spend the attack moving the enemy one range band, or miss through drowning. Otherwise it
 * draws damage, spends an enchantment charge, rolls a critical, consults the player's stance,
 * subtracts defence, applies the blow and may disarm. The ordinary and heavy attacks wrap it with
 * their own damage bounds and the enemy's special, and record the enemy's last action for the
 * behaviour patterns to read.
 */
#include "engine/combat/enemy_attack.h"

#include <algorithm>
#include <iterator>

#include "engine/combat/hit.h"
#include "engine/combat/player_status.h"
#include "engine/combat/range_moves.h"
#include "engine/combat/reach.h"
#include "engine/content/json_fields.h"
#include "engine/content/settings.h"
#include "engine/text/case.h"
#include "engine/world/bag.h"
#include "engine/world/hands.h"
#include "engine/world/honing.h"
#include "engine/world/player_stats.h"
#include "engine/world/torch_light.h"

namespace korven::combat {

using namespace world;

namespace {

// Odds are percentages, so authored values outside 0..100 are pinned to that range.
int percent(int value) {
    return std::clamp(value, 0, 100);
}

// A band's index in RANGE_ORDER. A band not listed yields RANGE_ORDER's size, which places it past
// every listed band.
size_t band_position(std::string_view band) {
    return static_cast<size_t>(std::find(std::begin(RANGE_ORDER), std::end(RANGE_ORDER), band) -
                               std::begin(RANGE_ORDER));
}

// An enemy outside its preferred bands spends the attack on one step toward the first of them.
// None when it may strike from where it stands (or prefers no band at all).
std::optional<std::string> approach_line(Combatant& enemy, const content::EnemyDef& definition) {
    const std::string band = enemy_range(enemy);
    const std::string preferred = text::upper(definition.preferred_range);
    // The preference text is searched for the current band as a substring. A preference naming
    // several bands therefore lets the enemy strike from any of them.
    if (preferred.find(band) != std::string::npos) return std::nullopt;
    // The target is the first band in RANGE_ORDER that the preference names. The enemy steps
    // closer when its band stands later in the order and farther otherwise, and the move takes the
    // whole attack.
    for (std::string_view target : RANGE_ORDER) {
        if (preferred.find(target) == std::string::npos) continue;
        const BandStep step =
            band_position(band) > band_position(target) ? BandStep::Closer : BandStep::Farther;
        const std::string moved = band_one_step(band, step);
        enemy.set_range(moved);
        return "THE " + enemy.label() + " MOVES TO " + moved + " RANGE.";
    }
    return std::nullopt;
}

std::string_view kind_name(AttackKind kind) {
    return kind == AttackKind::Heavy ? "HEAVY" : "ATTACK";
}

// A bound of a released attack: its own when written, the enemy's when absent, 1 when it is
// anything but a whole number.
int attack_bound(const Json& attack, std::string_view key, int own) {
    // Examples: an absent damage_max keeps the enemy's own value, 7 stays 7, and 7.5 gives 1.
    const Json* value = content::find_member(attack, key);
    if (value == nullptr) return own;
    return content::is_integer(*value) ? content::clamp_to_int(*value) : 1;
}

}  // namespace

std::vector<std::string> deal_enemy_damage(Game& game, Combatant& enemy, int low, int high,
                                           AttackKind kind) {
    const content::EnemyDef& definition = enemy_def(game.tables(), enemy);
    if (std::optional<std::string> moved = approach_line(enemy, definition)) return {*moved};

    // The drowned mark is cleared by every attack that gets past the approach. It can spoil at
    // most this one blow, with a 25 percent draw.
    const bool drowned = enemy.drowned_this_turn().value_or(false);
    enemy.clear_drowned_this_turn();
    if (drowned && chance(game, 25))
        return {"DROWN RUINS THE " + enemy.label() + "'S ACCURACY. THE ATTACK MISSES."};

    int raw = draw_between(game, low, high);

    // The weapon's charge goes whatever becomes of the blow.
    const std::string element = text::upper(enemy.enchanted_element().value_or(""));
    const bool enchanted = !element.empty() && enemy.enchanted_hits_left() > 0;
    if (enchanted) enemy.set_enchanted_hits_left(enemy.enchanted_hits_left() - 1);

    const int crit_odds = percent(definition.crit);
    // The critical is drawn before the stance check, so a doubled blow can still be avoided.
    // Doubling applies to the raw draw before defence: a raw 6 becomes 12.
    const bool critical = crit_odds > 0 && chance(game, crit_odds);
    if (critical) raw *= 2;

    if (std::optional<std::vector<std::string>> avoided = stance_avoids_attack(game, enemy, kind))
        return *avoided;

    std::vector<std::string> lines;
    // Defence below 0 counts as 0. Defence is divided by the setting (at least 1), subtracted, and
    // floored at the minimum-damage setting. Example: raw 12, defence 7, divisor 2 gives 12 - 3 =
    // 9, unless the minimum is higher.
    const int divisor = std::max(1, game_setting(game, content::setting::passive_defense_divisor));
    int received = std::max(game_setting(game, content::setting::minimum_damage_received),
                            raw - std::max(0, player_defense(game)) / divisor);
    if (critical) lines.emplace_back("CRITICAL HIT.");
    // The stance's block acts on the damage left after defence. spend_stance follows even when the
    // block changed nothing.
    received = block_with_stance(game, kind, received, lines);
    spend_stance(game);
    game.player.hp -= received;
    lines.push_back("THE " + enemy.label() + (kind == AttackKind::Heavy ? " HITS" : " ATTACKS") +
                    " YOU FOR " + std::to_string(received) + " DAMAGE.");
    // Only ordinary attacks add to ordinary_blows_taken; heavy releases do not.
    if (kind == AttackKind::Attack) ++game.ordinary_blows_taken;

    // The element line follows the damage line. When the charge just spent was the last, the
    // enchantment is removed and its fading is announced.
    if (enchanted) {
        lines.push_back(element + " DAMAGE.");
        if (enemy.enchanted_hits_left() <= 0) {
            enemy.set_enchanted_element(std::nullopt);
            lines.push_back("THE " + element + " ENCHANTMENT ON THE " + enemy.label() +
                            "'S WEAPON FADES.");
        }
    }

    // A disarm needs a blow that did damage, a positive chance, and the attack's kind (ATTACK or
    // HEAVY) among the authored disarm actions. The chance is drawn last, only when the rest hold.
    if (definition.disarm && received > 0) {
        const int odds = percent(definition.disarm->chance);
        const std::vector<std::string>& actions = definition.disarm->actions;
        if (odds > 0 &&
            std::find(actions.begin(), actions.end(), kind_name(kind)) != actions.end() &&
            chance(game, odds)) {
            if (std::optional<std::string> line = disarm_player(game, enemy))
                lines.push_back(std::move(*line));
        }
    }
    return lines;
}

std::optional<std::string> disarm_player(Game& game, Combatant& enemy) {
    // The left hand is tried first. Only an item with authored minimum damage counts as a weapon,
    // and only the first one found is dropped.
    for (Hand hand : {Hand::Left, Hand::Right}) {
        const std::optional<std::string> held = hand_place(game.player, hand);
        if (!held) continue;
        const content::ItemDef* item = game.tables().item(*held);
        if (item == nullptr || !item->has_damage_min) continue;
        clear_hand(game, hand);
        // A torch knocked away goes out before it lands among the room's items.
        if (*held == kTorch) game.player.torch_lit = false;
        add_one(game.world.current_room(game.player).items, *held);
        clear_stale_honing(game);
        return "THE " + enemy.label() + " DISARMS YOU. THE " + *held + " FALLS INTO THE ROOM.";
    }
    return std::nullopt;
}

std::optional<std::string> maybe_apply_enemy_special(Game& game, Combatant& /*enemy*/,
                                                     const content::EnemySpecial& special) {
    const std::string status = text::upper(special.type);
    // An empty status type applies nothing and draws nothing. Otherwise one draw with the
    // special's chance decides.
    if (status.empty()) return std::nullopt;
    if (!chance(game, special.chance)) return std::nullopt;
    return apply_player_status(game, status, special.duration, special.damage);
}

std::vector<std::string> enemy_normal_attack(Game& game, Combatant& enemy) {
    const content::EnemyDef& definition = enemy_def(game.tables(), enemy);
    std::vector<std::string> lines = deal_enemy_damage(game, enemy, definition.damage_min,
                                                       definition.damage_max, AttackKind::Attack);
    // An enemy written HEAVY saves its special for the released blow.
    if (definition.special && text::upper(definition.pattern) != "HEAVY") {
        if (std::optional<std::string> line =
                maybe_apply_enemy_special(game, enemy, *definition.special))
            lines.push_back(std::move(*line));
    }
    // The last action is recorded even when the blow was spent moving toward a preferred band. The
    // DEFENSIVE and ELITE patterns read it.
    enemy.set_last_action("ATTACK");
    return lines;
}

std::vector<std::string> enemy_heavy_attack(Game& game, Combatant& enemy, const Json& attack) {
    const content::EnemyDef& definition = enemy_def(game.tables(), enemy);
    // The authored resolve text opens, then the shared blow's lines follow.
    std::vector<std::string> lines{content::optional_text(attack, "resolve")
                                       .value_or("THE " + enemy.label() + " RELEASES ITS ATTACK.")};
    // The bounds come from the prepared object, falling back to the enemy's own damage.
    const int low = attack_bound(attack, "damage_min", definition.damage_min);
    const int high = attack_bound(attack, "damage_max", definition.damage_max);
    for (std::string& line : deal_enemy_damage(game, enemy, low, high, AttackKind::Heavy))
        lines.push_back(std::move(line));
    // A heavy release always tries the special, whatever the enemy's pattern.
    if (definition.special) {
        if (std::optional<std::string> line =
                maybe_apply_enemy_special(game, enemy, *definition.special))
            lines.push_back(std::move(*line));
    }
    enemy.set_last_action("HEAVY");
    return lines;
}

}  // namespace korven::combat
