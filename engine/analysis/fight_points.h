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
// opened it (or, for a boss a finale raises when another falls, the game with that boss already
// fighting), and the gear the route had passed by until then.
struct FightPoint {
    world::Game game;
    std::optional<std::string> command;  // typed first to open the fight; none when it is open
    std::string room;                    // "floor/room NAME"
    std::vector<std::string> enemies;    // enemy ids in the room's order
    // Weapons, worn items and healing items lying in the rooms the route entered or in the
    // containers it opened, with the most of each seen at one place: item -> quantity.
    std::map<std::string, int> passed;
};

// Plays the route again as the solver played it (fights won at once) and keeps every fight on it.
std::vector<FightPoint> fight_points(std::shared_ptr<const content::ContentTables> tables,
                                     const std::vector<std::string>& route);

// Whether an item matters to a fight: a weapon that strikes, something worn, or a healing item.
bool is_fighting_gear(const content::ItemDef& item);

}  // namespace korven::analysis
