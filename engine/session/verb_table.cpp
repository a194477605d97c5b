/*
 * Maps each verb the parser can give to a row that holds its action, its time rule, how the action
 * relates to a fight, what it needs, and when pursuers arrive. The dispatcher reads the row to
 * decide what to call and how to account for the time. Each action here is a small adapter that
 * unpacks the command's phrases (target, tool, source, direction) into the parameters of an engine
 * routine, with an absent phrase passed as empty text. A lookup goes through a hash index built
 * once over the table, and a verb with no row gets a fallback that answers NOT IMPLEMENTED and
 * spends no time.
 */
#include "engine/session/verb_table.h"

#include <string>
#include <unordered_map>

#include "engine/combat/pursuit.h"
#include "engine/combat/range_moves.h"
#include "engine/combat/stances.h"
#include "engine/combat/strike.h"
#include "engine/combat/throwing.h"
#include "engine/combat/turn_flow.h"
#include "engine/explore/container_view.h"
#include "engine/explore/look.h"
#include "engine/explore/movement.h"
#include "engine/objects/breaking.h"
#include "engine/objects/burning.h"
#include "engine/objects/carrying.h"
#include "engine/objects/containers.h"
#include "engine/objects/equipment.h"
#include "engine/objects/item_use.h"
#include "engine/objects/locks.h"
#include "engine/objects/sharpening.h"
#include "engine/objects/torch.h"
#include "engine/objects/trade.h"
#include "engine/save/saving.h"
#include "engine/session/screens.h"
#include "engine/world/answer.h"

