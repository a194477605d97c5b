/*
 * Gathers the damage steps that a strike or a throw shares once it lands. These are a roll between
 * two bounds, the attack bonus above a baseline, spending honing and enchantment charges, and
 * taking damage through the target's guard, defence, resistance and elemental modifier. Each
 * helper changes the player or the target held in `game` and answers message lines for the caller.
 * The exception is damage_through_defences, which appends its lines to the caller's vector
 * instead.
 */
#include "engine/combat/hit.h"

#include <algorithm>

#include "engine/combat/enemy_status.h"
#include "engine/text/case.h"
#include "engine/world/player_stats.h"

namespace korven::combat {

int draw_between(world::Game& game, int a, int b) {
    // The bounds are put in order, so a damage range may be passed either way round:
    // draw_between(game, 5, 2) asks randint for 2..5.
    return world::randint(game, std::min(a, b), std::max(a, b));
}

int attack_bonus(const world::Game& game, int baseline) {
    // The bonus is clamped at zero, so a weak attack never lowers the damage: attack 3 against
    // baseline 5 gives 0, and attack 8 gives 3.
    return std::max(0, world::player_attack(game) - baseline);
}

bool is_honed(const world::Game& game, const std::string& weapon) {
    return game.player.sharpened_weapon == weapon && game.player.sharpened_hits_left > 0;
}

std::vector<std::string> spend_honing(world::Game& game, const std::string& weapon) {
    world::Player& player = game.player;
    // The count never drops below 0, and the +1 line is added whatever count remains.
    player.sharpened_hits_left = std::max(0, player.sharpened_hits_left - 1);
    std::vector<std::string> lines = {"THE HONED EDGE ADDS +1 DAMAGE."};
    // Only when the last charge is spent is the honed weapon forgotten, which makes is_honed false
    // for it.
    if (player.sharpened_hits_left == 0) {
        player.sharpened_weapon.reset();
        lines.push_back("THE " + weapon + "'S EDGE DULLS.");
    }
    return lines;
}

std::vector<std::string> spend_enchantment(world::Game& game, const std::string& weapon) {
    world::Player& player = game.player;
    // A weapon other than the enchanted one, or an enchantment with no charges left, spends
    // nothing and gives no line.
    if (player.enchanted_weapon != weapon || player.enchanted_hits_left <= 0) return {};
    player.enchanted_hits_left -= 1;
    if (player.enchanted_hits_left > 0) return {};
    // The element is read here because the resets below clear it.
    const std::string element = text::upper(player.enchanted_element.value_or(""));
    player.enchanted_weapon.reset();
    player.enchanted_element.reset();
    return {"THE " + element + " ENCHANTMENT ON THE " + weapon + " FADES."};
}

int damage_through_defences(world::Game& game, world::Combatant& target, int damage,
                            const std::optional<std::string>& element, bool honed,
                            std::string_view pierce_line, std::vector<std::string>& lines) {
    const content::EnemyDef& def = world::enemy_def(game.tables(), target);
    // Guard and defence add up; a negative defence counts as 0 rather than letting extra damage
    // through.
    int reduction = target.guard() + std::max(0, def.defense);
    if (def.resistance && !def.resistance->empty) {
        const std::string& type = def.resistance->type;
        // Plain steel is what MELEE and COMMON_STEEL resist; an element passes through them.
        if (!element || (type != "MELEE" && type != "COMMON_STEEL"))
            reduction += def.resistance->damage_reduction;
    }
    // A positive modifier resists the element and adds to the reduction. A negative one marks a
    // weakness and adds its size to the damage: a modifier of -2 turns 5 damage into 7.
    const int modifier = elemental_damage_modifier(game, target, element);
    if (modifier > 0) reduction += modifier;
    if (modifier < 0) {
        damage += -modifier;
        lines.push_back("THE " + target.label() + " IS WEAK TO " + *element + ". +" +
                        std::to_string(-modifier) + " DAMAGE.");
    }
    if (element) lines.push_back(*element + " DAMAGE.");
    // A honed hit pierces on a 45% roll. The reduction is zeroed and the guard broken, so nothing
    // is resisted and no resist line follows.
    if (honed && world::chance(game, 45)) {
        lines.emplace_back(pierce_line);
        reduction = 0;
        target.set_guard(0);
    }
    // Worked: damage 4 against reduction 6 resists 4, leaving 0. Any non-zero reduction spends the
    // guard, even when the defence alone made it.
    if (reduction != 0) {
        const int reduced = std::min(damage, reduction);
        damage = std::max(0, damage - reduced);
        target.set_guard(0);
        lines.push_back("THE " + target.label() + " RESISTS " + std::to_string(reduced) +
                        " DAMAGE.");
    }
    return damage;
}

std::string enemy_hp_line(const world::Combatant& combatant) {
    return combatant.label() + " HP: " + std::to_string(combatant.hp()) + "/" +
           std::to_string(combatant.max_hp());
}

std::vector<std::string> numbered_enemy_lines(world::Game& game) {
    std::vector<std::string> lines;
    int n = 0;
    // `++n` numbers from 1, in the order living_enemies answers.
    for (const world::Combatant& enemy : world::living_enemies(game))
        lines.push_back(std::to_string(++n) + ". " + enemy.label());
    return lines;
}

}  // namespace korven::combat
