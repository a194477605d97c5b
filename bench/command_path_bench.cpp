// The command path: a scripted walk of 10,000 commands through a small world, each typed line
// parsed, resolved and printed to a console that throws the output away, as the session does.
// Budget: at least 100,000 commands per second (items_per_second).
//
// The walk is a fixed round of commands that ends where it began, repeated; before anything is
// timed it is played once and checked line by line, so a change in the engine that turns a step
// into a refusal shows up as an error instead of a quietly cheaper benchmark.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/content/content_tables.h"
#include "engine/content/content_validation.h"
#include "engine/parser/command_parser.h"
#include "engine/presentation/console.h"
#include "engine/presentation/posix_console.h"
#include "engine/session/dispatch.h"
#include "engine/session/session.h"
#include "engine/world/game.h"

namespace {

using korven::Json;
namespace content = korven::content;
namespace parser = korven::parser;
namespace presentation = korven::presentation;
namespace session = korven::session;
namespace world = korven::world;

constexpr std::size_t kWalkLength = 10'000;

// A gatehouse with a chest, a herb stack, the vendor and a thorn-choked garden; a hall with a
// barrel, crates, a locked door and a stair down to a dark cellar; a yard with a corpse. Nobody
// fights here: a fight's draws are random and its turns change what every command answers, so
// whole fights have a benchmark of their own (fight_bench).
constexpr const char* kWorld = R"({
  "rooms": {
    "keep": {"name": "KEEP", "rooms": {
      "gate": {"name": "GATEHOUSE", "desc": "A DRAUGHTY ARCH OVER WET FLAGSTONES.",
        "items": {"HERB": 2, "OIL": 1},
        "containers": ["CHEST_1"],
        "vendors": ["TRAVEL VENDOR"],
        "exits": {"north": "hall", "east": "yard", "west": "garden"},
        "barriers": {"west": {"kind": "OVERGROWTH", "name": "THORNBRUSH", "state": "INTACT"}}},
      "garden": {"name": "GARDEN", "desc": "WEEDS.", "exits": {"east": "gate"}},
      "hall": {"name": "[RED]GREAT[/] HALL", "desc": "BANNERS ROT ON THE WALLS.\nSOMETHING MOVES.",
        "containers": ["BARREL_1", "CRATE_1", "CRATE_2"],
        "exits": {"south": "gate", "north": "crypt"},
        "stair_down": ["deep", "cellar"],
        "barriers": {"north": {"kind": "DOOR", "name": "IRON DOOR", "state": "LOCKED",
                               "description": "A DOOR OF BLACK IRON."}}},
      "crypt": {"name": "CRYPT", "desc": "DUST.", "exits": {"south": "hall"}},
      "yard": {"name": "YARD", "desc": "MUD AND BONES.",
        "containers": ["CORPSE_1"],
        "exits": {"west": "gate"}}
    }},
    "deep": {"name": "DEEP", "rooms": {
      "cellar": {"name": "CELLAR", "desc": "BLACK AS PITCH.", "dark": true,
        "stair_up": ["keep", "hall"]}
    }}
  },
  "containers": {
    "CHEST_1": {"name": "CHEST", "floor_id": "keep", "room_id": "gate", "contents": {"KEY": 1}},
    "BARREL_1": {"name": "BARREL", "floor_id": "keep", "room_id": "hall", "is_open": true,
                 "contents": {"OIL": 2, "HERB": 1}},
    "CRATE_1": {"name": "CRATE", "floor_id": "keep", "room_id": "hall", "contents": {"HERB": 1}},
    "CRATE_2": {"name": "CRATE", "floor_id": "keep", "room_id": "hall"},
    "CORPSE_1": {"name": "CORPSE", "floor_id": "keep", "room_id": "yard", "is_open": true,
                 "contents": {"DAGGER": 1, "HERB": 1}}
  },
  "enemies": {
    "SKELETON": {"hp": 6, "damage_min": 1, "damage_max": 3, "preferred_range": "CLOSE"},
    "BAT": {"hp": 2, "damage_min": 1, "damage_max": 1, "preferred_range": "FAR / MID"},
    "GHOUL": {"hp": 5, "damage_min": 1, "damage_max": 2,
              "battle_intro": ["A GHOUL LURCHES OUT.", "IT SNIFFS THE AIR."]}
  },
  "items": {
    "HERB": {"description": "A BITTER HERB.", "weight": 1, "effect": {"hp": 5}},
    "OIL": {"description": "A FLASK OF OIL.", "weight": 1},
    "TORCH": {"description": "A TORCH.", "weight": 2, "type": "SGL-B"},
    "KEY": {"description": "A PLAIN KEY.", "weight": 0}
  },
  "helms": {}, "armors": {}, "accessories": {},
  "weapons": {
    "DAGGER": {"description": "A SHORT BLADE.", "family": "DAGGER", "type": "SGL-B",
               "damage_min": 1, "damage_max": 3, "crit": 5, "weight": 2}
  },
  "vendors": {"TRAVEL VENDOR": {"name": "TRAVEL VENDOR", "greeting": "HELLO.",
    "repeat_greeting": "AGAIN.", "farewell": "BYE.", "inventory": {"HERB": {"price": 3}},
    "floor_id": "keep", "room_id": "gate"}},
  "settings": {
    "player": {"starting_floor": "keep", "starting_room": "gate"},
    "starting_equipment": {"accessory": null},
    "starting_inventory": {"HERB": 2, "TORCH": 1}
  }
})";

