#include "engine/analysis/fight_points.h"

#include <algorithm>

#include "engine/analysis/playthrough.h"
#include "engine/combat/boss_rewards.h"
#include "engine/combat/defeat.h"
#include "engine/combat/turn_flow.h"
#include "engine/parser/command_parser.h"
#include "engine/session/dispatch.h"
#include "engine/world/combatants.h"

namespace korven::analysis {

namespace {

using content::ItemCategory;

// What lies where the hero stands: the floor and every open container of the room. Keyed by the
// place, so an item seen twice at one place counts once.
void note_passed_gear(const world::Game& game, const world::Room& room,
                      std::map<std::string, int>& seen) {
    auto note = [&](const std::string& place, const ItemStacks& stacks) {
        for (const auto& [id, quantity] : stacks) {
            const content::ItemDef* item = game.tables().item(id);
            if (item == nullptr || !is_fighting_gear(*item) || quantity < 1) continue;
            int& most = seen[place + "\n" + id];
            most = std::max(most, quantity);
        }
    };
    note(room_key(room), room.items);
    for (const std::string& id : room.containers)
        if (const world::Container* container = game.world.containers.find(id))
            if (container->is_open && !container->is_locked) note(id, container->contents);
}

std::map<std::string, int> by_item(const std::map<std::string, int>& seen) {
    std::map<std::string, int> items;
    for (const auto& [key, quantity] : seen)
        items[key.substr(key.find('\n') + 1)] += quantity;
    return items;
}

// The room's fighters die as the solver's do, so the next phase of a finale comes up.
void win_round(world::Game& game) {
    for (world::Combatant& enemy : world::living_enemies(game)) {
        enemy.set_hp(0);
        combat::resolve_enemy_defeat(game, enemy);
    }
    combat::finalize_dead_boss_rewards(game);
    combat::current_combat_state(game);
    answer_finale_offer(game);
}

}  // namespace

void open_later_phase(FightPoint& point) {
    if (point.phases_won == 0 || !point.command) return;
    world::Game& game = point.game;
    game.player.hp = game.player.max_hp * 1000;
    session::resolve(game, parser::parse_command(*point.command));
    for (int won = 0; won < point.phases_won; ++won)
        win_round(game);
    game.player.hp = game.player.max_hp;
    point.command.reset();
    point.phases_won = 0;
}

bool is_fighting_gear(const content::ItemDef& item) {
    if (item.category == ItemCategory::Weapons && item.strikes() &&
        item.hands != content::HandRule::None)
        return true;
    if (item.category == ItemCategory::Helms || item.category == ItemCategory::Armors ||
        item.category == ItemCategory::Accessories)
        return true;
    return item.effect && item.effect->hp && *item.effect->hp > 0;
}

std::vector<FightPoint> fight_points(std::shared_ptr<const content::ContentTables> tables,
                                     const std::vector<std::string>& route) {
    std::vector<FightPoint> points;
    // A second playthrough a command behind holds the game before each command; copying the
    // whole game before every command instead would cost more than the replay itself.
    Playthrough play(tables);
    Playthrough behind(std::move(tables));
    std::map<std::string, int> seen;
    note_passed_gear(play.game, play.here(), seen);
    for (const std::string& line : route) {
        const std::size_t fought = play.fights.size();
        play.type(line);
        for (std::size_t round = 0; fought + round < play.fights.size(); ++round) {
            const FightRecord& record = play.fights[fought + round];
            FightPoint point{behind.game, line, record.room, record.enemies, by_item(seen)};
            point.phases_won = static_cast<int>(round);
            points.push_back(std::move(point));
        }
        behind.type(line);
        note_passed_gear(play.game, play.here(), seen);
    }
    return points;
}

}  // namespace korven::analysis
