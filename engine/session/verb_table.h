#pragma once

#include <span>
#include <string_view>

#include "engine/parser/command.h"
#include "engine/world/command_result.h"
#include "engine/world/game.h"

// The verb table: one row per verb a command can carry, saying which action answers it and how
// the dispatcher treats the turn around it. Adding a verb is adding its row (verb_table.cpp).

namespace korven::session {

// Whether the verb's answer spends the player's turn. The dispatcher holds the answer to it.
enum class TimeRule {
    Never,      // never, whatever the action answered
    Always,     // always, refused or performed
    ByOutcome,  // as the action answered: refusals are free as a rule, performed actions spend
};

// How the verb meets a fight in the room.
enum class InFight {
    // After an action that spent time the dispatcher ends the player's turn (the enemies act)
    // or lets the player's conditions tick.
    Accounted,
    // A combat verb: its action ends the player's turn and ticks the conditions itself.
    Native,
};

// What must hold before the action runs at all; otherwise the verb is refused without spending
// time.
enum class Needs {
    Nothing,
    FreeToMove,  // the bag is closed: "YOU CANNOT MOVE WHILE YOUR BAG IS OPEN."
};

// When enemies that pursued the player arrive.
enum class Pursuers {
    ArriveFirst,  // before the action, as a rule
    ArriveAfter,  // after it: closing the door just passed can still stop them
};

using Action = world::CommandResult (*)(world::Game&, const parser::Command&);

struct VerbRow {
    std::string_view verb;  // as the parser gives it: "take", "look_in"
    Action action;
    TimeRule time;
    InFight fight = InFight::Accounted;
    Needs needs = Needs::Nothing;
    Pursuers pursuers = Pursuers::ArriveFirst;
};

// Every row, in the order of the rules of play.
std::span<const VerbRow> verb_table();

// The row of a verb; a verb without a row gets one that answers "NOT IMPLEMENTED." and spends
// no time.
const VerbRow& verb_row(std::string_view verb);

}  // namespace korven::session
