#include "engine/combat/crate_ambush.h"

#include "engine/combat/encounter_text.h"
#include "engine/world/combatants.h"

namespace korven::combat {

std::vector<std::string> crate_ambush(world::Game& game) {
    world::Room& room = game.world.current_room(game.player);
    room.state["combat"] = Json{{"turn", "enemy"}};
    std::vector<std::string> lines =
        enemy_presence_lines(game, world::living_enemies(game), InitiativeWinner::Enemies);
    // The enemies' own turn is not built yet; the turn it would hand back to a surviving player
    // goes straight back, so the fight stays playable.
    room.state["combat"]["turn"] = "player";
    return lines;
}

}  // namespace korven::combat
