#include "engine/combat/opening.h"

#include <algorithm>

#include "engine/combat/turn_flow.h"
#include "engine/world/room_state.h"

namespace korven::combat {

bool players_turn_in_fight(world::Game& game) {
    if (current_combat_state(game) == nullptr) return false;
    return world::RoomState(game.world.current_room(game.player)).combat().is_players_turn();
}

bool opening_struck_player(const std::vector<std::string>& opening) {
    return std::any_of(opening.begin(), opening.end(), [](const std::string& line) {
        return line.find("ATTACKS YOU") != std::string::npos;
    });
}

}  // namespace korven::combat
