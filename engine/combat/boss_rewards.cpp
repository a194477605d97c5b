#include "engine/combat/boss_rewards.h"

#include <algorithm>

#include "engine/combat/finale.h"
#include "engine/content/json_fields.h"
#include "engine/content/settings.h"
#include "engine/world/combatants.h"
#include "engine/world/room_state.h"

namespace korven::combat {

using namespace world;

namespace {

// The key a boss is rewarded under: where it fell, its place among the room's fighters, its id.
std::string encounter_key(const Player& player, size_t position, const std::string& enemy_id) {
    return player.floor_id + ":" + player.room_id + ":" + std::to_string(position) + ":" + enemy_id;
}

std::vector<std::string> grant_reward(Game& game) {
    const int hp_gain = game_setting(game, content::setting::reward_max_hp);
    const int stat_gain = game_setting(game, content::setting::reward_all_stats);
    const int bag_gain = game_setting(game, content::setting::reward_bag_capacity);
    Player& player = game.player;
    player.max_hp += hp_gain;
    player.hp = player.max_hp;
    player.atk += stat_gain;
    player.def_ += stat_gain;
    player.spd += stat_gain;
    if (Container* bag = game.world.containers.find(kBag)) bag->capacity += bag_gain;
    const std::string stats = std::to_string(stat_gain);
    return {"BOSS VICTORY.", "MAX HP +" + std::to_string(hp_gain) + ". HP FULLY RESTORED.",
            "ATK +" + stats + ". DEF +" + stats + ". SPD +" + stats + ".",
            "BAG CAPACITY +" + std::to_string(bag_gain) + "."};
}

}  // namespace

std::vector<std::string> finalize_dead_boss_rewards(Game& game) {
    Room& room = game.world.current_room(game.player);
    Json* fighters = content::find_member(room.state, room_key::combatants);
    if (fighters == nullptr || !fighters->is_array()) return {};
    // The bosses due a reward are read off the list as it stands before any is rewarded: a
    // finale advance replaces the room's fighters, and the rewards go on over the list as it was.
    // Reading them first spares a copy of every fighter on every turn.
    std::vector<std::string>& claimed = game.player.boss_rewards_claimed;
    std::vector<std::pair<std::string, std::string>> due;  // encounter key, boss id
    for (size_t position = 0; position < fighters->size(); ++position) {
        Json& record = (*fighters)[position];
        if (!record.is_object()) continue;
        const Combatant boss(record);
        if (boss.is_alive()) continue;
        if (enemy_def(game.tables(), boss).family != "BOSS") continue;
        std::string key = encounter_key(game.player, position, boss.name());
        if (std::find(claimed.begin(), claimed.end(), key) != claimed.end()) continue;
        due.emplace_back(std::move(key), boss.name());
    }
    std::vector<std::string> lines;
    for (auto& [key, boss_id] : due) {
        claimed.push_back(std::move(key));
        for (std::string& line : grant_reward(game))
            lines.push_back(std::move(line));
        for (std::string& line : advance_finale_after_boss(game, boss_id))
            lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace korven::combat
