#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/world/combatants.h"
#include "engine/world/game.h"

namespace korven::combat {

// The steps a strike and a throw share once they have struck home.

// One draw between two bounds, whichever way round they were given.
int draw_between(world::Game& game, int a, int b);

// The player's attack above the baseline, added to a rolled damage (never less than 0).
int attack_bonus(const world::Game& game, int baseline);

// A honed weapon's charge is spent: "THE HONED EDGE ADDS +1 DAMAGE.", and at the last charge
// the honing ends with "THE {weapon}'S EDGE DULLS.".
std::vector<std::string> spend_honing(world::Game& game, const std::string& weapon);
// An enchanted weapon's charge is spent; at the last one the enchantment ends with its line.
std::vector<std::string> spend_enchantment(world::Game& game, const std::string& weapon);
// Whether the weapon is the honed one with charges left.
bool is_honed(const world::Game& game, const std::string& weapon);

// Guard, defence, resistance and the element against the damage: answers what gets through and
// adds the lines (weakness bonus, element, pierce of a honed hit, the amount resisted). A hit's
// reduction spends the enemy's guard.
int damage_through_defences(world::Game& game, world::Combatant& target, int damage,
                            const std::optional<std::string>& element, bool honed,
                            std::string_view pierce_line, std::vector<std::string>& lines);

// "{label} HP: {hp}/{max_hp}".
std::string enemy_hp_line(const world::Combatant& combatant);

// "{n}. {label}" for each living enemy, numbered from 1.
std::vector<std::string> numbered_enemy_lines(world::Game& game);

}  // namespace korven::combat
