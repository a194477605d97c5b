#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/world/game.h"

namespace korven::combat {

// The player's lasting conditions: status name -> {"damage": n, "duration": n}. BLEED and POISON
// last until cured and keep no duration; every other status runs out after its duration.

// The player's status map, made a map when it is anything else.
Json& player_statuses(world::Game& game);

// BLEED and POISON whenever their entry exists; any other status while its duration is above 0.
// The statuses with a rule of their own on the player (any other name only runs out).
std::vector<std::string_view> player_status_names();

bool has_player_status(const world::Game& game, std::string_view status);

// Gives the player a status, replacing any entry of that name (nothing stacks). BLEED and POISON
// last until cured and keep no duration; the others last at least one tick. A running STUN or
// BIND is resisted and stays as it was. Answers the status's own line, if it has one.
std::optional<std::string> apply_player_status(world::Game& game, std::string_view status,
                                               int duration, int damage = 0);

// The conditions after an action that spent time: damage lines in the map's order, durations
// counted down ("{status} ENDS."), and the game-over lines when they killed the player.
std::vector<std::string> tick_player_statuses_after_action(world::Game& game);

// A STUN holds the player's next strike, throw or stance: it is removed whole and the two lines
// are answered; no lines when the player is not stunned.
std::vector<std::string> consume_player_action_block(world::Game& game);
// BIND holds the next strike or throw in the same way.
std::vector<std::string> consume_player_bind_block(world::Game& game);

}  // namespace korven::combat
