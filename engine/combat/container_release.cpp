#include "engine/combat/container_release.h"

#include <algorithm>

#include "engine/combat/turn_flow.h"
#include "engine/content/json_fields.h"
#include "engine/world/combatants.h"

namespace korven::combat {

using namespace world;

std::vector<std::string> release_container_enemies(Game& game, Container& container) {
    if (container.released_enemies.empty()) return {};
    Room& room = game.world.current_room(game.player);
    const int before = static_cast<int>(room.enemies.size());
    for (const std::string& id : container.released_enemies)
        room.enemies.push_back(id);
    if (!room.enemy_drops.is_array()) room.enemy_drops = Json::array();
    for (const Json& drop : container.released_enemy_drops) {
        if (!drop.is_object()) continue;
        Json shifted = drop;
        shifted["enemy_index"] =
            content::as_int(content::find_member(drop, "enemy_index"), 0) + before;
        room.enemy_drops.push_back(std::move(shifted));
    }

    // The list is rebuilt from the room's enemies so the newcomers join with their drops; the
    // fighters that were already there are put back as they stood, so a slain enemy stays slain
    // and its loot is not handed out twice.
    Json earlier = Json::array();
    if (auto it = room.state.find(std::string(kCombatantsKey)); it != room.state.end()) {
        if (it->is_array()) earlier = std::move(*it);
        room.state.erase(it);
    }
    Json& fighters = room_combatants(game, room);
    if (!earlier.empty()) {
        const size_t kept = std::min(earlier.size(), static_cast<size_t>(before));
        for (size_t i = 0; i < kept && i < fighters.size(); ++i)
            if (earlier[i].is_object()) fighters[i] = std::move(earlier[i]);
        std::vector<Combatant> all;
        for (Json& record : fighters)
            if (record.is_object()) all.emplace_back(record);
        relabel_combatants(game.tables(), all);
    }

    std::vector<std::string> released = std::move(container.released_enemies);
    container.released_enemies.clear();
    container.released_enemy_drops = Json::array();
    return released;
}

std::vector<std::string> start_fight_after_release(Game& game) {
    return start_combat_if_due(game);
}

}  // namespace korven::combat
