// Interim enemies' turn and boss rewards, written by fight-core so the fight links and its
// turn order can be exercised before the enemy behaviour lands: enemies keep their upkeep, lose
// turns to SHOCK and disablement, close in on their preferred band and make plain attacks against
// the player's stance. The enemy behaviour replaces this file whole.
#include <algorithm>

#include "engine/combat/boss_rewards.h"
#include "engine/combat/defeat.h"
#include "engine/combat/enemy_status.h"
#include "engine/combat/enemy_turn.h"
#include "engine/combat/range_moves.h"
#include "engine/combat/reach.h"
#include "engine/combat/stances.h"
#include "engine/combat/turn_flow.h"
#include "engine/content/settings.h"
#include "engine/world/game_over.h"
#include "engine/world/player_stats.h"
#include "engine/world/room_state.h"

namespace korven::combat {

using namespace world;

namespace {

void append(std::vector<std::string>& to, std::vector<std::string> lines) {
    for (std::string& line : lines)
        to.push_back(std::move(line));
}

// Either moves the enemy one band toward its preferred range, which uses up its action, or rolls
// damage against the player; a single call never does both.
std::vector<std::string> plain_attack(Game& game, Combatant& enemy) {
    const content::EnemyDef& definition = enemy_def(game.tables(), enemy);
    const std::string band = enemy_range(enemy);
    // preferred_range is searched as text, so the current band counts as preferred when its name
    // appears anywhere in it. Otherwise the goal is the first RANGE_ORDER band that appears in it.
    if (definition.preferred_range.find(band) == std::string::npos) {
        for (std::string_view target : RANGE_ORDER) {
            if (definition.preferred_range.find(target) == std::string::npos) continue;
            const size_t at = static_cast<size_t>(
                std::find(std::begin(RANGE_ORDER), std::end(RANGE_ORDER), band) -
                std::begin(RANGE_ORDER));
            const size_t goal = static_cast<size_t>(
                std::find(std::begin(RANGE_ORDER), std::end(RANGE_ORDER), target) -
                std::begin(RANGE_ORDER));
            // Earlier entries of RANGE_ORDER are treated as closer: an enemy further down the
            // order than its goal steps Closer, otherwise Farther, one band per turn.
            const std::string moved =
                band_one_step(band, at > goal ? BandStep::Closer : BandStep::Farther);
            enemy.set_range(moved);
            return {"THE " + enemy.label() + " MOVES TO " + moved + " RANGE."};
        }
    }
    std::vector<std::string> lines;
    // Damage is rolled before the stance check, so an attack the stance avoids still uses up this
    // draw.
    const int raw = randint(game, definition.damage_min, definition.damage_max);
    if (std::optional<std::vector<std::string>> avoided =
            stance_avoids_attack(game, enemy, AttackKind::Attack))
        return *avoided;
    const int divisor = std::max(1, game_setting(game, content::setting::passive_defense_divisor));
    // A divisor setting of 0 or less acts as 1. Defense is divided with integer division, then the
    // result is raised to the minimum: raw 8, defense 5 and divisor 2 give 8 - 2 = 6.
    int received = std::max(game_setting(game, content::setting::minimum_damage_received),
                            raw - std::max(0, player_defense(game)) / divisor);
    // Blocking may lower the amount and add its own lines before the attack line; the stance is
    // spent whether or not it blocked.
    received = block_with_stance(game, AttackKind::Attack, received, lines);
    spend_stance(game);
    game.player.hp -= received;
    lines.push_back("THE " + enemy.label() + " ATTACKS YOU FOR " + std::to_string(received) +
                    " DAMAGE.");
    return lines;
}

}  // namespace

std::vector<std::string> enemy_turn(Game& game) {
    if (current_combat_state(game) == nullptr) return {};
    std::vector<std::string> lines;
    for (Combatant& enemy : combat_order(game, living_enemies(game))) {
        // Both are read before the upkeep, so a status with one turn left still costs this turn.
        const bool shocked = enemy_has_status(enemy, "SHOCK");
        const bool disabled = enemy_disabled(enemy);
        append(lines, tick_enemy_state(game, enemy));
        if (!enemy.is_alive()) {
            append(lines, resolve_enemy_defeat(game, enemy));
            continue;
        }
        if (shocked || disabled) {
            enemy.clear_prepared();
            lines.push_back(shocked ? "SHOCK COSTS THE " + enemy.label() + " ITS TURN."
                                    : "THE " + enemy.label() + " CANNOT ACT.");
            continue;
        }
        append(lines, plain_attack(game, enemy));
        if (game.player.hp <= 0) {
            append(lines, enter_game_over(game));
            return lines;
        }
    }
    append(lines, finalize_dead_boss_rewards(game));
    // The HP line is shown whenever the player lives, even when no enemy acted; the turn returns
    // to the player only while a fight still exists.
    if (game.player.hp > 0) {
        lines.push_back("HP: " + std::to_string(game.player.hp));
        if (current_combat_state(game) != nullptr)
            CombatState(game.world.current_room(game.player)).set_turn(Turn::Player);
    }
    return lines;
}

// Answers no lines, so the rewards step of enemy_turn adds nothing.
std::vector<std::string> finalize_dead_boss_rewards(Game& /*game*/) {
    return {};
}

}  // namespace korven::combat
