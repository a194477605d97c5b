#include "engine/combat/turn_flow.h"

#include "engine/world/combatants.h"

namespace korven::combat {

const Json* current_combat_state(world::Game& game) {
    world::Room& room = game.world.current_room(game.player);
    if (world::living_enemies_in_room(game, room).empty()) {
        room.state.erase("combat");
        return nullptr;
    }
    auto it = room.state.find("combat");
    if (it == room.state.end() || !it->is_object()) return nullptr;
    return &*it;
}

// Fights are started by the combat rules; until they run, a stored fight has no enemy turn
// to hand over to, so the player's lines stand as they are.
std::vector<std::string> finish_player_turn(world::Game& /*game*/, std::vector<std::string> lines) {
    return lines;
}

// No rule inflicts a condition yet, so there is nothing to tick.
std::vector<std::string> tick_player_statuses_after_action(world::Game& /*game*/) {
    return {};
}

// Nothing follows the player yet.
std::vector<std::string> resolve_pending_pursuit(world::Game& /*game*/) {
    return {};
}

world::CommandResult move_with_enemy_pursuit(world::Game& game, const std::string& direction,
                                             world::CommandResult (*step)(world::Game&,
                                                                          const std::string&)) {
    return step(game, direction);
}

// Initiative and the opening of a fight belong to the combat rules; until they run, arriving
// among enemies shows their encounter phases only.
std::vector<std::string> start_combat_if_due(world::Game& /*game*/) {
    return {};
}

bool finale_choice_pending(world::Game& game) {
    return game.world.current_room(game.player).state.contains("finale_pending_choice");
}

world::CommandResult resolve_finale_choice(world::Game& /*game*/,
                                           const parser::Command& /*command*/) {
    world::CommandResult result;
    result.lines = {"NOT IMPLEMENTED."};
    result.consumed_time = false;
    return result;
}

}  // namespace korven::combat
