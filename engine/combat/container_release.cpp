#include "engine/combat/container_release.h"

#include "engine/content/json_fields.h"
#include "engine/world/combatants.h"

namespace korven::combat {

using namespace world;

namespace {

constexpr std::string_view kEnemyIndex = "enemy_index";

}  // namespace

std::vector<std::string> release_container_enemies(Game& game, Container& container) {
    if (container.released_enemies.empty()) return {};
    Room& room = game.world.current_room(game.player);
    const size_t before = room.enemies.size();
    for (const std::string& id : container.released_enemies)
        room.enemies.push_back(id);
    if (!room.released_drops.is_array()) room.released_drops = Json::array();
    for (const Json& drop : container.released_enemy_drops) {
        if (!drop.is_object()) continue;
        Json shifted = drop;
        // Counted wide: an authored index near the integer limit cannot wrap into a real place.
        shifted[std::string(kEnemyIndex)] =
            static_cast<long long>(content::as_int(content::find_member(drop, kEnemyIndex), 0)) +
            static_cast<long long>(before);
        room.released_drops.push_back(std::move(shifted));
    }

    // A room whose fighters were never built builds them all, newcomers included, on first
    // need. Otherwise the records already there are the truth about the room and stay whole.
    const bool built = content::find_member(room.state, kCombatantsKey) != nullptr &&
                       content::find_member(room.state, kCombatantsKey)->is_array();
    if (built) {
        Json& fighters = room_combatants(game, room);
        for (size_t i = 0; i < container.released_enemies.size(); ++i) {
            const std::string& id = container.released_enemies[i];
            fighters.push_back(build_combatant_record(game.tables(), id, id,
                                                      authored_drops_for(room, before + i)));
        }
        std::vector<Combatant> all;
        for (size_t i = 0; i < fighters.size(); ++i)
            if (fighters[i].is_object()) all.emplace_back(room, i);
        relabel_combatants(game.tables(), all);
    }

    std::vector<std::string> released = std::move(container.released_enemies);
    container.released_enemies.clear();
    container.released_enemy_drops = Json::array();
    return released;
}

}  // namespace korven::combat