namespace korven::session {
namespace {

using parser::Command;
using world::answer;
using world::CommandResult;
using world::Game;
using world::Time;

// A phrase the parser left absent reaches an action that takes text as empty text.
std::string_view text(const std::optional<std::string>& phrase) {
    // The view points into the command's own string, so it stays valid for the single action call
    // the adapter makes.
    return phrase ? std::string_view(*phrase) : std::string_view();
}

// ---- The actions as the table calls them: (game, command). An action written with the
// phrases it needs gets a one-line adapter here.

CommandResult not_implemented(Game&, const Command&) {
    // Used by the rows whose verbs act elsewhere and by the fallback row.
    return answer({"NOT IMPLEMENTED."}, Time::Free);
}

// An empty line answers with no lines at all, and its Never rule keeps it from spending time.
CommandResult nothing(Game&, const Command&) {
    return answer({}, Time::Free);
}

CommandResult unknown(Game&, const Command&) {
    return answer({"UNKNOWN COMMAND."}, Time::Free);
}

// Clearing running ends the session loop once this answer has been printed.
CommandResult quit(Game& game, const Command&) {
    game.running = false;
    return answer({"QUIT."}, Time::Free);
}

// The text after HELP arrives as the command's target.
CommandResult help(Game& game, const Command& c) {
    return show_help(game, c.target);
}
CommandResult status(Game& game, const Command&) {
    return show_status(game);
}
CommandResult inventory(Game& game, const Command&) {
    return show_inventory(game);
}
CommandResult save(Game& game, const Command&) {
    return save::save_game(game);
}
CommandResult load(Game& game, const Command&) {
    return save::load_game(game);
}
// The bag row is Always, so the dispatcher marks even this look into the bag as time spent.
CommandResult bag(Game& game, const Command&) {
    return explore::look_container(game, world::kBag);
}
CommandResult look(Game& game, const Command& c) {
    return explore::look(game, text(c.target));
}
CommandResult look_in(Game& game, const Command& c) {
    return explore::look_in(game, text(c.target));
}

// Carrying, containers, locks.
CommandResult open_verb(Game& game, const Command& c) {
    return objects::open_target(game, text(c.target));
}
CommandResult close_verb(Game& game, const Command& c) {
    return objects::close_target(game, text(c.target));
}
CommandResult unlock_verb(Game& game, const Command& c) {
    // The key named after WITH arrives as the tool.
    return objects::unlock_target(game, text(c.target), text(c.tool));
}
CommandResult take_verb(Game& game, const Command& c) {
    // The container named after FROM arrives as the source, and it is empty text when the item is
    // taken from the room.
    return objects::take_item(game, text(c.target), text(c.source));
}
CommandResult drop_verb(Game& game, const Command& c) {
    return objects::drop_item(game, text(c.target));
}
// The container named after IN arrives as the source.
CommandResult put_verb(Game& game, const Command& c) {
    return objects::put_item(game, text(c.target), text(c.source));
}

// Breaking, burning, trade.
CommandResult break_verb(Game& game, const Command& c) {
    return objects::break_target(game, text(c.target));
}
CommandResult burn_verb(Game& game, const Command& c) {
    // What to burn with arrives as the tool.
    return objects::burn_target(game, text(c.target), text(c.tool));
}
CommandResult talk_verb(Game& game, const Command& c) {
    return objects::talk_to_vendor(game, text(c.target));
}
CommandResult ask_verb(Game& game, const Command& c) {
    return objects::ask_vendor(game, text(c.target));
}
CommandResult wares_verb(Game& game, const Command& c) {
    return objects::show_wares(game, text(c.target));
}
CommandResult buy_verb(Game& game, const Command& c) {
    return objects::buy_item(game, text(c.target), text(c.source));
}
CommandResult give_verb(Game& game, const Command& c) {
    return objects::give_item(game, text(c.target), text(c.source));
}

// Equipment, torch, item use. A hand arrives as the source, "LEFT" or "RIGHT".
std::optional<world::Hand> hand_of(const Command& c) {
    // No source means no hand; otherwise the result is whatever hand_from_name makes of the name.
    return c.source ? world::hand_from_name(*c.source) : std::nullopt;
}
CommandResult equip_verb(Game& game, const Command& c) {
    return objects::equip_item(game, text(c.target), hand_of(c));
}
CommandResult unequip_verb(Game& game, const Command& c) {
    return objects::unequip_item(game, text(c.target), hand_of(c));
}
CommandResult swap_hands_verb(Game& game, const Command&) {
    return objects::swap_hands(game);
}
CommandResult oil_verb(Game& game, const Command& c) {
    return objects::oil_torch(game, text(c.target));
}
CommandResult light_verb(Game& game, const Command& c) {
    return objects::light_torch(game, text(c.target));
}
CommandResult extinguish_verb(Game& game, const Command& c) {
    return objects::extinguish_torch(game, text(c.target));
}
CommandResult use_verb(Game& game, const Command& c) {
    return objects::use_item(game, text(c.target));
}
CommandResult use_on_verb(Game& game, const Command& c) {
    // For USE X ON Y, X is the tool and Y the target, and use_item_on takes the tool first.
    return objects::use_item_on(game, text(c.tool), text(c.target));
}
CommandResult socket_verb(Game& game, const Command& c) {
    // Unlike equip and unequip, this passes the source text to hand_from_name directly, as empty
    // text when it is absent, rather than going through hand_of.
    return objects::socket_into_hand(game, text(c.tool), world::hand_from_name(text(c.source)));
}
CommandResult sharpen_verb(Game& game, const Command& c) {
    return objects::sharpen_weapon(game, text(c.target));
}
CommandResult enchant_verb(Game& game, const Command& c) {
    return objects::enchant_weapon(game, text(c.target), text(c.tool));
}
CommandResult attack_verb(Game& game, const Command& c) {
    // The three phrases are passed on unchanged, and the combat routine decides how the target,
    // the weapon and the source are read.
    return combat::attack_enemy(game, text(c.target), text(c.tool), text(c.source));
}
CommandResult throw_verb(Game& game, const Command& c) {
    // The thrown item arrives as the tool and comes first in the call.
    return combat::throw_item(game, text(c.tool), text(c.target), text(c.source));
}

// The step functions are what the pursuit wrapper calls to make the actual move.
CommandResult step_move(Game& game, const std::string& direction) {
    return explore::movement_result(game, explore::move(game, direction));
}
// The direction is ignored: the vertical steps always go up or down.
CommandResult step_ascend(Game& game, const std::string&) {
    return explore::movement_result(game, explore::ascend(game));
}
CommandResult step_descend(Game& game, const std::string&) {
    return explore::movement_result(game, explore::descend(game));
}

CommandResult block_verb(Game& game, const Command&) {
    // The three defences share one routine and are told apart by the stance name.
    return combat::defend_player(game, "BLOCK");
}
CommandResult dodge_verb(Game& game, const Command&) {
    return combat::defend_player(game, "DODGE");
}
CommandResult parry_verb(Game& game, const Command&) {
    return combat::defend_player(game, "PARRY");
}
CommandResult advance_verb(Game& game, const Command& c) {
    // The range change is chosen by the word passed here, ADVANCE or RETREAT.
    return combat::change_combat_range(game, text(c.target), "ADVANCE");
}
CommandResult retreat_verb(Game& game, const Command& c) {
    return combat::change_combat_range(game, text(c.target), "RETREAT");
}

// The parser gives every "go" a direction; a command built without one has nowhere to go.
CommandResult go(Game& game, const Command& c) {
    if (!c.direction) return not_implemented(game, c);
    // The pursuit wrapper receives both the step to take and the resolver for the passage
    // direction.
    return combat::move_with_enemy_pursuit(game, *c.direction, step_move,
                                           explore::resolve_passage_direction);
}
CommandResult ascend(Game& game, const Command&) {
    // The direction is fixed, so UP needs no direction phrase.
    return combat::move_with_enemy_pursuit(game, "up", step_ascend,
                                           explore::resolve_passage_direction);
}
CommandResult descend(Game& game, const Command&) {
    return combat::move_with_enemy_pursuit(game, "down", step_descend,
                                           explore::resolve_passage_direction);
}

// One row per verb the parser can give (a test holds the two lists together). Verbs whose
// actions are not built yet answer "NOT IMPLEMENTED." through their row until they are.
using enum TimeRule;
using enum InFight;
using enum Needs;
using enum Pursuers;

// A row that gives only three values takes the defaults VerbRow declares for the remaining
// columns. The move rows are Always and FreeToMove: the dispatcher refuses them as free while the
// bag is open, because that refusal returns before the time rule is applied, and otherwise they
// spend a turn even when the move fails. Close alone names ArriveAfter, so pending pursuers are
// resolved after the door is shut. The combat verbs are marked Native, so the dispatcher does not
// end the player's fight turn for them.
constexpr VerbRow VERBS[] = {
    // verb          action            time       in a fight  needs       pursuers
    {"empty", nothing, Never},
    {"unknown", unknown, Never},
    {"quit", quit, Never},
    {"help", help, Never},
    {"status", status, Never},
    {"save", save, Never},
    {"load", load, Never},
    {"inventory", inventory, Never},
    {"bag", bag, Always},
    {"look", look, ByOutcome},
    {"look_in", look_in, ByOutcome},
    {"open", open_verb, ByOutcome},
    {"close", close_verb, ByOutcome, Accounted, Nothing, ArriveAfter},
    {"break", break_verb, ByOutcome},
    {"burn", burn_verb, ByOutcome},
    {"unlock", unlock_verb, ByOutcome},
    {"take", take_verb, ByOutcome},
    {"drop", drop_verb, ByOutcome},
    {"throw", throw_verb, ByOutcome, Native},
    {"put", put_verb, ByOutcome},
    {"equip", equip_verb, ByOutcome},
    {"unequip", unequip_verb, ByOutcome},
    {"swap_hands", swap_hands_verb, ByOutcome},
    {"oil", oil_verb, ByOutcome},
    {"light", light_verb, ByOutcome},
    {"extinguish", extinguish_verb, ByOutcome},
    {"attack", attack_verb, ByOutcome, Native},
    {"block", block_verb, ByOutcome, Native},
    {"dodge", dodge_verb, ByOutcome, Native},
    {"parry", parry_verb, ByOutcome, Native},
    {"advance", advance_verb, ByOutcome, Native},
    {"retreat", retreat_verb, ByOutcome, Native},
    {"use", use_verb, ByOutcome},
    {"use_on", use_on_verb, ByOutcome},
    {"sharpen", sharpen_verb, ByOutcome},
    {"socket", socket_verb, ByOutcome},
    {"enchant", enchant_verb, ByOutcome},
    {"talk", talk_verb, Never},
    {"ask", ask_verb, Never},
    {"wares", wares_verb, Never},
    {"buy", buy_verb, ByOutcome},
    {"give", give_verb, ByOutcome},
    {"go", go, Always, Accounted, FreeToMove},
    {"ascend", ascend, Always, Accounted, FreeToMove},
    {"descend", descend, Always, Accounted, FreeToMove},
    // The parser gives these two, but they act only elsewhere: START at the menu, YES and NO
    // while the finale waits for its answer.
    {"start", not_implemented, Never},
    {"finale_choice", not_implemented, Never},
};

// The fallback for a verb with no row: its answer is NOT IMPLEMENTED and its Never rule means it
// takes no time.
constexpr VerbRow NO_ROW = {"", not_implemented, Never};

}  // namespace

// The whole table, in declaration order.
std::span<const VerbRow> verb_table() {
    return VERBS;
}

const VerbRow& verb_row(std::string_view verb) {
    // Built on the first call. Its keys view the rows' verb strings in the static table, so they
    // never dangle. For a repeated verb, emplace keeps the first row.
    static const std::unordered_map<std::string_view, const VerbRow*> index = [] {
        std::unordered_map<std::string_view, const VerbRow*> rows;
        for (const VerbRow& row : VERBS)
            rows.emplace(row.verb, &row);
        return rows;
    }();
    const auto found = index.find(verb);
    // Both the table and the fallback have static storage, so the returned reference outlives the
    // call.
    return found != index.end() ? *found->second : NO_ROW;
}

}  // namespace korven::session
