#include "engine/session/dispatch.h"

#include <algorithm>

#include "engine/combat/pursuit.h"
#include "engine/combat/turn_flow.h"
#include "engine/content/json_fields.h"
#include "engine/session/verb_table.h"
#include "engine/world/answer.h"
#include "engine/world/container_question.h"

namespace korven::session {
namespace {

using parser::Command;
using world::CommandResult;
using world::Game;

// A bare number answers a pending container question; any other command but an empty line
// forgets the question.
Command answer_pending_question(Game& game, const Command& command) {
    world::Room& room = game.world.current_room(game.player);
    if (command.verb == "unknown") {
        // The parser's reading of the line is the line without the white space around it, of
        // every kind the parser knows (a non-breaking space too), so a number answers alike
        // however it was typed; the digits themselves are never changed by that reading.
        const std::string typed = command.target.value_or("");
        if (auto pending = world::numbered_container_answer(room, typed)) {
            Command numbered;
            numbered.verb = std::move(pending->verb);
            numbered.target = std::move(pending->target);
            numbered.raw = command.raw;
            return numbered;
        }
    }
    if (command.verb != "empty") world::clear_pending_container_action(room);
    return command;
}

// The authored dialogue the command showed, paced where it stands among the result's lines: each
// block in the order it was shown, found after the one before it. Every other line is instant.
std::vector<world::PresentationBlock> paced_presentation(
    const std::vector<std::string>& lines, const std::vector<world::PresentationBlock>& dialogue) {
    std::vector<world::PresentationBlock> blocks;
    auto shown = lines.begin();
    const auto instant_up_to = [&](std::vector<std::string>::const_iterator end) {
        if (end != shown)
            blocks.push_back({content::BlockMode::Instant, std::vector<std::string>(shown, end)});
        shown = end;
    };
    for (const world::PresentationBlock& block : dialogue) {
        const auto found = std::search(shown, lines.end(), block.lines.begin(), block.lines.end());
        // A block the action did not pass on (its fight opening cut short) paces nothing.
        if (block.lines.empty() || found == lines.end()) continue;
        instant_up_to(found);
        blocks.push_back({block.mode, block.lines});
        shown = found + static_cast<std::ptrdiff_t>(block.lines.size());
    }
    instant_up_to(lines.end());
    return blocks;
}

}  // namespace

bool bag_is_open(const Game& game) {
    const world::Container* bag = game.world.containers.find(world::kBag);
    return bag != nullptr && bag->is_open;
}

namespace {

// The routing, given the command's row.
CommandResult route(Game& game, const Command& command, const VerbRow& row) {
    if (combat::finale_choice_pending(game)) return combat::resolve_finale_choice(game, command);
    if (row.needs == Needs::FreeToMove && bag_is_open(game))
        return world::answer({"YOU CANNOT MOVE WHILE YOUR BAG IS OPEN."}, world::Time::Free);
    CommandResult result = row.action(game, command);
    if (row.time == TimeRule::Never) result.consumed_time = false;
    if (row.time == TimeRule::Always) result.consumed_time = true;
    return result;
}

}  // namespace

CommandResult resolve_command(Game& game, const Command& command) {
    return route(game, command, verb_row(command.verb));
}

void end_turn(Game& game, const CommandResult& result) {
    if (result.consumed_time) game.world.tick();
}

CommandResult resolve(Game& game, const Command& typed) {
    game.dialogue_shown.clear();
    std::vector<std::string> leading;
    const VerbRow& typed_row = verb_row(typed.verb);
    if (typed_row.pursuers == Pursuers::ArriveFirst) {
        leading = combat::resolve_pending_pursuit(game);
        // Pursuers whose arrival killed the hero leave nothing to carry out: the command is not
        // resolved, and only the lines up to the death and the game-over lines show.
        if (game.session_state == world::SessionState::GameOver)
            return world::answer(std::move(leading), world::Time::Free);
    }

    const Command command = answer_pending_question(game, typed);
    const VerbRow& row = command.verb == typed.verb ? typed_row : verb_row(command.verb);
    const Json* before = combat::current_combat_state(game);
    const bool fight_before = before != nullptr;
    const Json* turn = fight_before ? content::find_member(*before, "turn") : nullptr;
    const bool players_turn_before = turn != nullptr && *turn == "player";
    // The enemies of the fight the player was in act only while the player is still among them:
    // an action that takes the player elsewhere (a move, the retreat rope) leaves them behind,
    // also when the new room holds a paused fight of its own.
    const world::Room* fight_room = &game.world.current_room(game.player);

    CommandResult result = route(game, command, row);
    const size_t own_lines = result.lines.size();

    if (row.pursuers == Pursuers::ArriveAfter)
        world::append_lines(result.lines, combat::resolve_pending_pursuit(game));

    if (result.consumed_time && row.fight == InFight::Accounted) {
        const bool same_room = &game.world.current_room(game.player) == fight_room;
        if (players_turn_before && same_room && combat::current_combat_state(game) != nullptr) {
            std::vector<std::string> lines = std::move(result.lines);
            world::append_lines(lines, combat::tick_player_statuses_after_action(game));
            result.lines = combat::finish_player_turn(game, std::move(lines));
        } else if (!fight_before) {
            world::append_lines(result.lines, combat::tick_player_statuses_after_action(game));
        }
    }

    if (!result.presentation.empty()) {
        if (result.lines.size() > own_lines) {
            world::PresentationBlock after{content::BlockMode::Instant, {}};
            after.lines.assign(result.lines.begin() + static_cast<std::ptrdiff_t>(own_lines),
                               result.lines.end());
            result.presentation.push_back(std::move(after));
        }
        if (!leading.empty())
            result.presentation.insert(
                result.presentation.begin(),
                world::PresentationBlock{content::BlockMode::Instant, leading});
    }
    if (!leading.empty()) result.lines.insert(result.lines.begin(), leading.begin(), leading.end());
    if (result.presentation.empty() && !game.dialogue_shown.empty())
        result.presentation = paced_presentation(result.lines, game.dialogue_shown);
    end_turn(game, result);
    return result;
}

}  // namespace korven::session
