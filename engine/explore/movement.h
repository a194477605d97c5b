#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/world/barrier_view.h"
#include "engine/world/command_result.h"
#include "engine/world/game.h"

namespace korven::explore {

using world::Barrier;
using world::CommandResult;
using world::Game;
using world::Room;

// The one line a blocked route answers. Walking into a barrier never reveals its state: only
// once the player knows it (by examining or changing it) does a door answer "THE {name} IS
// {state}."; otherwise, and always for walls and overgrowth, "YOU CANNOT PASS THE {name}.".
std::string barrier_passage_denial(const Barrier& barrier);

// The exit a typed route word selects: an exact exit key, else the one exit whose key or passage
// words equal the phrase or, with at least three characters, begin with it. Stairs are never
// selected this way.
std::optional<std::string> resolve_passage_direction(const Room& room, std::string_view phrase);

// Puts the player in the room and marks it visited; the line that names the new room. Ropes
// that carry the player away use it as movement does.
std::string enter_room(Game& game, Room& destination);

// What a movement step did. Only `Moved` changes the player's room; a way not yet opened leaves
// the player where they were but is still answered with the room's view.
enum class MoveKind {
    Moved,
    WayNotYetOpened,
    BlockedByBarrier,  // a barrier on the route that does not let the player through
    Locked,            // a stair whose key the player lacks
    NoRoute,           // no exit, stair or passage of that name (or a hidden exit lock)
};

struct MoveOutcome {
    MoveKind kind;
    std::vector<std::string>
        lines;  // what happened: "YOU GO NE." and the new room's name, a denial
};

// Whether the outcome is answered with the room's view (and may start a fight), rather than
// with its own lines alone.
bool shows_room(const MoveOutcome& outcome);

// Movement through an exit (and, for up and down without such an exit, the room's stairs). The
// player moves only on success.
MoveOutcome move(Game& game, std::string_view direction);
// The stair up, through its barrier and key; "YOU ASCEND." and the new room's name.
MoveOutcome ascend(Game& game);
// The stair down, likewise; "YOU DESCEND." and the new room's name.
MoveOutcome descend(Game& game);

// The answer to a movement command. A refusal is its lines alone. A move shows the action line
// and the new room's view at once, then the enemies' encounter phases as their own blocks, then
// the start of the fight (initiative and what follows) as a last block. Always spends time.
CommandResult movement_result(Game& game, MoveOutcome outcome);

// The same answer with the fight's start supplied by the caller in place of the combat rules',
// so the way an arrival is laid out can be shown with any fight opening.
using FightStart = std::vector<std::string> (*)(Game&);
CommandResult movement_result(Game& game, MoveOutcome outcome, FightStart start_fight);

}  // namespace korven::explore
