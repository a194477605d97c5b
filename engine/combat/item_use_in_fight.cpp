/*
 * Small bridges from item use into the fight: whether the player's room has a combat state, ending
 * that room's fight, and removing a cured status from the player's status map.
 */
#include "engine/combat/item_use_in_fight.h"

#include <string>

#include "engine/combat/player_status.h"
#include "engine/combat/turn_flow.h"
#include "engine/world/room_state.h"

namespace korven::combat {

bool fight_under_way(world::Game& game) {
    return current_combat_state(game) != nullptr;
}

void end_fight_by_retreat(world::Game& game) {
    world::RoomState(game.world.current_room(game.player)).end_combat();
}

void cure_player_status(world::Game& game, std::string_view status) {
    player_statuses(game).erase(std::string(status));
}

}  // namespace korven::combat
