/*
 * Reads walkthrough scripts into steps and plays them against a game started from a content folder
 * on a seeded random source. read_walkthrough turns each line that is not blank or a # comment
 * into a step. A line that begins with a known key and a colon is a setting (world, seed, from) or
 * a check (expect, where, boss) on the command before it; any other line is a command.
 * play_walkthrough hands the steps to a ScriptPlayer, which types each command through the menu or
 * the play resolver, keeps that command's screen for the checks that follow, notes bosses met
 * alive, and keeps the first failure with its script line, room and last lines shown.
 */
#include "walkthrough/walkthrough.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/content/content_tables.h"
#include "engine/parser/command_parser.h"
#include "engine/presentation/rich_text.h"
#include "engine/presentation/scripted_console.h"
#include "engine/session/dispatch.h"
#include "engine/session/session.h"
#include "engine/world/combatants.h"
#include "engine/world/room_state.h"
#include "tests/support/seeded_rng.h"

namespace korven::testing {
namespace {

// Carriage returns are stripped along with spaces and tabs, so scripts with CRLF line ends read
// like LF ones. Text that is all blank gives an empty string.
std::string trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return std::string(text.substr(first, last - first + 1));
}

// "expect: TEXT" and the other checks: the key, and the text after its colon.
std::optional<std::pair<std::string, std::string>> directive(const std::string& line) {
    // A key counts only when a colon follows it at once and the line is longer than the key. So
    // "expect:" is a check with an empty text, while "expect" alone or "where :x" is typed as a
    // command. Keys are case-sensitive.
    for (std::string_view key : {"world", "seed", "from", "expect", "where", "boss"}) {
        if (line.size() > key.size() && line.starts_with(key) && line[key.size()] == ':')
            return std::pair{std::string(key), trim(std::string_view(line).substr(key.size() + 1))};
    }
    return std::nullopt;
}

// Each line is trimmed and blank lines are dropped, so checks compare whole lines regardless of
// indentation or spacing.
std::vector<std::string> screen_lines(const std::string& screen) {
    std::vector<std::string> lines;
    std::istringstream in(screen);
    for (std::string line; std::getline(in, line);)
        if (!trim(line).empty()) lines.push_back(trim(line));
    return lines;
}

// The last lines a command showed, indented, for a failure report.
std::string last_lines(const std::string& screen, size_t count = 12) {
    const std::vector<std::string> lines = screen_lines(screen);
    std::string text;
    // With 20 lines and a count of 12 this starts at index 8, giving the last 12; with fewer lines
    // than the count it starts at 0.
    for (size_t i = lines.size() > count ? lines.size() - count : 0; i < lines.size(); ++i)
        text += "    " + lines[i] + "\n";
    return text.empty() ? "    (nothing)\n" : text;
}

std::string location(const world::Game& game) {
    // The player's ids are shown even when no room matches them, with "(no such room)" in place of
    // the name.
    const world::Room* room = game.world.find_room(game.player.floor_id, game.player.room_id);
    return game.player.floor_id + "/" + game.player.room_id + " " +
           (room ? presentation::strip_color_markup(room->def->name) : "(no such room)");
}

// A boss the hero stands before in a running fight, under the key its reward is claimed by.
std::string encounter_key(const world::Player& player, size_t position, const std::string& id) {
    // The position in the combatant list is part of the key. Two bosses with the same id in one
    // room, or the same boss met in another room, are separate encounters, in the form
    // "floor:room:position:id".
    return player.floor_id + ":" + player.room_id + ":" + std::to_string(position) + ":" + id;
}

class ScriptPlayer {
  public:
    // Only references to the walkthrough and the callback are kept, so both must outlive play();
    // play_walkthrough keeps them alive for the whole call. The game holds a pointer to rng_, so
    // every random draw comes from the script's seed.
    ScriptPlayer(const Walkthrough& walkthrough,
                 const std::function<void(const CommandShown&)>& shown, bool keep_going)
        : walkthrough_(walkthrough),
          shown_(shown),
          keep_going_(keep_going),
          rng_(walkthrough.seed),
          game_(content::start_up(walkthrough.world)) {
        game_.rng = &rng_;
        // As the session does before the first prompt: the game begins at the menu.
        game_.session_state = world::SessionState::Menu;
    }

    // step_ is set before each step runs, so a failure reports the line of the step that found it.
    // Play stops at the first failure unless keep_going is set. The outcome is moved out, so play
    // is meant to run once.
    WalkthroughOutcome play() {
        for (const ScriptStep& step : walkthrough_.steps) {
            step_ = &step;
            switch (step.kind) {
                case ScriptStep::Kind::Command:
                    type(step.text);
                    break;
                case ScriptStep::Kind::Expect:
                    expect_line(step.text);
                    break;
                case ScriptStep::Kind::Where:
                    expect_where(step.text);
                    break;
                case ScriptStep::Kind::Boss:
                    expect_boss(step.text);
                    break;
            }
            if (!outcome_.failure.empty() && !keep_going_) break;
        }
        return std::move(outcome_);
    }

