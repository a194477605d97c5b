#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/content_tables.h"
#include "engine/world/game.h"

namespace korven::analysis {

// One fight on a route, as it stood when the hero met it: the game just before the command that
// opened it, and the gear the route had passed by until then. A boss that a finale raises when
// another falls is met through the same command, after the phases before it are won.
struct FightPoint {
    world::Game game;
    std::optional<std::string> command;  // typed first to open the fight
    std::string room;                    // "floor/room NAME"
    std::vector<std::string> enemies;    // enemy ids in the room's order
    // Weapons, worn items and healing items lying in the rooms the route entered or in the
    // containers it opened, with the most of each seen at one place: item -> quantity.
    std::map<std::string, int> passed;
    int phases_won = 0;  // finale phases the command's fight wins at once before this one
};

// Plays the route again as the solver played it (fights won at once) and keeps every fight on it.
std::vector<FightPoint> fight_points(std::shared_ptr<const content::ContentTables> tables,
                                     const std::vector<std::string>& route);

// Types the point's command and wins the finale phases before its own, leaving its boss fighting
// and the hero at full hit points. The caller readies the hero first: gear cannot change hands
// while a boss stands.
void open_later_phase(FightPoint& point);

// Whether an item matters to a fight: a weapon that strikes, something worn, or a healing item.
bool is_fighting_gear(const content::ItemDef& item);

}  // namespace korven::analysis