// One step of the round and a text its output must contain.
struct Step {
    std::string_view line;
    std::string_view shows;
};

// Starts and ends in the gatehouse.
constexpr Step kRound[] = {
    {"LOOK", "YOU CAN SEE:"},
    {"LOOK CHEST", "CHEST IS CLOSED."},
    {"LOOK HERB", "A BITTER HERB."},
    {"OPEN BAG", "YOU OPEN THE BAG."},
    {"OPEN CHEST", "INSIDE IS x1 KEY."},
    {"TAKE KEY", "YOU PUT THE KEY FROM THE CHEST IN THE BAG."},
    {"PUT KEY IN CHEST", "YOU PUT THE KEY IN THE CHEST."},
    {"TAKE HERB", "YOU PUT THE HERB IN THE BAG."},
    {"DROP HERB", "YOU DROP THE HERB."},
    {"EQUIP TORCH", "YOU EQUIP THE TORCH IN YOUR LEFT HAND."},
    {"SWAP HANDS", "RIGHT HAND: TORCH"},
    {"UNEQUIP TORCH", "YOU PUT THE TORCH IN YOUR BAG."},
    {"CLOSE CHEST", "YOU CLOSE THE CHEST."},
    {"CLOSE BAG", "YOU CLOSE THE BAG."},
    {"W", "YOU CANNOT PASS THE THORNBRUSH."},
    {"LOOK THORNBRUSH", "OVERGROWTH BLOCKS THE PASSAGE."},
    {"N", "* BARREL"},
    {"LOOK BARREL", "x2 OIL"},
    {"LOOK IN BARREL", "x1 HERB"},
    {"LOOK CRATE 1", "CRATE LOOKS READY TO BREAK."},
    {"LOOK DOOR", "THE IRON DOOR IS LOCKED."},
    {"NORTH", "THE IRON DOOR IS LOCKED."},
    {"INVENTORY", "BAG: CLOSED"},
    {"D", "IT IS DARK."},
    {"LOOK", "IT IS DARK."},
    {"UP", "YOU ASCEND."},
    {"S", "YOU GO SOUTH."},
    {"E", "MUD AND BONES."},
    {"LOOK CORPSE", "x1 DAGGER"},
    {"LOOK DAGGER", "DMG: 1-3"},
    {"LOOK ME", "YOUR CONVICTION RINGS TRUE."},
    {"STATUS", "HP: "},
    {"BAG", "BAG IS CLOSED."},
    {"XYZZY", "UNKNOWN COMMAND."},
    {"", ""},
    {"HELP", "BASIC COMMANDS:"},
    {"HELP LOOK", "LOOK describes your current room"},
    {"LOOK GOBLIN", "YOU CAN'T SEE THAT."},
    {"SOUTH", "YOU CANNOT GO THAT WAY."},
    {"WEST", "GATEHOUSE"},
};
constexpr std::size_t kRoundLength = std::size(kRound);

// A console that hands out scripted lines and discards what is written, counting it.
class DiscardingConsole : public presentation::Console {
  public:
    DiscardingConsole(const std::vector<std::string>& lines, bool output_terminal)
        : lines_(lines), output_terminal_(output_terminal) {}

    std::optional<std::string> read_line() override {
        if (next_ == lines_.size()) return std::nullopt;
        return lines_[next_++];
    }
    void write(std::string_view text) override { written_ += text.size(); }
    void flush() override {}
    bool input_is_terminal() const override { return false; }
    bool output_is_terminal() const override { return output_terminal_; }
    std::optional<std::string> environment(const char*) const override { return std::nullopt; }
    std::optional<presentation::Key> read_key() override { return std::nullopt; }

    std::size_t written() const { return written_; }
    void rewind() { next_ = 0; }

  protected:
    bool enter_single_key_mode() override { return false; }
    void leave_single_key_mode() noexcept override {}

  private:
    const std::vector<std::string>& lines_;
    bool output_terminal_;
    std::size_t next_ = 0;
    std::size_t written_ = 0;
};

// A console that keeps the output, for checking the round.
class RecordingConsole : public DiscardingConsole {
  public:
    using DiscardingConsole::DiscardingConsole;
    void write(std::string_view text) override { output += text; }
    std::string output;
};

std::shared_ptr<const content::ContentTables> bench_tables() {
    Json world = Json::parse(kWorld);
    content::validate_content(world);
    return content::form_tables(std::move(world));
}

std::vector<std::string> walk_lines(std::size_t count) {
    std::vector<std::string> lines;
    lines.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        lines.emplace_back(kRound[i % kRoundLength].line);
    return lines;
}

