#include "engine/session/session.h"

#include <algorithm>

#include "engine/content/settings.h"
#include "engine/explore/completion.h"
#include "engine/explore/room_view.h"
#include "engine/parser/command_parser.h"
#include "engine/presentation/dialogue.h"
#include "engine/presentation/rich_text.h"
#include "engine/presentation/ui.h"
#include "engine/save/saving.h"
#include "engine/session/dispatch.h"
#include "engine/text/case.h"
#include "engine/world/answer.h"

namespace korven::session {
namespace {

void print_instant(Console& console, const std::string& line) {
    presentation::print_colored(console, line);
    console.write("\n");
}

}  // namespace

std::vector<std::string> menu_lines() {
    return {"TYPE \"LOAD\" TO BEGIN YOUR PREVIOUS GAME.", "TYPE \"START\" TO BEGIN A NEW GAME."};
}

CommandResult start_new_game(Game& game) {
    Game fresh(game.content);
    game.settings = std::move(fresh.settings);
    game.player = std::move(fresh.player);
    game.world = std::move(fresh.world);
    // A source injected before START stays: the game built for it draws from it from the first
    // command on, as a test that scripts the draws of a whole session needs.
    game.running = true;
    game.session_state = world::SessionState::Playing;
    return world::answer(explore::room_view_lines(game), world::Time::Free);
}

CommandResult resolve_menu_command(Game& game, const Command& command) {
    if (command.verb == "quit") {
        game.running = false;
        return world::answer({"QUIT."}, world::Time::Free);
    }
    if (command.verb == "start") return start_new_game(game);
    if (command.verb == "load") {
        save::LoadOutcome loaded = save::load_saved_game(game);
        loaded.result.consumed_time = false;
        // Only a restored game is played on: after a failed LOAD at the game-over prompt the
        // dead hero stays dead and the prompt stays in charge.
        if (loaded.restored) {
            game.running = true;
            game.session_state = world::SessionState::Playing;
        }
        return std::move(loaded.result);
    }
    return world::answer(menu_lines(), world::Time::Free);
}

void print_result(Game& game, Console& console, const CommandResult& result) {
    const auto allow_skip = content::dialogue_skip_allowed(game.settings)
                                ? presentation::DialogueSkip::Allowed
                                : presentation::DialogueSkip::NotAllowed;
    if (!result.presentation.empty()) {
        bool skip_rest = false;
        for (const auto& block : result.presentation) {
            if (content::is_paced(block.mode)) {
                if (skip_rest) continue;
                if (presentation::dialogue_lines(console, block.lines, allow_skip))
                    skip_rest = true;
            } else {
                for (const auto& line : block.lines)
                    print_instant(console, line);
            }
        }
        return;
    }
    // Only a block of authored dialogue is paced; a line is never paced for what it says.
    for (const auto& line : result.lines)
        print_instant(console, line);
}

namespace {

// Tab at the prompt completes from the game being played, for as long as the loop runs.
class CompletionFromGame {
  public:
    CompletionFromGame(Game& game, Console& console) : console_(console) {
        console_.set_completion_source([&game] { return explore::completion_candidates(game); });
    }
    ~CompletionFromGame() { console_.set_completion_source({}); }
    CompletionFromGame(const CompletionFromGame&) = delete;
    CompletionFromGame& operator=(const CompletionFromGame&) = delete;

  private:
    Console& console_;
};

}  // namespace

void run(Game& game, Console& console) {
    const CompletionFromGame completion(game, console);
    presentation::title(console, "KORVEN");
    console.write("THE PARSER DUNGEON CRAWLER\n\n");
    game.session_state = world::SessionState::Menu;
    for (const auto& line : menu_lines())
        print_instant(console, line);
    while (game.running) {
        console.write("\n");
        std::optional<std::string> line = console.read_command("> ");
        if (!line) {
            // The input has ended: nothing more can be asked, so the game ends as QUIT would.
            console.write("\nQUIT.\n");
            return;
        }
        const Command command = parser::parse_command(*line);
        CommandResult result = game.session_state == world::SessionState::Playing
                                   ? resolve(game, command)
                                   : resolve_menu_command(game, command);
        print_result(game, console, result);
    }
}

}  // namespace korven::session
