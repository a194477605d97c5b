#include "tests/soak/soak_run.h"

#include <algorithm>
#include <exception>
#include <iostream>
#include <set>
#include <utility>

#include "engine/parser/command_parser.h"
#include "engine/presentation/scripted_console.h"
#include "engine/save/save_file.h"
#include "engine/session/dispatch.h"
#include "engine/session/session.h"
#include "engine/text/utf8.h"
#include "engine/world/game.h"
#include "engine/world/room_state.h"
#include "tests/soak/line_maker.h"
#include "tests/support/invariants.h"
#include "tests/support/seeded_rng.h"

namespace korven::soak {

namespace {

using world::Game;
using world::SessionState;

// The line source draws from its own stream, so what the game draws never shifts the lines.
constexpr std::uint64_t LINE_STREAM = 0x5eed5eed5eed5eedULL;

bool fight_or_pursuit_here(Game& game) {
    world::Room& room = game.world.current_room(game.player);
    return world::CombatState(room).exists() ||
           room.state.contains(std::string(world::room_key::pending_pursuit));
}

// Verbs that may only move items about, whose commands count the world's items before them.
bool may_move_items_only(std::string_view verb) {
    return verb == "equip" || verb == "unequip" || verb == "swap_hands" || verb == "drop" ||
           verb == "take" || verb == "put";
}

// Verbs that only move items about; PUT only away from an offering altar, which takes what is
// put on it for good.
bool moves_items_only(const Game& game, std::string_view verb) {
    if (!may_move_items_only(verb)) return false;
    if (verb != "put") return true;
    const world::Room& room = game.world.current_room(game.player);
    for (const std::string& id : room.containers) {
        const world::Container* container = game.world.containers.find(id);
        if (container != nullptr && container->sacrifice_type) return false;
    }
    return true;
}

// One game played line by line, as the session loop plays it, with the checks after each line.
class CheckedGame {
  public:
    CheckedGame(std::shared_ptr<const content::ContentTables> tables, std::uint64_t seed,
                SessionState first_state)
        : tables_(std::move(tables)), rng_(seed), game_(tables_) {
        game_.rng = &rng_;
        game_.session_state = first_state;
        // A colour terminal, so every answer goes through the colour renderer too.
        console_.set_output_terminal(true);
        console_.set_environment("TERM", "xterm-256color");
    }

    Game& game() { return game_; }
    void trace(bool on) { trace_ = on; }

    struct Step {
        std::vector<std::string> problems;
        bool new_game = false;  // the game started afresh (START, or QUIT and a new start)
        bool loaded = false;
        bool died = false;
    };

    Step type(const std::string& line, bool round_trip) {
        Step step;
        const parser::Command command = parser::parse_command(line);
        const testing::InvariantBaseline before =
            testing::take_baseline(game_, may_move_items_only(command.verb));
        const SessionState state_before = game_.session_state;
        const bool playing_before = state_before == SessionState::Playing;
        const bool busy_before = playing_before && fight_or_pursuit_here(game_);
        try {
            world::CommandResult result = playing_before
                                              ? session::resolve(game_, command)
                                              : session::resolve_menu_command(game_, command);
            if (trace_) {
                std::cout << "> " << line << "\n";
                for (const std::string& answer : result.lines)
                    std::cout << answer << "\n";
            }
            console_.clear_output();
            session::print_result(game_, console_, result);
            if (!text::is_valid_utf8(console_.output()))
                step.problems.push_back("the answer printed is not valid UTF-8");
        } catch (const std::exception& error) {
            step.problems.push_back(std::string("the command threw: ") + error.what());
            return step;
        }
        if (!game_.running) {
            // The player quit: the program is started again and shows its menu.
            game_ = Game(tables_);
            game_.rng = &rng_;
            game_.session_state = SessionState::Menu;
            step.new_game = true;
            return step;
        }
        // START acts only at the menu and the game-over prompt.
        step.new_game = command.verb == "start" && !playing_before &&
                        game_.session_state == SessionState::Playing;
        step.loaded = command.verb == "load";
        step.died = playing_before && game_.session_state == SessionState::GameOver;
        const bool playing_after = game_.session_state == SessionState::Playing;
        testing::InvariantCheck check;
        check.before = step.new_game || step.loaded ? nullptr : &before;
        check.items_only_move = moves_items_only(game_, command.verb) && playing_before &&
                                playing_after && !busy_before && !fight_or_pursuit_here(game_);
        check.save_round_trip = round_trip;
        for (std::string& problem : testing::check_invariants(game_, check))
            step.problems.push_back(std::move(problem));
        return step;
    }