  private:
    const Walkthrough& walkthrough_;
    const std::function<void(const CommandShown&)>& shown_;
    bool keep_going_;
    SeededRng rng_;
    world::Game game_;
    WalkthroughOutcome outcome_;
    const ScriptStep* step_ = nullptr;
    // The last Command step typed, named in failure reports. last_screen_ holds only that
    // command's output, and every later check reads it.
    const ScriptStep* last_command_ = nullptr;
    std::string last_screen_;
    std::set<std::string> bosses_seen_;  // encounter keys of bosses seen alive in a fight

    // Only the first failure is kept; later calls return at once, so with keep_going the report
    // still names what went wrong first.
    void fail(const std::string& what) {
        if (!outcome_.failure.empty()) return;
        std::ostringstream report;
        report << step_->file << ":" << step_->line << ": " << what << "\n  after command "
               << outcome_.commands_played;
        if (last_command_)
            report << " \"" << last_command_->text << "\" (line " << last_command_->line << ")";
        report << "\n  in " << location(game_) << ", HP " << game_.player.hp << "/"
               << game_.player.max_hp << "\n  last lines shown:\n"
               << last_lines(last_screen_);
        outcome_.failure = report.str();
    }

    // The session state before the command picks the resolver, so START typed at the menu goes
    // through the menu resolver. A step typed after the game stopped running fails without being
    // played.
    void type(const std::string& text) {
        if (!game_.running) return fail("the game has ended; \"" + text + "\" cannot be typed");
        const world::SessionState before = game_.session_state;
        const parser::Command command = parser::parse_command(text);
        const world::CommandResult result = before == world::SessionState::Playing
                                                ? session::resolve(game_, command)
                                                : session::resolve_menu_command(game_, command);
        // A fresh console for each command, so the screen never carries over lines from an earlier
        // command.
        presentation::ScriptedConsole console;
        session::print_result(game_, console, result);
        last_command_ = step_;
        last_screen_ = console.output();
        ++outcome_.commands_played;
        // The callback sees the command before the failure checks below, so a driver prints it
        // even when it then fails.
        if (shown_)
            shown_({step_, last_screen_, location(game_), game_.player.hp, game_.player.max_hp,
                    &game_});
        note_bosses();
        const std::vector<std::string> lines = screen_lines(last_screen_);
        // Only an exact "UNKNOWN COMMAND." line fails here. Other refusals are played on; the
        // manual test finds those through the callback.
        if (std::find(lines.begin(), lines.end(), "UNKNOWN COMMAND.") != lines.end())
            fail("the game did not understand \"" + text + "\"");
        // Death counts only for a command typed while playing that ends in GameOver.
        if (before == world::SessionState::Playing &&
            game_.session_state == world::SessionState::GameOver)
            fail("the hero died");
    }

    // Only the current room is looked at, and only while a fight exists there with an array of
    // combatants. Each living object record whose enemy entry, or its fallback, has family BOSS is
    // noted. Its name is appended the first time its encounter key is seen, so bosses_fought keeps
    // the order fights were first seen.
    void note_bosses() {
        world::Room& room = game_.world.current_room(game_.player);
        if (!world::CombatState(room).exists()) return;
        const Json* fighters = content::find_member(room.state, world::room_key::combatants);
        if (fighters == nullptr || !fighters->is_array()) return;
        for (size_t position = 0; position < fighters->size(); ++position) {
            Json record = (*fighters)[position];
            if (!record.is_object()) continue;
            const world::Combatant fighter(record);
            if (!fighter.is_alive()) continue;
            if (game_.tables().enemy_or_fallback(fighter.name()).family != "BOSS") continue;
            if (bosses_seen_.insert(encounter_key(game_.player, position, fighter.name())).second)
                outcome_.bosses_fought.push_back(fighter.name());
        }
    }

    void expect_line(const std::string& text) {
        const std::vector<std::string> lines = screen_lines(last_screen_);
        // A whole-line match is needed; a line that only contains the text does not pass.
        if (std::find(lines.begin(), lines.end(), text) == lines.end())
            fail("expected the line \"" + text + "\"");
    }

    void expect_where(const std::string& place) {
        // Only the ids are compared, never the room name.
        if (place != game_.player.floor_id + "/" + game_.player.room_id)
            fail("expected the hero in " + place);
    }

