#include "engine/combat/enemy_turn.h"

#include <algorithm>

#include "engine/combat/boss_rewards.h"
#include "engine/combat/defeat.h"
#include "engine/combat/enemy_behaviour.h"
#include "engine/combat/enemy_status.h"
#include "engine/combat/hit.h"
#include "engine/combat/turn_flow.h"
#include "engine/world/answer.h"
#include "engine/world/game_over.h"
#include "engine/world/room_state.h"

namespace korven::combat {

using namespace world;

namespace {

// A confused enemy stops striking itself at this many blows, so a long run of lucky draws ends.
constexpr int kMostSelfAttacks = 100;

}  // namespace

ConfusionOutcome resolve_enemy_confusion(Game& game, Combatant& enemy) {
    ConfusionOutcome outcome;
    const content::EnemyDef& definition = enemy_def(game.tables(), enemy);
    int blows = 0;
    while (blows < kMostSelfAttacks && chance(game, 50)) {
        ++blows;
        const int damage = draw_between(game, definition.damage_min, definition.damage_max);
        enemy.set_hp(std::max(0, enemy.hp() - damage));
        outcome.lines.push_back("THE CONFUSED " + enemy.label() + " ATTACKS ITSELF FOR " +
                                std::to_string(damage) + " DAMAGE.");
        if (!enemy.is_alive()) {
            world::append_lines(outcome.lines, resolve_enemy_defeat(game, enemy));
            break;
        }
    }
    outcome.attacked_itself = blows > 0;
    return outcome;
}

std::vector<std::string> enemy_turn(Game& game) {
    if (current_combat_state(game) == nullptr) return {};
    std::vector<std::string> lines;
    for (Combatant& enemy : combat_order(game, living_enemies(game))) {
        // What holds the enemy back counts as it stood before its upkeep: a status given during
        // the player's action, or one with a single turn left, still costs this turn.
        const bool shocked = enemy_has_status(enemy, "SHOCK");
        const bool confused = enemy_has_status(enemy, "CONFUSE");
        const bool disabled = enemy_disabled(enemy);
        enemy.set_drowned_this_turn(enemy_has_status(enemy, "DROWN"));

        world::append_lines(lines, tick_enemy_state(game, enemy));
        if (!enemy.is_alive()) {
            world::append_lines(lines, resolve_enemy_defeat(game, enemy));
            continue;
        }
        if (shocked) {
            enemy.clear_prepared();
            lines.push_back("SHOCK COSTS THE " + enemy.label() + " ITS TURN.");
            continue;
        }
        if (disabled) {
            enemy.clear_prepared();
            lines.push_back("THE " + enemy.label() + " CANNOT ACT.");
            continue;
        }
        if (confused) {
            ConfusionOutcome confusion = resolve_enemy_confusion(game, enemy);
            world::append_lines(lines, std::move(confusion.lines));
            if (confusion.attacked_itself) continue;
        }
        world::append_lines(lines, resolve_enemy_action(game, enemy));
        if (game.player.hp <= 0) {
            world::append_lines(lines, enter_game_over(game));
            return lines;
        }
    }
    if (game.player.hp <= 0) return lines;
    if (!lines.empty()) {
        // The rewards may move the finale on and a spawned boss that wins its initiative strikes
        // at once: the hero's hit points and the fight are read again afterwards.
        world::append_lines(lines, finalize_dead_boss_rewards(game));
        if (game.player.hp <= 0) return lines;
        lines.push_back("HP: " + std::to_string(game.player.hp));
    }
    CombatState combat(game.world.current_room(game.player));
    if (combat.exists()) combat.set_turn(Turn::Player);
    return lines;
}

}  // namespace korven::combat
