/*
 * Handles the player's defensive stances in a fight. defend_player opens the fight and then stores
 * BLOCK, DODGE or PARRY in the room's combat state. During an enemy attack, stance_avoids_attack
 * may spend a DODGE or PARRY to avoid the blow, and block_with_stance reduces damage under BLOCK
 * without spending it. Game settings and equipped weapon bonuses set the odds and amounts, and
 * spend_stance clears the stored stance.
 */
#include "engine/combat/stances.h"

#include <algorithm>

#include "engine/combat/player_status.h"
#include "engine/combat/turn_flow.h"
#include "engine/content/settings.h"
#include "engine/world/answer.h"
#include "engine/world/player_stats.h"
#include "engine/world/room_state.h"

namespace korven::combat {

using namespace world;

namespace {

constexpr std::string_view kBlock = "BLOCK";
constexpr std::string_view kDodge = "DODGE";
constexpr std::string_view kParry = "PARRY";

// The line that confirms a stance.
std::string_view stance_line(std::string_view action) {
    if (action == kBlock) return "YOU BRACE TO BLOCK.";
    if (action == kDodge) return "YOU PREPARE TO DODGE.";
    return "YOU READY YOUR WEAPON TO PARRY.";
}

CombatState room_combat(Game& game) {
    return CombatState(game.world.current_room(game.player));
}

// The value is clamped to 0..100, so a chance plus its bonus stays a valid percentage: 90 plus 20
// reads as 100.
int percent(long long value) {
    return static_cast<int>(std::clamp<long long>(value, 0, 100));
}

// Whole-number division rounded toward minus infinity, as the defence rules divide.
long long divide_down(long long value, long long divisor) {
    // Worked: -7 / 2 truncates to -3, and since the remainder is non-zero and the signs differ,
    // the result is -4; 7 / 2 stays 3.
    long long quotient = value / divisor;
    if ((value % divisor != 0) && ((value < 0) != (divisor < 0))) --quotient;
    return quotient;
}

bool hands_empty(const Player& player) {
    // A parry is allowed when either hand holds something.
    return !player.eq_l && !player.eq_r;
}

}  // namespace

std::optional<std::string> current_stance(Game& game) {
    return room_combat(game).player_defense();
}

CommandResult defend_player(Game& game, std::string_view action) {
    const std::string name(action);
    if (living_enemies(game).empty()) return refuse("THERE IS NOTHING TO " + name + " AGAINST.");

    // Refused before the fight opens: a refusal spends no time, so no initiative may be rolled
    // and no enemies' turn may run behind it. An earlier stance is lost all the same.
    if (action == kParry && hands_empty(game.player)) {
        // The stance is cleared only when the room already has a combat state.
        if (room_combat(game).exists()) room_combat(game).set_player_defense(std::nullopt);
        return refuse("YOU NEED A WEAPON TO PARRY.");
    }

    std::vector<std::string> lines = start_combat_if_needed(game);
    // If the opening ended the fight or passed the turn on, only the opening lines are answered.
    if (current_combat_state(game) == nullptr || !room_combat(game).is_players_turn())
        return answer(std::move(lines));

    // A STUN spends the turn: no stance is set, and the turn finishes with the hold lines.
    std::vector<std::string> blocked = consume_player_action_block(game);
    if (!blocked.empty()) {
        world::append_lines(lines, std::move(blocked));
        return answer(finish_player_turn(game, std::move(lines)));
    }

    room_combat(game).set_player_defense(action);
    lines.emplace_back(stance_line(action));
    return end_combat_action(game, std::move(lines));
}

std::optional<std::vector<std::string>> stance_avoids_attack(Game& game, Combatant& enemy,
                                                             AttackKind kind) {
    const std::optional<std::string> stance = current_stance(game);
    // Dodge works against any attack kind, and heavy attacks use their own chance setting. A
    // failed roll leaves the stance in place for later attacks.
    if (stance == kDodge) {
        const content::IntSetting& base = kind == AttackKind::Heavy
                                              ? content::setting::heavy_dodge_chance
                                              : content::setting::normal_dodge_chance;
        const int odds = percent(static_cast<long long>(game_setting(game, base)) +
                                 equipped_weapon_bonus(game, "dodge_bonus"));
        if (!chance(game, odds)) return std::nullopt;
        spend_stance(game);
        return std::vector<std::string>{"YOU DODGE THE " + enemy.label() + "'S ATTACK."};
    }
    // Parry answers only ordinary attacks. On success it spends the stance, drops the enemy's
    // prepared move and marks the enemy PARRIED.
    if (stance == kParry && kind == AttackKind::Attack) {
        const int odds = percent(
            static_cast<long long>(game_setting(game, content::setting::base_parry_chance)) +
            equipped_weapon_bonus(game, "parry_bonus"));
        if (!chance(game, odds)) return std::nullopt;
        spend_stance(game);
        enemy.clear_prepared();
        enemy.disabled()["PARRIED"] = 1;
        return std::vector<std::string>{"YOU PARRY THE " + enemy.label() + "'S ATTACK.",
                                        "THE " + enemy.label() + " IS STAGGERED."};
    }
    return std::nullopt;
}

int block_with_stance(Game& game, AttackKind kind, int received, std::vector<std::string>& lines) {
    if (current_stance(game) != kBlock) return received;
    // The divisor is kept at least 1, so a setting of 0 never divides by zero.
    const long long divisor =
        std::max(1, game_setting(game, content::setting::block_defense_divisor));
    // Worked: defence 7 with divisor 2, flat bonus 1 and weapon bonus 0 gives a reduction of 4.
    // Against 6 received damage, 4 is blocked and 2 gets through.
    const long long reduction =
        std::max<long long>(0, divide_down(player_defense(game), divisor) +
                                   game_setting(game, content::setting::block_flat_bonus) +
                                   equipped_weapon_bonus(game, "block_bonus"));
    // Negative damage counts as 0, so nothing is reported as blocked.
    const int blocked = static_cast<int>(std::min<long long>(std::max(received, 0), reduction));
    lines.push_back("YOU BLOCK " + std::to_string(blocked) + " DAMAGE.");
    // A heavy attack adds this line, but the reduction still applies and the BLOCK stance is not
    // spent here.
    if (kind == AttackKind::Heavy) lines.emplace_back("THE HEAVY IMPACT BREAKS YOUR GUARD.");
    return std::max(received - blocked, 0);
}

void spend_stance(Game& game) {
    CombatState combat = room_combat(game);
    if (combat.exists()) combat.clear_player_defense();
}

}  // namespace korven::combat
