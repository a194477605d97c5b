// Whole fights: a scripted player against a room of three enemies, fought to the end and begun
// again, every command parsed and resolved as the session does (nothing printed). Reports
// fights per second and commands per second (items_per_second).
//
// Each fight starts with its initiative roll and runs strikes, stances, the enemies' turns,
// their statuses and deaths with loot. The draws come from a fixed sequence, so every run fights
// the same fights; before anything is timed one fight is played and checked to end in victory.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/content_tables.h"
#include "engine/content/content_validation.h"
#include "engine/parser/command_parser.h"
#include "engine/session/dispatch.h"
#include "engine/world/combatants.h"
#include "engine/world/game.h"
#include "engine/world/room_state.h"

namespace {

using korven::Json;
namespace content = korven::content;
namespace parser = korven::parser;
namespace session = korven::session;
namespace world = korven::world;

// A pit with two skeletons and a ghoul that poisons; the hero holds a mace that stuns and burns.
constexpr const char* kWorld = R"({
  "rooms": {"arena": {"name": "ARENA", "rooms": {
    "pit": {"name": "PIT", "desc": "SAND.", "enemies": ["SKELETON", "GHOUL", "SKELETON"],
            "enemy_drops": [{"enemy_index": 1, "items": {"HERB": 1}}]}}}},
  "containers": {},
  "enemies": {
    "SKELETON": {"hp": 9, "damage_min": 1, "damage_max": 3, "evasion": 10, "defense": 1,
                 "pattern": "DEFENSIVE", "guard": {"reduction": 1}},
    "GHOUL": {"hp": 12, "damage_min": 1, "damage_max": 2, "pattern": "STANDARD",
              "special": {"type": "POISON", "chance": 30, "damage": 1},
              "carried_items": [{"item": "HERB", "drop_chance": 50}]}
  },
  "items": {"HERB": {"description": "A BITTER HERB.", "weight": 1, "effect": {"hp": 5}}},
  "helms": {}, "armors": {}, "accessories": {},
  "weapons": {
    "MACE": {"description": "A MACE.", "family": "MACE", "type": "SGL-B", "damage_min": 2,
             "damage_max": 5, "crit": 10, "weight": 4, "stagger_bonus": 15,
             "status_effects": [{"type": "BURN", "chance": 25, "duration": 2, "damage": 1}]}
  },
  "vendors": {"TRAVEL VENDOR": {"name": "TRAVEL VENDOR", "greeting": "HELLO.",
    "repeat_greeting": "AGAIN.", "farewell": "BYE.", "inventory": {},
    "floor_id": "arena", "room_id": "pit"}},
  "settings": {
    "player": {"starting_floor": "arena", "starting_room": "pit", "max_hp": 100000,
               "starting_hp": 100000},
    "starting_equipment": {"left_hand": "MACE", "accessory": null},
    "starting_inventory": {}
  }
})";

// The player's round of commands, repeated until the room is clear.
constexpr std::string_view kRound[] = {"ATTACK", "ATTACK 2", "BLOCK", "ATTACK 1", "DODGE"};
constexpr int kMostCommandsInAFight = 400;

// A fixed stream of draws (a linear congruential generator), the same in every run.
class SequenceRng : public world::Rng {
  public:
    int randint(int low, int high) override {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        const auto span = static_cast<std::uint64_t>(high - low) + 1;
        return low + static_cast<int>((state_ >> 33) % span);
    }

  private:
    std::uint64_t state_ = 0x5eed;
};

world::Game arena_game() {
    Json content = Json::parse(kWorld);
    content::validate_content(content);
    return world::Game(content::form_tables(std::move(content)));
}

// A fresh fight: the room's enemies rise again, the hero is healed and freed of conditions.
void reset_fight(world::Game& game) {
    world::Room& room = game.world.current_room(game.player);
    world::RoomState state(room);
    state.end_combat();
    state.forget_combatants();
    room.items.clear();
    game.player.hp = game.player.max_hp;
    game.player.statuses = Json::object();
}

// Fights one fight to its end; answers the commands it took, or -1 when it did not end.
int fight_once(world::Game& game, const std::vector<parser::Command>& round) {
    reset_fight(game);
    for (int n = 0; n < kMostCommandsInAFight; ++n) {
        const world::CommandResult result =
            session::resolve(game, round[static_cast<std::size_t>(n) % round.size()]);
        benchmark::DoNotOptimize(result.lines.data());
        if (world::living_enemies(game).empty()) return n + 1;
        if (game.session_state != world::SessionState::Playing) return -1;
    }
    return -1;
}

void WholeFights(benchmark::State& state) {
    world::Game game = arena_game();
    SequenceRng rng;
    game.rng = &rng;
    std::vector<parser::Command> round;
    for (std::string_view line : kRound)
        round.push_back(parser::parse_command(line));

    if (fight_once(game, round) < 0) {
        state.SkipWithError("the scripted fight does not end in victory");
        return;
    }
    std::int64_t fights = 0;
    std::int64_t commands = 0;
    for (auto _ : state) {
        const int taken = fight_once(game, round);
        if (taken < 0) {
            state.SkipWithError("a fight did not end in victory");
            return;
        }
        ++fights;
        commands += taken;
    }
    state.SetItemsProcessed(commands);
    state.counters["fights_per_second"] =
        benchmark::Counter(static_cast<double>(fights), benchmark::Counter::kIsRate);
    state.counters["commands_per_fight"] =
        benchmark::Counter(static_cast<double>(commands) / static_cast<double>(fights));
}
BENCHMARK(WholeFights)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