// What the session does with one typed line once it is read.
void play_line(world::Game& game, presentation::Console& console, const std::string& line) {
    const parser::Command command = parser::parse_command(line);
    const world::CommandResult result = session::resolve(game, command);
    session::print_result(game, console, result);
}

// Plays the round twice (the second time sees the state the first one left) and checks every
// step's output; throws on the first step that says something else.
void check_round(const std::shared_ptr<const content::ContentTables>& tables) {
    world::Game game(tables);
    const std::vector<std::string> lines = walk_lines(2 * kRoundLength);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        RecordingConsole console(lines, false);
        play_line(game, console, lines[i]);
        const Step& step = kRound[i % kRoundLength];
        if (console.output.find(step.shows) == std::string::npos)
            throw std::runtime_error("step \"" + std::string(step.line) + "\" did not show \"" +
                                     std::string(step.shows) + "\":\n" + console.output);
    }
    if (game.player.room_id != "gate") throw std::runtime_error("the round does not end at GATE");
}

void report(benchmark::State& state, std::size_t commands, std::size_t bytes) {
    state.SetItemsProcessed(static_cast<std::int64_t>(commands));
    state.counters["output_bytes_per_command"] =
        static_cast<double>(bytes) / static_cast<double>(commands);
}

// The loop body of the session on a game that is already being played. A fresh game per walk is
// built with the clock stopped.
void CommandPath(benchmark::State& state, bool output_terminal) {
    try {
        const auto tables = bench_tables();
        check_round(tables);
        const std::vector<std::string> lines = walk_lines(kWalkLength);
        DiscardingConsole console(lines, output_terminal);
        std::size_t commands = 0;
        for (auto _ : state) {
            state.PauseTiming();
            auto game = std::make_unique<world::Game>(tables);
            state.ResumeTiming();
            for (const std::string& line : lines)
                play_line(*game, console, line);
            commands += lines.size();
            benchmark::DoNotOptimize(game->world.turns);
            state.PauseTiming();
            game.reset();
            state.ResumeTiming();
        }
        report(state, commands, console.written());
    } catch (const std::exception& fault) {
        state.SkipWithError(fault.what());
    }
}
BENCHMARK_CAPTURE(CommandPath, pipe, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CommandPath, colour_terminal, true)->Unit(benchmark::kMillisecond);

// The whole session loop: title, menu, START, the walk with its prompts, and the end of input.
void SessionLoop(benchmark::State& state) {
    try {
        const auto tables = bench_tables();
        check_round(tables);
        std::vector<std::string> lines = {"START"};
        for (std::string& line : walk_lines(kWalkLength))
            lines.push_back(std::move(line));
        DiscardingConsole console(lines, false);
        std::size_t commands = 0;
        for (auto _ : state) {
            state.PauseTiming();
            auto game = std::make_unique<world::Game>(tables);
            console.rewind();
            state.ResumeTiming();
            session::run(*game, console);
            commands += lines.size();
            benchmark::DoNotOptimize(game->world.turns);
            state.PauseTiming();
            game.reset();
            state.ResumeTiming();
        }
        report(state, commands, console.written());
    } catch (const std::exception& fault) {
        state.SkipWithError(fault.what());
    }
}
BENCHMARK(SessionLoop)->Unit(benchmark::kMillisecond);

// The same session on the real console: the walk read from a file, the output written to
// /dev/null. It counts what the discarding console leaves out: the console's own buffering and
// system calls, and the colour decision it makes for every printed line from the terminal flags
// and the environment (run it with a large environment to see what that decision costs).
void SessionLoopOnPosixConsole(benchmark::State& state) {
    const int sink = open("/dev/null", O_WRONLY);
    char path[] = "/tmp/korven-walk-XXXXXX";
    const int walk = mkstemp(path);
    try {
        if (sink < 0 || walk < 0) throw std::runtime_error("no file for the walk");
        unlink(path);
        const auto tables = bench_tables();
        check_round(tables);
        std::string input = "START\n";
        for (const std::string& line : walk_lines(kWalkLength))
            input += line + "\n";
        if (write(walk, input.data(), input.size()) != static_cast<ssize_t>(input.size()))
            throw std::runtime_error("the walk was not written");
        std::size_t commands = 0;
        for (auto _ : state) {
            state.PauseTiming();
            auto game = std::make_unique<world::Game>(tables);
            lseek(walk, 0, SEEK_SET);
            state.ResumeTiming();
            {
                presentation::PosixConsole console(walk, sink);
                session::run(*game, console);
            }
            commands += kWalkLength + 1;
            state.PauseTiming();
            game.reset();
            state.ResumeTiming();
        }
        state.SetItemsProcessed(static_cast<std::int64_t>(commands));
    } catch (const std::exception& fault) {
        state.SkipWithError(fault.what());
    }
    if (walk >= 0) close(walk);
    if (sink >= 0) close(sink);
}
BENCHMARK(SessionLoopOnPosixConsole)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
