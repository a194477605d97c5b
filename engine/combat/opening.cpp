/*
 * open_fight compares game.ordinary_blows_taken before and after start_combat_if_needed to tell
 * whether the opening landed an ordinary blow. players_turn_in_fight checks that the room's combat
 * still gives the player the turn.
 */
#include "engine/combat/opening.h"

#include "engine/combat/turn_flow.h"
#include "engine/world/room_state.h"

namespace korven::combat {

bool players_turn_in_fight(world::Game& game) {
    if (current_combat_state(game) == nullptr) return false;
    return world::RoomState(game.world.current_room(game.player)).combat().is_players_turn();
}

Opening open_fight(world::Game& game) {
    const std::uint64_t blows_before = game.ordinary_blows_taken;
    Opening opening;
    opening.lines = start_combat_if_needed(game);
    opening.ordinary_blow_landed = game.ordinary_blows_taken != blows_before;
    return opening;
}

}  // namespace korven::combat
