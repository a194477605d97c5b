#pragma once

#include <optional>
#include <string>

#include "engine/world/game.h"

namespace korven::analysis {

// How one fight went for the scripted fighter.
struct FightOutcome {
    bool won = false;
    int turns = 0;    // the fighter's actions that spent time
    int hp_left = 0;  // 0 when lost
    int healing_used = 0;
};

// Readies the hero for a fight before it opens, by typed commands: the best weapon it has in
// hand, the best worn item in each place, and, before a boss, the weapon honed when it carries
// a whetstone. The bag is left as it was found, so the route's next command still walks.
void ready_for_fight(world::Game& game, bool boss);

// The weapon the fighter strikes with: the best held one, or none for a fist.
std::optional<std::string> striking_weapon(const world::Game& game);

// Fights the room to its end through the session on the game's own random source: types
// `command` first when given (the one that opens the fight), then plays a plain policy until
// every enemy met at the start is dead, the hero is dead, or the fight goes nowhere. Heals below
// 40% of the hit points while it has healing, dodges a telegraphed heavy or fire blow, and
// otherwise strikes the weakest enemy in reach with its best weapon, closing in when none is.
FightOutcome fight(world::Game& game, const std::optional<std::string>& command);

}  // namespace korven::analysis
