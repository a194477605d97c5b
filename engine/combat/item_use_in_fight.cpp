#include "engine/combat/item_use_in_fight.h"

#include <string>

#include "engine/combat/turn_flow.h"

namespace korven::combat {

bool fight_under_way(world::Game& game) {
    return current_combat_state(game) != nullptr;
}

void end_fight_by_retreat(world::Game& game) {
    game.world.current_room(game.player).state.erase("combat");
}

bool player_has_status(const world::Game& game, std::string_view status) {
    const Json& statuses = game.player.statuses;
    return statuses.is_object() && statuses.contains(std::string(status));
}

void cure_player_status(world::Game& game, std::string_view status) {
    Json& statuses = game.player.statuses;
    if (statuses.is_object()) statuses.erase(std::string(status));
}

}  // namespace korven::combat