  private:
    std::shared_ptr<const content::ContentTables> tables_;
    testing::SeededRng rng_;
    Game game_;
    presentation::ScriptedConsole console_;
    bool trace_ = false;
};

// Replays `lines` into a new game; whether some line breaks an invariant.
bool replay_fails(const std::shared_ptr<const content::ContentTables>& tables,
                  const SoakOptions& options, const std::vector<std::string>& lines,
                  bool starts_at_menu) {
    // Saves of the run are not replayed: a stretch must fail from an empty save folder.
    std::error_code ignored;
    std::filesystem::remove_all(options.package_dir / save::kSaveFolder, ignored);
    CheckedGame checked(tables, options.seed,
                        starts_at_menu ? SessionState::Menu : SessionState::Playing);
    for (const std::string& line : lines)
        if (!checked.type(line, true).problems.empty()) return true;
    return false;
}

}  // namespace

SoakReport run_soak(std::shared_ptr<const content::ContentTables> tables,
                    const SoakOptions& options) {
    SoakReport report;
    save::set_package_dir(options.package_dir);
    CheckedGame checked(tables, options.seed, SessionState::Menu);
    checked.trace(options.trace);
    LineMaker maker(checked.game());
    testing::SeededRng line_draw(options.seed ^ LINE_STREAM);
    std::vector<std::string> window;
    bool window_starts_at_menu = true;
    std::set<std::pair<std::string, std::string>> rooms;
    const std::uint64_t every = std::max<std::uint64_t>(options.round_trip_every, 1);

    while (report.commands_run < options.commands) {
        std::string line = maker.next(checked.game(), line_draw);
        window.push_back(line);
        ++report.commands_run;
        // Saving and loading are where a round trip matters most, so they always take it.
        const bool round_trip = report.commands_run % every == 0 || line.find("SAV") != line.npos ||
                                line.starts_with("LOA");
        CheckedGame::Step step = checked.type(line, round_trip);
        if (!step.problems.empty()) {
            report.failure = SoakFailure{report.commands_run, std::move(step.problems),
                                         std::move(window), window_starts_at_menu};
            break;
        }
        if (step.loaded) ++report.loads;
        if (step.died) ++report.deaths;
        if (step.new_game) {
            ++report.new_games;
            window.clear();
            window_starts_at_menu = checked.game().session_state != SessionState::Playing;
        }
        const world::Player& player = checked.game().player;
        rooms.emplace(player.floor_id, player.room_id);
        if (options.progress_every != 0 && report.commands_run % options.progress_every == 0) {
            std::cerr << "seed " << options.seed << ": " << report.commands_run
                      << " commands, no invariant broken\n";
        }
    }
    report.rooms_visited = rooms.size();
    return report;
}

std::optional<std::vector<std::string>> minimise(
    std::shared_ptr<const content::ContentTables> tables, const SoakOptions& options,
    const SoakFailure& failure) {
    // Bounded so a failure deep in a long stretch still reports quickly.
    constexpr std::size_t LONGEST_WINDOW = 4000;
    constexpr int MOST_REPLAYS = 400;
    std::vector<std::string> lines = failure.window;
    if (lines.size() > LONGEST_WINDOW) return std::nullopt;
    const bool at_menu = failure.window_starts_at_menu;
    if (!replay_fails(tables, options, lines, at_menu)) return std::nullopt;

    // Delta debugging: drop ever smaller chunks while the rest still fails.
    int replays = 0;
    std::size_t chunks = 2;
    while (lines.size() >= 2 && replays < MOST_REPLAYS) {
        const std::size_t size = (lines.size() + chunks - 1) / chunks;
        bool dropped = false;
        for (std::size_t start = 0; start < lines.size() && replays < MOST_REPLAYS; start += size) {
            std::vector<std::string> rest(lines.begin(), lines.begin() + start);
            rest.insert(rest.end(), lines.begin() + std::min(start + size, lines.size()),
                        lines.end());
            ++replays;
            if (!rest.empty() && replay_fails(tables, options, rest, at_menu)) {
                lines = std::move(rest);
                chunks = std::max<std::size_t>(chunks - 1, 2);
                dropped = true;
                break;
            }
        }
        if (!dropped) {
            if (size == 1) break;
            chunks = std::min(chunks * 2, lines.size());
        }
    }
    return lines;
}

}  // namespace korven::soak
