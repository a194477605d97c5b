#include "engine/combat/range_moves.h"

#include <iterator>

#include "engine/combat/player_status.h"
#include "engine/combat/reach.h"
#include "engine/combat/targeting.h"
#include "engine/combat/turn_flow.h"
#include "engine/world/answer.h"
#include "engine/world/room_state.h"

namespace korven::combat {

using namespace world;

namespace {

constexpr std::string_view kAdvance = "ADVANCE";

size_t band_index(std::string_view band) {
    for (size_t i = 0; i < std::size(RANGE_ORDER); ++i)
        if (RANGE_ORDER[i] == band) return i;
    return 0;
}

}  // namespace

std::string band_one_step(std::string_view band, BandStep step) {
    size_t index = band_index(band);
    if (step == BandStep::Closer && index > 0) --index;
    if (step == BandStep::Farther && index + 1 < std::size(RANGE_ORDER)) ++index;
    return std::string(RANGE_ORDER[index]);
}

CommandResult change_combat_range(Game& game, std::string_view target, std::string_view action) {
    if (living_enemies(game).empty()) return refuse("THERE IS NO ENEMY TO MOVE AGAINST.");

    const EnemyTarget found = resolve_enemy_target(game, target);
    if (!found.enemy) {
        if (!found.ambiguous) return refuse("NO " + std::string(target) + " HERE.");
        std::vector<std::string> lines{std::string(action) + " FROM WHICH ENEMY?"};
        for (const Combatant& enemy : living_enemies(game))
            lines.push_back("* " + enemy.label());
        return answer(std::move(lines), Time::Free);
    }
    const Combatant enemy = *found.enemy;
    const BandStep step = action == kAdvance ? BandStep::Closer : BandStep::Farther;
    auto already_there = [&]() {
        return "THE " + enemy.label() + " IS ALREADY AT " + enemy_range(enemy) + " RANGE.";
    };
    // A move that cannot be made is refused before the fight opens: a refusal spends no time,
    // so no initiative may be rolled and no enemies' turn may run behind it.
    if (band_one_step(enemy_range(enemy), step) == enemy_range(enemy))
        return refuse(already_there());

    std::vector<std::string> lines = start_combat_if_needed(game);
    if (current_combat_state(game) == nullptr ||
        !CombatState(game.world.current_room(game.player)).is_players_turn() || !enemy.is_alive())
        return answer(std::move(lines));
    // The enemies' opening turn may have brought the enemy to the end of the bands already: the
    // opening spent the turn, and the move has nowhere to go.
    const std::string band = band_one_step(enemy_range(enemy), step);
    if (band == enemy_range(enemy)) {
        lines.push_back(already_there());
        return answer(std::move(lines));
    }

    Combatant moved = enemy;
    moved.set_range(band);
    lines.push_back("YOU " + std::string(action == kAdvance ? "ADVANCE TOWARD" : "RETREAT FROM") +
                    " THE " + enemy.label() + ".");
    lines.push_back("RANGE: " + band);
    return end_combat_action(game, std::move(lines));
}

}  // namespace korven::combat
