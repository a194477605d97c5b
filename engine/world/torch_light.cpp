/*
 * Each dark room remembers the id of the flame that last revealed it. The held, burning torch
 * therefore spends one use per room per flame.
 */
#include "engine/world/torch_light.h"

#include <algorithm>

#include "engine/content/json_fields.h"
#include "engine/world/room_state.h"

namespace korven::world {
namespace {}  // namespace

bool torch_lights_room(const Game& game, const Room& room) {
    const Player& player = game.player;
    return room.def->dark && player.torch_lit && player.torch_dark_rooms_left > 0 &&
           (player.eq_l == kTorch || player.eq_r == kTorch);
}

std::optional<std::string> mark_dark_room_revealed_by_torch(Game& game, Room& room) {
    Player& player = game.player;
    RoomState state(room);
    // An absent id never equals the player's, so a room that has never been lit always pays.
    if (state.torch_light_id() == player.torch_light_id) return std::nullopt;
    state.set_torch_light_id(player.torch_light_id);
    player.torch_dark_rooms_left = std::max(0, player.torch_dark_rooms_left - 1);
    if (player.torch_dark_rooms_left > 0) return std::nullopt;
    // Spending the last use unlights and unoils the torch together.
    player.torch_lit = false;
    player.torch_oiled = false;
    return "THE TORCH GOES OUT.";
}

}  // namespace korven::world
