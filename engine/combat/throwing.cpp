/*
 * Carries out THROW. throw_item works out the item meant, either from the named hand or from the
 * names held, worn and in the open bag. It shatters a potion and passes any held throwable weapon
 * to throw_equipped_weapon. That function resolves the enemy, opens the fight and rolls damage. It
 * then moves the weapon from the hand to the room's items before checking evasion, so the weapon
 * lands in the room whether or not it hits.
 */
#include "engine/combat/throwing.h"

#include <algorithm>

#include "engine/combat/defeat.h"
#include "engine/combat/enemy_status.h"
#include "engine/combat/hit.h"
#include "engine/combat/opening.h"
#include "engine/combat/player_status.h"
#include "engine/combat/targeting.h"
#include "engine/combat/turn_flow.h"
#include "engine/text/case.h"
#include "engine/text/words.h"
#include "engine/world/answer.h"
#include "engine/world/bag.h"
#include "engine/world/hands.h"
#include "engine/world/honing.h"
#include "engine/world/name_resolution.h"

namespace korven::combat {
namespace {

using world::answer;
using world::Combatant;
using world::CommandResult;
using world::Game;
using world::Hand;
using world::Time;

// The names the player could mean: what is held or worn, and the open bag's stacks.
std::vector<std::string> carried_names(const Game& game) {
    // Bag ids are added once each and only when not already held or worn, so a stack matching a
    // held item adds no second candidate.
    std::vector<std::string> names = world::equipped_item_names(game);
    if (const auto* bag = world::open_bag_stacks(game))
        for (const auto& [id, quantity] : *bag)
            if (std::find(names.begin(), names.end(), id) == names.end()) names.push_back(id);
    return names;
}

std::optional<Hand> hand_holding(const Game& game, std::string_view id) {
    for (Hand hand : {Hand::Left, Hand::Right})
        if (world::hand_place(game.player, hand) == id) return hand;
    return std::nullopt;
}

// A potion thrown shatters: no enemy is aimed at, and no turn passes to them.
CommandResult smash_potion(Game& game, std::string_view target) {
    if (!text::trim(target).empty())
        return world::refuse("YOU CANNOT AIM A POTION THROW AT AN ENEMY.");
    // A potion in a hand is used before one from the bag.
    if (std::optional<Hand> hand = hand_holding(game, "POTION")) {
        world::clear_hand(game, *hand);
    } else if (world::carried_item_count(game, "POTION") > 0) {
        world::remove_one(game.world.bag().contents, "POTION");
    } else {
        return world::refuse("YOU ARE NOT CARRYING THE POTION.");
    }
    return answer({"YOU HURL THE POTION.", "THE POTION SHATTERS."});
}

}  // namespace

CommandResult throw_item(Game& game, std::string_view item_phrase, std::string_view target,
                         std::string_view hand_phrase) {
    const std::string item_text = text::upper(text::trim(item_phrase));
    const std::string hand_text = text::upper(text::trim(hand_phrase));
    // The item phrase is used when given, else the hand words, so THROW LEFT alone still has a
    // phrase to check against containers.
    if (item_text.empty() && hand_text.empty()) return world::refuse("THROW WHAT?");
    const std::string phrase = item_text.empty() ? hand_text : item_text;
    if (phrase == "BAG") return world::refuse("YOU CANNOT THROW YOUR BAG.");

    const world::ContainerMatch container = world::resolve_container_name(game, phrase);
    if (container.ambiguous)
        return answer(world::container_ambiguity_lines(game, item_phrase), Time::Free);
    // Only containers other than the bag are refused; a phrase resolving to the bag goes on to
    // item lookup.
    if (container.container != nullptr && container.container->id != world::kBag)
        return world::refuse("YOU CANNOT THROW THE " + container.container->name + ".");

    std::string id;
    // With hand words the item comes from that hand and the item phrase is not matched; any hand
    // word but LEFT means the right hand.
    if (!hand_text.empty()) {
        const Hand hand = hand_text == "LEFT" ? Hand::Left : Hand::Right;
        const std::optional<std::string>& held = world::hand_place(game.player, hand);
        if (!held)
            return world::refuse("YOUR " + std::string(world::hand_name(hand)) + " HAND IS EMPTY.");
        id = *held;
    } else {
        const std::vector<std::string> names = carried_names(game);
        const world::NameMatch named = world::resolve_name(phrase, names);
        if (named.ambiguous) return world::refuse("BE MORE SPECIFIC.");
        if (!named.name) return world::refuse("YOU ARE NOT CARRYING THE " + phrase + ".");
        id = *named.name;
    }

    if (id == "POTION") return smash_potion(game, target);
    if (!game.tables().item_or_undefined(id).throwable)
        return world::refuse("YOU CANNOT THROW THAT.");
    // A throwable found only in the bag is refused, because the weapon must be in a hand.
    if (!hand_holding(game, id))
        return world::refuse("YOU MUST EQUIP THE " + id + " BEFORE THROWING IT.");
    return throw_equipped_weapon(game, id, target);
}

CommandResult throw_equipped_weapon(Game& game, const std::string& weapon,
                                    std::string_view target_phrase) {
    if (world::living_enemies(game).empty())
        return world::refuse("THERE IS NOTHING HERE TO THROW IT AT.");
    EnemyTarget found = resolve_enemy_target(game, target_phrase);
    if (found.ambiguous) {
        std::vector<std::string> lines = {"THROW IT AT WHAT?"};
        world::append_lines(lines, numbered_enemy_lines(game));
        return answer(std::move(lines), Time::Free);
    }
    if (!found.enemy) return world::refuse("NO " + std::string(target_phrase) + " HERE.");
    Combatant target = *found.enemy;

    const content::ItemDef& def = game.tables().item_or_undefined(weapon);
    // Said to take no time, so it is said before a fight could start behind it.
    if (!def.strikes()) return world::refuse("THE " + weapon + " HAS NO AUTHORED THROW DAMAGE.");

    // Unlike a strike, a throw does not stop on a blow landed during the opening; it stops only
    // when the enemies now hold the turn or the target died.
    std::vector<std::string> lines = start_combat_if_needed(game);
    if (!lines.empty() && (!players_turn_in_fight(game) || !target.is_alive()))
        return answer(std::move(lines));
    // A held player ends the turn here without throwing and without the status tick.
    for (auto* block : {consume_player_action_block, consume_player_bind_block}) {
        std::vector<std::string> held = block(game);
        if (held.empty()) continue;
        world::append_lines(lines, held);
        return answer(finish_player_turn(game, std::move(lines)));
    }

    // With the weapon in both hands, the left one throws.
    const Hand hand = game.player.eq_l == weapon ? Hand::Left : Hand::Right;
    int damage =
        draw_between(game, def.damage_min, def.damage_max) +
        attack_bonus(game, world::game_setting(game, content::setting::weapon_attack_baseline));
    // Here the crit doubles before honing: a draw of 4 that crits is 8 and honed 9, where a strike
    // with the same draw reaches 10.
    const int crit = std::clamp(def.crit - enemy_resistance(game, target, "crit"), 0, 100);
    const bool critical = world::chance(game, crit);
    if (critical) damage *= 2;
    // The element is read while the weapon is still held and before its enchantment is spent, so a
    // last enchantment charge still colours this throw.
    const std::optional<std::string> element = attack_element(game, weapon, hand);

    lines.push_back("YOU THROW THE " + weapon + " AT THE " + target.label() + ".");
    // The weapon leaves the hand and joins the room's items before the dodge check, so a dodged
    // throw also leaves it on the floor.
    world::clear_hand(game, hand);
    game.world.current_room(game.player).items[weapon] += 1;
    const std::string falls = "THE " + weapon + " FALLS INTO THE ROOM.";

    // Evasion is held to 0..100 and adds no guard, and a throw draws no parry.
    const int evasion = std::clamp(world::enemy_def(game.tables(), target).evasion, 0, 100);
    if (evasion > 0 && world::chance(game, evasion)) {
        lines.push_back("THE " + target.label() + " DODGES THE " + weapon + ".");
        lines.push_back(falls);
        return end_combat_action(game, std::move(lines));
    }

    if (critical) lines.push_back("CRITICAL HIT.");
    const bool honed = is_honed(game, weapon);
    // Honing is spent only on a throw that lands; a dodge keeps the charge.
    if (honed) {
        damage += 1;
        world::append_lines(lines, spend_honing(game, weapon));
    }
    world::append_lines(lines, spend_enchantment(game, weapon));

    damage = damage_through_defences(game, target, damage, element, honed,
                                     "PIERCE. THE HONED THROW IGNORES ALL DEFENSES.", lines);
    target.set_hp(target.hp() - damage);
    world::append_lines(lines, apply_whetstone_hit_effect(game, target, element));
    // This DAMAGE line shows the damage after the defences, where a strike reports its roll.
    lines.push_back("DAMAGE: " + std::to_string(damage));
    lines.push_back(falls);

    if (target.is_alive())
        lines.push_back(enemy_hp_line(target));
    else
        world::append_lines(lines, resolve_enemy_defeat(game, target));
    // Runs only on the landing path; the dodge return skips it.
    world::clear_stale_honing(game);
    return end_combat_action(game, std::move(lines));
}

}  // namespace korven::combat
