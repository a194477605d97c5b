/*
 * Starts a fight in the player's room on the enemies' turn, announces the living enemies as
 * initiative winners, then runs their turn at once, answering every line in that order.
 */
#include "engine/combat/crate_ambush.h"

#include "engine/combat/encounter_text.h"
#include "engine/combat/enemy_turn.h"
#include "engine/world/combatants.h"
#include "engine/world/room_state.h"

namespace korven::combat {

std::vector<std::string> crate_ambush(world::Game& game) {
    world::Room& room = game.world.current_room(game.player);
    world::RoomState(room).start_combat(world::Turn::Enemy);
    std::vector<std::string> lines =
        enemy_presence_lines(game, world::living_enemies(game), InitiativeWinner::Enemies);
    for (std::string& line : enemy_turn(game))
        lines.push_back(std::move(line));
    return lines;
}

}  // namespace korven::combat
