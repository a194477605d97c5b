#pragma once

#include <string>
#include <vector>

#include "engine/world/combatants.h"
#include "engine/world/game.h"

namespace korven::combat {

// The enemies' turn: every living enemy of the player's room acts once, in acting order; the
// player's death ends it at once. Hands the turn back to a surviving player.
std::vector<std::string> enemy_turn(world::Game& game);

struct ConfusionOutcome {
    std::vector<std::string> lines;
    bool attacked_itself = false;  // when not, the enemy acts normally this turn
};

// A confused enemy strikes itself again and again while a coin toss says so (never more than a
// hundred times); a blow that kills it shows its defeat.
ConfusionOutcome resolve_enemy_confusion(world::Game& game, world::Combatant& enemy);

}  // namespace korven::combat
