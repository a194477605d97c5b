/*
 * Carries out the ATTACK command with a held weapon or a fist. It picks the target and the
 * striking hand, and refuses strikes that cannot land before any time passes. It then opens the
 * fight if needed, rolls damage, checks parry and evasion, takes the damage through the enemy's
 * defences and reports the result. A Roll carries the damage and flags from fist_roll or
 * weapon_roll into attack_enemy. Socket, honing and enchantment charges are spent only once the
 * hit is known to land, and end_combat_action closes the turn.
 */
#include "engine/combat/strike.h"

#include <algorithm>

#include "engine/combat/defeat.h"
#include "engine/combat/enemy_status.h"
#include "engine/combat/hit.h"
#include "engine/combat/opening.h"
#include "engine/combat/player_status.h"
#include "engine/combat/reach.h"
#include "engine/combat/targeting.h"
#include "engine/combat/turn_flow.h"
#include "engine/content/json_fields.h"
#include "engine/text/case.h"
#include "engine/world/answer.h"

namespace korven::combat {
namespace {

using world::answer;
using world::Combatant;
using world::CommandResult;
using world::Game;
using world::Hand;
using world::Time;

// The rolled damage of the strike before anything reduces it, with its report lines.
struct Roll {
    // Includes the attack bonus, the honing point and any critical doubling; the DAMAGE line
    // reports this figure, not what gets through the defences.
    int damage = 0;
    bool critical = false;
    bool honed = false;
    // Set when the target's id is in the weapon's instant-kill list; the damage is then raised to
    // at least the target's remaining hp after defences.
    bool instant_kill = false;
    std::string strike_line;
};

// A fist never crits, is never honed and never kills outright; its damage is the unarmed range
// plus the bonus over the unarmed baseline.
Roll fist_roll(Game& game, const Combatant& target, Hand hand) {
    Roll roll;
    roll.damage =
        draw_between(game, world::game_setting(game, content::setting::unarmed_damage_min),
                     world::game_setting(game, content::setting::unarmed_damage_max)) +
        attack_bonus(game, world::game_setting(game, content::setting::unarmed_attack_baseline));
    roll.strike_line = "YOU STRIKE THE " + target.label() + " WITH YOUR " +
                       std::string(world::hand_name(hand)) + " FIST.";
    return roll;
}

Roll weapon_roll(Game& game, const Combatant& target, const std::string& weapon) {
    const content::ItemDef& def = game.tables().item_or_undefined(weapon);
    Roll roll;
    roll.damage =
        draw_between(game, def.damage_min, def.damage_max) +
        attack_bonus(game, world::game_setting(game, content::setting::weapon_attack_baseline));
    const std::vector<std::string>& kills = def.instant_kill_targets;
    roll.instant_kill = std::find(kills.begin(), kills.end(), target.name()) != kills.end();
    roll.honed = is_honed(game, weapon);
    // Honing adds its point before the critical check, so a crit doubles it too: a draw of 3 plus
    // a bonus of 1 is 4, honed 5, critical 10.
    if (roll.honed) roll.damage += 1;
    // The crit resistance comes off the weapon's crit chance and the result is held to 0..100:
    // crit 30 against resistance 50 gives 0, never a negative chance.
    const int crit = std::clamp(def.crit - enemy_resistance(game, target, "crit"), 0, 100);
    roll.critical = world::chance(game, crit);
    if (roll.critical) roll.damage *= 2;
    roll.strike_line = weapon.starts_with("WHETSTONE")
                           ? "YOU SMASH THE " + weapon + " INTO THE " + target.label() + "."
                           : "YOU ATTACK THE " + target.label() + " WITH THE " + weapon + ".";
    return roll;
}

// The enemy's parry chance against a weapon strike, 0 when it cannot parry.
int parry_chance(const Game& game, const Combatant& target) {
    const auto& parry = world::enemy_def(game.tables(), target).parry;
    return parry ? std::clamp(parry->chance, 0, 100) : 0;
}

std::string parry_line(const Game& game, const Combatant& target) {
    const auto& parry = world::enemy_def(game.tables(), target).parry;
    if (parry && parry->text) return *parry->text;
    return "THE " + target.label() + " PARRIES YOUR ATTACK.";
}

// A phasing enemy's guard makes it harder to hit as well as to hurt.
int strike_evasion(const Game& game, const Combatant& target) {
    const content::EnemyDef& def = world::enemy_def(game.tables(), target);
    // Only the ERRATIC pattern adds the combatant's current guard to the authored evasion; every
    // other pattern uses evasion alone.
    return def.evasion + (def.pattern == "ERRATIC" ? target.guard() : 0);
}

// The striking hand's socket: its effect on a fist, and its charge spent by every strike.
std::optional<std::string> socket_of(const Game& game, Hand hand) {
    const Json* socket = content::find_member(game.player.hand_elements, world::hand_name(hand));
    if (socket == nullptr || !socket->is_string()) return std::nullopt;
    return text::upper(socket->get<std::string>());
}

std::vector<std::string> spend_socket(Game& game, Hand hand) {
    const std::string side(world::hand_name(hand));
    const std::optional<std::string> socket = socket_of(game, hand);
    Json* hits = content::find_member(game.player.hand_element_hits, side);
    if (!socket || hits == nullptr || content::as_int(*hits) <= 0) return {};
    *hits = content::as_int(*hits) - 1;
    // The line appears only when the charge runs out: hits 1 becomes 0, then the element and its
    // counter are both erased for that hand and the fade is reported.
    if (content::as_int(*hits) > 0) return {};
    game.player.hand_elements.erase(side);
    game.player.hand_element_hits.erase(side);
    return {"THE " + *socket + " SOCKET ON YOUR " + side + " HAND FADES."};
}

// Stagger and the weapon's own status effects, after a weapon hit that did damage.
std::vector<std::string> weapon_follow_ups(Game& game, Combatant& target,
                                           const std::string& weapon) {
    std::vector<std::string> lines;
    const content::ItemDef& def = game.tables().item_or_undefined(weapon);
    const int stagger =
        std::clamp(def.stagger_bonus - enemy_resistance(game, target, "stagger"), 0, 100);
    if (stagger > 0 && world::chance(game, stagger) && target.is_alive()) {
        target.disabled()["STAGGERED"] = 1;
        lines.push_back("THE " + target.label() + " IS STAGGERED.");
    }
    if (!target.is_alive()) return lines;
    for (const content::StatusRider& rider : def.status_effects) {
        if (rider.type.empty()) continue;
        const int pct = std::clamp(
            rider.chance - enemy_resistance(game, target, text::lower(rider.type)), 0, 100);
        if (world::chance(game, pct))
            lines.push_back(give_enemy_status(target, rider.type, rider.duration, rider.damage));
    }
    return lines;
}

}  // namespace

CommandResult attack_enemy(Game& game, std::string_view target_phrase, std::string_view tool,
                           std::string_view hand_phrase) {
    if (world::living_enemies(game).empty())
        return world::refuse("THERE IS NOTHING HERE TO ATTACK.");

    EnemyTarget found = resolve_enemy_target(game, target_phrase);
    if (found.ambiguous) {
        std::vector<std::string> lines = {"ATTACK WHAT?"};
        world::append_lines(lines, numbered_enemy_lines(game));
        return answer(std::move(lines), Time::Free);
    }
    if (!found.enemy) return world::refuse("NO " + std::string(target_phrase) + " HERE.");
    Combatant target = *found.enemy;

    const StrikingHand striking =
        equipped_hand_for_tool(game, tool, world::hand_from_name(hand_phrase));
    // No hand also covers two different held items that both fit the tool phrase.
    if (!striking.hand) return world::refuse("YOU ARE NOT HOLDING " + std::string(tool) + ".");
    const Hand hand = *striking.hand;
    const std::optional<std::string>& weapon = striking.item;

    const std::string band = enemy_range(target);
    // Range is checked before the fight opens, so an out-of-reach strike neither starts combat nor
    // spends the turn.
    if (!weapon_reaches(game, weapon, band))
        return answer({"THE " + target.label() + " IS AT " + band + " RANGE.",
                       "YOUR " + weapon.value_or("FIST") + " CANNOT REACH."},
                      Time::Free);
    // Said to take no time, so it is said before a fight could start behind it.
    if (weapon && !game.tables().item_or_undefined(*weapon).strikes())
        return world::refuse("YOU CANNOT ATTACK WITH THE " + *weapon + ".");

    // Opening the fight may already have let enemies act. The strike stops there when a blow
    // landed, the turn went to the enemies or the target died, and only the opening lines are
    // answered.
    Opening opening = open_fight(game);
    std::vector<std::string> lines = std::move(opening.lines);
    if (!lines.empty() &&
        (opening.ordinary_blow_landed || !players_turn_in_fight(game) || !target.is_alive()))
        return answer(std::move(lines));

    // The bind block is tried only when the action block says nothing. The first one that holds
    // the player ends the turn through finish_player_turn, so the status tick of end_combat_action
    // does not run.
    for (auto* block : {consume_player_action_block, consume_player_bind_block}) {
        std::vector<std::string> held = block(game);
        if (held.empty()) continue;
        world::append_lines(lines, held);
        return answer(finish_player_turn(game, std::move(lines)));
    }

    Roll roll = weapon ? weapon_roll(game, target, *weapon) : fist_roll(game, target, hand);
    lines.push_back(roll.strike_line);

    // Only weapon strikes can be parried; a parried or dodged strike spends no socket, honing or
    // enchantment charge.
    if (weapon) {
        const int parry = parry_chance(game, target);
        if (parry > 0 && world::chance(game, parry)) {
            lines.push_back(parry_line(game, target));
            return end_combat_action(game, std::move(lines));
        }
    }
    const int evasion = strike_evasion(game, target);
    if (evasion > 0 && world::chance(game, evasion)) {
        lines.push_back("THE " + target.label() + " DODGES THE ATTACK.");
        return end_combat_action(game, std::move(lines));
    }

    if (roll.critical) lines.push_back("CRITICAL HIT.");
    lines.push_back("DAMAGE: " + std::to_string(roll.damage));

    // The element and the fist's socket effect are read before the charges are spent. Spending the
    // last charge erases the socket, and its element would otherwise be lost for this very hit.
    const std::optional<std::string> element = attack_element(game, weapon, hand);
    const std::optional<std::string> hand_effect = weapon ? std::nullopt : socket_of(game, hand);
    world::append_lines(lines, spend_socket(game, hand));
    if (roll.honed) world::append_lines(lines, spend_honing(game, *weapon));
    if (weapon) world::append_lines(lines, spend_enchantment(game, *weapon));

    int damage = damage_through_defences(game, target, roll.damage, element, roll.honed,
                                         "PIERCE. THE HONED STRIKE IGNORES ALL DEFENSES.", lines);
    // An instant kill still passes through the defences for their report lines, then takes at
    // least all remaining hp.
    if (roll.instant_kill) damage = std::max(damage, target.hp());
    target.set_hp(target.hp() - damage);

    world::append_lines(lines,
                        apply_whetstone_hit_effect(game, target, element ? element : hand_effect));
    // Stagger and statuses need a weapon and damage that got through; a fist or a fully absorbed
    // hit skips them.
    if (weapon && damage > 0) world::append_lines(lines, weapon_follow_ups(game, target, *weapon));

    if (target.is_alive())
        lines.push_back(enemy_hp_line(target));
    else
        world::append_lines(lines, resolve_enemy_defeat(game, target));
    return end_combat_action(game, std::move(lines));
}

}  // namespace korven::combat
