/*
 * Drives the turn cycle of a room's fight. It starts a fight with an initiative roll, orders
 * combatants by speed, and after each player action runs the status tick, boss rewards and the
 * enemies' turn. The fight record lives in the room's RoomState. current_combat_state also ends
 * that record once no enemy is alive, and finish_player_turn hands the turn to the enemies only
 * while it is still the player's.
 */
#include "engine/combat/turn_flow.h"

#include <algorithm>
#include <climits>

#include "engine/combat/boss_rewards.h"
#include "engine/combat/encounter_text.h"
#include "engine/combat/enemy_turn.h"
#include "engine/content/json_fields.h"
#include "engine/content/settings.h"
#include "engine/world/answer.h"
#include "engine/world/player_stats.h"
#include "engine/world/room_state.h"

namespace korven::combat {

using namespace world;

namespace {

// A BIND that carries no penalty of its own slows by this much.
constexpr int kDefaultBindPenalty = 3;
constexpr std::string_view kBind = "BIND";
constexpr std::string_view kSpeedPenalty = "speed_penalty";

}  // namespace

// Reading the state has a side effect: a room with no living enemy has its fight ended and answers
// null.
const Json* current_combat_state(Game& game) {
    Room& room = game.world.current_room(game.player);
    RoomState state(room);
    if (living_enemies_in_room(game, room).empty()) {
        state.end_combat();
        return nullptr;
    }
    return state.combat().record();
}

std::vector<std::string> start_combat_if_needed(Game& game) {
    Room& room = game.world.current_room(game.player);
    std::vector<Combatant> enemies = living_enemies_in_room(game, room);
    RoomState state(room);
    // A fight already running, or a room with no living enemy, starts nothing and says nothing.
    if (enemies.empty() || state.has_combat()) return {};

    // A die setting below 1 is read as 1.
    const int sides = std::max(1, game_setting(game, content::setting::initiative_die_sides));
    // Speeds and initiatives are authored integers; the sums are taken wide so no value of the
    // files can wrap a roll round.
    const long long player_roll =
        static_cast<long long>(randint(game, 1, sides)) + player_speed(game);
    bool enemies_win = false;
    for (const Combatant& enemy : enemies) {
        const long long roll = static_cast<long long>(randint(game, 1, sides)) +
                               enemy_def(game.tables(), enemy).initiative;
        // Any enemy rolling strictly higher gives all enemies the first turn, and ties go to the
        // player. With 20 sides, a player roll of 12 plus speed 2 is 14, and an enemy's 14 does
        // not win. Every enemy still rolls after one has won.
        if (roll > player_roll) enemies_win = true;
    }

    state.start_combat(enemies_win ? Turn::Enemy : Turn::Player);
    std::vector<std::string> lines;
    for (PresentationBlock& phase : battle_sequence_blocks(game, enemies)) {
        lines.insert(lines.end(), phase.lines.begin(), phase.lines.end());
        // Paced blocks are also kept in the game's shown dialogue after their lines are copied.
        if (content::is_paced(phase.mode)) game.dialogue_shown.push_back(std::move(phase));
    }
    for (std::string& line : enemy_presence_lines(
             game, enemies, enemies_win ? InitiativeWinner::Enemies : InitiativeWinner::Player))
        lines.push_back(std::move(line));
    // When the enemies win, their turn runs now and its lines follow the introduction.
    if (enemies_win) {
        for (std::string& line : enemy_turn(game))
            lines.push_back(std::move(line));
    } else {
        lines.push_back("YOU ACT FIRST.");
    }
    return lines;
}

int effective_speed(const Game& game, const Combatant& combatant) {
    long long speed = enemy_def(game.tables(), combatant).initiative;
    Combatant view = combatant;
    const Json* bind = content::find_member(view.statuses(), kBind);
    if (bind != nullptr && bind->is_object())
        speed -= content::as_int(content::find_member(*bind, kSpeedPenalty), kDefaultBindPenalty);
    // An authored penalty near the integer limits must not wrap the order round.
    return static_cast<int>(std::clamp<long long>(speed, INT_MIN, INT_MAX));
}

std::vector<Combatant> combat_order(const Game& game, std::vector<Combatant> combatants) {
    struct Entry {
        int speed;
        std::string label;
        Combatant combatant;
    };
    std::vector<Entry> entries;
    entries.reserve(combatants.size());
    for (Combatant& combatant : combatants)
        entries.push_back({effective_speed(game, combatant), combatant.label(), combatant});
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.speed != b.speed) return a.speed > b.speed;
        // Ties on speed go to the later label, so BAT 2 acts before BAT 1.
        return a.label > b.label;
    });
    std::vector<Combatant> ordered;
    ordered.reserve(entries.size());
    for (Entry& entry : entries)
        ordered.push_back(entry.combatant);
    return ordered;
}

std::vector<std::string> finish_player_turn(Game& game, std::vector<std::string> lines) {
    for (std::string& line : finalize_dead_boss_rewards(game))
        lines.push_back(std::move(line));

    // The rewards may have moved the finale on, which replaces the room's fighters and fight:
    // everything below reads the room afresh.
    RoomState state(game.world.current_room(game.player));
    // The flag is cleared as soon as it is read, so a phase change stops only this one turn.
    const bool phase_changed = state.finale_phase_transition();
    state.set_finale_phase_transition(false);
    if (phase_changed) return lines;
    if (game.player.hp <= 0) return lines;

    // This call also closes a fight whose enemies are all dead.
    if (current_combat_state(game) == nullptr) return lines;
    CombatState combat = state.combat();
    // When the turn is not the player's, no enemy turn runs from here.
    if (!combat.is_players_turn()) return lines;
    combat.set_turn(Turn::Enemy);
    for (std::string& line : enemy_turn(game))
        lines.push_back(std::move(line));
    return lines;
}

CommandResult end_combat_action(Game& game, std::vector<std::string> lines) {
    // The status tick runs before the enemies move, and its lines come first.
    world::append_lines(lines, tick_player_statuses_after_action(game));
    return world::answer(finish_player_turn(game, std::move(lines)));
}

}  // namespace korven::combat