    // The boss was met alive in a running fight, and its reward was claimed for that very
    // encounter: it fell in that fight.
    void expect_boss(const std::string& id) {
        // A claimed reward passes only if the same encounter key was seen alive in a fight. A
        // claim for an encounter never seen fighting does not count.
        for (const std::string& key : game_.player.boss_rewards_claimed)
            if (key.ends_with(":" + id) && bosses_seen_.contains(key)) return;
        const bool met = std::find(outcome_.bosses_fought.begin(), outcome_.bosses_fought.end(),
                                   id) != outcome_.bosses_fought.end();
        fail(met ? "the boss " + id + " was fought but its reward was not claimed"
                 : "the boss " + id + " was never met in a fight");
    }
};

}  // namespace

// Line numbers count every physical line from 1, blanks and comments included, so they match the
// file as an editor shows it.
Walkthrough read_walkthrough(const std::filesystem::path& file,
                             const std::filesystem::path& shipped_dir,
                             const std::filesystem::path& fixtures_dir) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw WalkthroughError(file.string() + ": cannot be read");
    Walkthrough walkthrough;
    walkthrough.file = file;
    const std::string name = file.filename().string();
    bool seeded = false;
    bool branched = false;
    std::string raw;
    for (int number = 1; std::getline(in, raw); ++number) {
        const std::string line = trim(raw);
        if (line.empty() || line.starts_with("#")) continue;
        const std::string where = name + ":" + std::to_string(number);
        const auto found = directive(line);
        if (!found) {
            walkthrough.steps.push_back({ScriptStep::Kind::Command, line, number, name});
            continue;
        }
        const auto& [key, value] = *found;
        if (key == "world" || key == "seed" || key == "from") {
            // After a from line no setting may follow, even when the branch took no steps, so
            // world and seed cannot override the base.
            if (!walkthrough.steps.empty() || branched)
                throw WalkthroughError(where + ": " + key + ": belongs before the first command");
            if (key == "from") {
                // The last '@' splits the name from the line, so a script name may itself contain
                // '@'. The number must fill the rest and be at least 1: "x", "x@0" and "x@12a" are
                // rejected.
                const auto at = value.rfind('@');
                int last = 0;
                try {
                    size_t used = 0;
                    if (at == std::string::npos) throw std::invalid_argument(value);
                    last = std::stoi(value.substr(at + 1), &used);
                    if (used != value.size() - at - 1 || last < 1)
                        throw std::invalid_argument(value);
                } catch (const std::exception&) {
                    throw WalkthroughError(where + ": from: \"" + value +
                                           "\" is not a script and a line, SCRIPT@LINE");
                }
                // The base is resolved beside this script and read with the same folders, so it
                // may itself branch. Its steps up to the line, checks included, keep the base's
                // file name, so failures in them point into the base.
                const Walkthrough base = read_walkthrough(file.parent_path() / value.substr(0, at),
                                                          shipped_dir, fixtures_dir);
                walkthrough.world = base.world;
                walkthrough.seed = base.seed;
                for (const ScriptStep& step : base.steps)
                    if (step.line <= last) walkthrough.steps.push_back(step);
                seeded = true;
                branched = true;
            } else if (key == "world") {
                walkthrough.world = value == "shipped" ? shipped_dir : fixtures_dir / value;
            } else {
                try {
                    size_t used = 0;
                    // Trailing text such as "12x" is rejected through the used count. A seed given
                    // twice before the first command keeps the last value.
                    walkthrough.seed = std::stoull(value, &used);
                    if (used != value.size()) throw std::invalid_argument(value);
                } catch (const std::exception&) {
                    throw WalkthroughError(where + ": the seed \"" + value + "\" is no number");
                }
                seeded = true;
            }
            continue;
        }
        // Steps taken over from a branch count as commands here, so a check may directly follow a
        // from line.
        if (walkthrough.steps.empty())
            throw WalkthroughError(where + ": " + key + ": checks a command, and none came yet");
        const ScriptStep::Kind kind = key == "expect"  ? ScriptStep::Kind::Expect
                                      : key == "where" ? ScriptStep::Kind::Where
                                                       : ScriptStep::Kind::Boss;
        walkthrough.steps.push_back({kind, value, number, name});
    }
    if (walkthrough.world.empty()) throw WalkthroughError(file.string() + ": names no world");
    // A from line counts as seeded, because it brings the base's seed along with its world.
    if (!seeded) throw WalkthroughError(file.string() + ": gives no seed");
    return walkthrough;
}

WalkthroughOutcome play_walkthrough(const Walkthrough& walkthrough,
                                    const std::function<void(const CommandShown&)>& shown,
                                    bool keep_going) {
    // The player is a temporary, so the references it holds stay valid until play returns.
    return ScriptPlayer(walkthrough, shown, keep_going).play();
}

}  // namespace korven::testing
