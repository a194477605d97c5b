#include "engine/session/dispatch.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "engine/combat/turn_flow.h"
#include "engine/content/ascii.h"
#include "engine/explore/container_view.h"
#include "engine/explore/look.h"
#include "engine/explore/movement.h"
#include "engine/save/saving.h"
#include "engine/session/screens.h"
#include "engine/world/answer.h"
#include "engine/world/container_question.h"

namespace korven::session {
namespace {

using parser::Command;
using world::CommandResult;
using world::Game;

using Action = CommandResult (*)(Game&, const Command&);

CommandResult refuse(std::string line) {
    return world::answer({std::move(line)}, world::Time::Free);
}

std::string phrase(const std::optional<std::string>& text) {
    return text.value_or("");
}

CommandResult not_implemented(Game&, const Command&) {
    return refuse("NOT IMPLEMENTED.");
}

CommandResult do_nothing(Game&, const Command&) {
    CommandResult result;
    result.consumed_time = false;
    return result;
}

CommandResult unknown(Game&, const Command&) {
    return refuse("UNKNOWN COMMAND.");
}

CommandResult quit(Game& game, const Command&) {
    game.running = false;
    return refuse("QUIT.");
}

CommandResult help(Game& game, const Command& c) {
    return show_help(game, c.target);
}
CommandResult status(Game& game, const Command&) {
    return show_status(game);
}
CommandResult inventory(Game& game, const Command&) {
    return show_inventory(game);
}

CommandResult load(Game& game, const Command&) {
    CommandResult result = save::load_game(game);
    result.consumed_time = false;
    return result;
}

CommandResult bag(Game& game, const Command&) {
    CommandResult result = explore::look_container(game, "BAG");
    result.consumed_time = true;
    return result;
}

CommandResult look(Game& game, const Command& c) {
    return explore::look(game, phrase(c.target));
}
CommandResult look_in(Game& game, const Command& c) {
    return explore::look_in(game, phrase(c.target));
}

// Movement is refused while the bag is open; otherwise every movement spends time.
CommandResult moving(Game& game, const std::string& direction,
                     CommandResult (*step)(Game&, const std::string&)) {
    if (bag_is_open(game)) return refuse("YOU CANNOT MOVE WHILE YOUR BAG IS OPEN.");
    CommandResult result = combat::move_with_enemy_pursuit(game, direction, step);
    result.consumed_time = true;
    return result;
}

CommandResult step_move(Game& game, const std::string& direction) {
    return explore::movement_result(game, explore::move(game, direction));
}
CommandResult step_ascend(Game& game, const std::string&) {
    return explore::movement_result(game, explore::ascend(game));
}
CommandResult step_descend(Game& game, const std::string&) {
    return explore::movement_result(game, explore::descend(game));
}

CommandResult go(Game& game, const Command& c) {
    if (bag_is_open(game)) return refuse("YOU CANNOT MOVE WHILE YOUR BAG IS OPEN.");
    if (!c.direction) return not_implemented(game, c);
    return moving(game, *c.direction, step_move);
}
CommandResult ascend(Game& game, const Command&) {
    return moving(game, "up", step_ascend);
}
CommandResult descend(Game& game, const Command&) {
    return moving(game, "down", step_descend);
}

// Verb -> action. Verbs whose actions are not built yet answer NOT IMPLEMENTED.
const std::unordered_map<std::string_view, Action>& routing_table() {
    static const std::unordered_map<std::string_view, Action> table = {
        {"empty", do_nothing},
        {"unknown", unknown},
        {"quit", quit},
        {"help", help},
        {"status", status},
        {"save", not_implemented},
        {"load", load},
        {"inventory", inventory},
        {"bag", bag},
        {"look", look},
        {"look_in", look_in},
        {"open", not_implemented},
        {"close", not_implemented},
        {"break", not_implemented},
        {"burn", not_implemented},
        {"unlock", not_implemented},
        {"take", not_implemented},
        {"drop", not_implemented},
        {"throw", not_implemented},
        {"put", not_implemented},
        {"equip", not_implemented},
        {"unequip", not_implemented},
        {"swap_hands", not_implemented},
        {"oil", not_implemented},
        {"light", not_implemented},
        {"extinguish", not_implemented},
        {"attack", not_implemented},
        {"block", not_implemented},
        {"dodge", not_implemented},
        {"parry", not_implemented},
        {"advance", not_implemented},
        {"retreat", not_implemented},
        {"use", not_implemented},
        {"use_on", not_implemented},
        {"sharpen", not_implemented},
        {"enchant", not_implemented},
        {"talk", not_implemented},
        {"ask", not_implemented},
        {"wares", not_implemented},
        {"buy", not_implemented},
        {"give", not_implemented},
        {"go", go},
        {"ascend", ascend},
        {"descend", descend},
    };
    return table;
}

constexpr std::string_view kCombatNativeVerbs[] = {"attack", "throw",   "block",  "dodge",
                                                   "parry",  "advance", "retreat"};

bool is_combat_native(std::string_view verb) {
    return std::find(std::begin(kCombatNativeVerbs), std::end(kCombatNativeVerbs), verb) !=
           std::end(kCombatNativeVerbs);
}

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

void append(std::vector<std::string>& to, const std::vector<std::string>& lines) {
    to.insert(to.end(), lines.begin(), lines.end());
}

}  // namespace

bool bag_is_open(const Game& game) {
    const world::Container* bag = game.world.containers.find("BAG");
    return bag != nullptr && bag->is_open;
}

CommandResult resolve_command(Game& game, const Command& command) {
    if (combat::finale_choice_pending(game)) return combat::resolve_finale_choice(game, command);
    const auto& table = routing_table();
    auto it = table.find(command.verb);
    if (it == table.end()) return not_implemented(game, command);
    return it->second(game, command);
}

CommandResult resolve(Game& game, const Command& typed) {
    std::vector<std::string> leading;
    if (typed.verb != "close") leading = combat::resolve_pending_pursuit(game);

    const Command command = answer_pending_question(game, typed);
    const Json* before = combat::current_combat_state(game);
    const bool fight_before = before != nullptr;
    const Json* turn = fight_before ? content::find_member(*before, "turn") : nullptr;
    const bool players_turn_before = turn != nullptr && *turn == "player";

    CommandResult result = resolve_command(game, command);
    const size_t own_lines = result.lines.size();

    if (command.verb == "close") append(result.lines, combat::resolve_pending_pursuit(game));

    if (result.consumed_time && !is_combat_native(command.verb)) {
        if (players_turn_before && combat::current_combat_state(game) != nullptr) {
            std::vector<std::string> lines = std::move(result.lines);
            append(lines, combat::tick_player_statuses_after_action(game));
            result.lines = combat::finish_player_turn(game, std::move(lines));
        } else if (!fight_before) {
            append(result.lines, combat::tick_player_statuses_after_action(game));
        }
    }

    if (!result.presentation.empty()) {
        if (result.lines.size() > own_lines) {
            world::PresentationBlock after{"instant", {}};
            after.lines.assign(result.lines.begin() + static_cast<std::ptrdiff_t>(own_lines),
                               result.lines.end());
            result.presentation.push_back(std::move(after));
        }
        if (!leading.empty())
            result.presentation.insert(result.presentation.begin(),
                                       world::PresentationBlock{"instant", leading});
    }
    if (!leading.empty()) result.lines.insert(result.lines.begin(), leading.begin(), leading.end());
    return result;
}

}  // namespace korven::session
