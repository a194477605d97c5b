#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/analysis/solver.h"
#include "engine/content/content_tables.h"
#include "engine/parser/command_parser.h"
#include "engine/session/dispatch.h"
#include "engine/world/game.h"

namespace korven::analysis {
namespace {

std::shared_ptr<const content::ContentTables> fixture(const std::string& name) {
    return content::start_up(std::string(KORVEN_FIXTURES_DIR) + "/" + name);
}

bool has_line(const std::vector<std::string>& lines, const std::string& wanted) {
    return std::find(lines.begin(), lines.end(), wanted) != lines.end();
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// Each fixture is a small world built to be stuck in one way; the report must say which.
struct StuckCase {
    const char* fixture;
    std::vector<std::string> reasons;
};

void PrintTo(const StuckCase& stuck, std::ostream* out) {
    *out << stuck.fixture;
}

class StuckWorlds : public ::testing::TestWithParam<StuckCase> {};

TEST_P(StuckWorlds, ReportsWhyTheFinaleIsOutOfReach) {
    const StuckCase& stuck = GetParam();
    const SolveReport report = solve(fixture(stuck.fixture));
    EXPECT_EQ(report.verdict, Verdict::Stuck);
    for (const std::string& reason : stuck.reasons)
        EXPECT_TRUE(has_line(report.reasons, reason)) << "missing: " << reason << "\nreport:\n"
                                                      << joined(report.reasons);
    const std::vector<std::string> lines = report_lines(report);
    EXPECT_EQ(lines.front(), "STUCK");
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, StuckWorlds,
    ::testing::Values(
        StuckCase{"solve_key_behind_lock",
                  {"NOT REACHED: surface/throne THRONE ROOM",
                   "LOCKED: THE GATE (surface/hall HALL -> surface/throne THRONE ROOM) needs IRON "
                   "KEY: it lies in surface/throne THRONE ROOM, which the search never reached"}},
        StuckCase{"solve_used_up_key",
                  {"LOST FOR GOOD: RUSTED KEY was used up on OUTER GATE while another lock still "
                   "waits for it",
                   "LOCKED: THE INNER GATE (surface/vestibule VESTIBULE -> surface/throne THRONE "
                   "ROOM) needs RUSTED KEY: no room, container, enemy or vendor of the world "
                   "holds it"}},
        StuckCase{"solve_heavy_item",
                  {"TOO HEAVY: STONE KEY (weight 30) does not fit the bag (load 5 of 24)",
                   "LOCKED: THE STONE GATE (surface/hall HALL -> surface/throne THRONE ROOM) needs "
                   "STONE KEY: it lies in surface/camp CAMP"}},
        StuckCase{"solve_dark_no_oil",
                  {"DARK: surface/tunnel_2 DEEP TUNNEL (surface/tunnel_1 TUNNEL -> "
                   "surface/tunnel_2 DEEP TUNNEL) needs light; the torch and the oil in the bag "
                   "light only 1 more dark room(s) (gold 0 G; TRAVEL VENDOR in surface/camp CAMP "
                   "sells OIL for 5 G)"}},
        StuckCase{"solve_long_exit_key",
                  {"REFUSED: GO NORTHEAST (surface/camp CAMP -> surface/throne THRONE ROOM) "
                   "answers \"YOU CANNOT GO THAT WAY.\""}},
        StuckCase{"solve_one_way_stair",
                  {"LEFT BEHIND: TRAVEL VENDOR in surface/camp CAMP can no longer be reached",
                   "DARK: cellar/tunnel_2 DEEP TUNNEL (cellar/tunnel_1 TUNNEL -> cellar/tunnel_2 "
                   "DEEP TUNNEL) needs light; the torch and the oil in the bag light only 1 more "
                   "dark room(s) (gold 10 G; TRAVEL VENDOR in surface/camp CAMP sells OIL for 4 G "
                   "but is out of reach)"}}),
    [](const ::testing::TestParamInfo<StuckCase>& param) {
        return std::string(param.param.fixture);
    });

// The route of a winnable world, typed into a fresh game through the real session, must take
// the hero into the finale room: the commands are ones the game accepts.
class LowestDraws : public world::Rng {
  public:
    int randint(int low, int) override { return low; }
};

void expect_route_reaches_throne(const std::string& name) {
    auto tables = fixture(name);
    const SolveReport report = solve(tables);
    ASSERT_EQ(report.verdict, Verdict::Winnable) << joined(report_lines(report));

    world::Game game(tables);
    LowestDraws rng;
    game.rng = &rng;
    for (const std::string& line : report.route) {
        ASSERT_NE(game.session_state, world::SessionState::GameOver) << "before " << line;
        session::resolve(game, parser::parse_command(line));
    }
    EXPECT_EQ(game.player.room_id, "throne");
}

// Each of these worlds opens only to the commands listed, which the route must hold.
TEST(WinnableWorlds, RoutesUseTheWaysTheWorldsNeedAndPlayThroughTheSession) {
    struct Case {
        const char* fixture;
        std::vector<std::string> commands;
    };
    const std::vector<Case> cases = {
        {"solve_trade_break_burn",
         {"BREAK CRATE", "BUY BRASS KEY", "BURN OVERGROWTH", "BREAK ROCKY WALL"}},
        {"solve_exchange_altar", {"GIVE GREEN GEM", "PUT SWORD IN ALTAR"}},
        // Greedy use of the only key on the first gate would strand the hero in a closet.
        {"solve_key_choice", {"UNLOCK THRONE GATE WITH RUSTED KEY"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        expect_route_reaches_throne(c.fixture);
        const SolveReport report = solve(fixture(c.fixture));
        for (const std::string& command : c.commands)
            EXPECT_TRUE(has_line(report.route, command)) << command;
    }
    EXPECT_FALSE(
        has_line(solve(fixture("solve_key_choice")).route, "UNLOCK CLOSET GATE WITH RUSTED KEY"));
}

TEST(WinnableWorlds, ListsEachFightWithTheGearHeldThere) {
    const SolveReport report = solve(fixture("solve_trade_break_burn"));
    ASSERT_EQ(report.fights.size(), 1u);
    EXPECT_EQ(report.fights[0].room, "surface/throne THRONE ROOM");
    EXPECT_EQ(report.fights[0].enemies, std::vector<std::string>{"KING"});
    EXPECT_EQ(report.fights[0].gear, (std::vector<std::string>{"TORCH", "DAGGER", "PENDANT"}));
    const std::vector<std::string> lines = report_lines(report);
    EXPECT_EQ(lines.front(), "WINNABLE");
    EXPECT_TRUE(
        has_line(lines, "* surface/throne THRONE ROOM: KING (gear: TORCH, DAGGER, PENDANT)"));
}

TEST(WinnableWorlds, AGoalRoomReplacesTheFinale) {
    SolveOptions options;
    options.goal = "surface/hall";
    const SolveReport report = solve(fixture("solve_key_behind_lock"), options);
    EXPECT_EQ(report.verdict, Verdict::Winnable);
    EXPECT_EQ(report.route, std::vector<std::string>{"GO NORTH"});
}

// The shipped world must stay solvable: winnable once it has a finale room, and until then every
// room entered; either way past at least one boss.
TEST(ShippedWorld, IsSolvedPastItsBosses) {
    auto tables = content::start_up(KORVEN_SHIPPED_CONTENT_DIR);
    const SolveReport report = solve(tables);
    ASSERT_NE(report.verdict, Verdict::Stuck) << joined(report_lines(report));
    if (report.verdict == Verdict::Explored) {
        EXPECT_EQ(report.rooms_entered, report.rooms);
    }
    const bool boss =
        std::any_of(report.fights.begin(), report.fights.end(), [&](const auto& fight) {
            return std::any_of(fight.enemies.begin(), fight.enemies.end(),
                               [&](const std::string& id) {
                                   const content::EnemyDef* enemy = tables->enemy(id);
                                   return enemy != nullptr && enemy->family == "BOSS";
                               });
        });
    EXPECT_TRUE(boss);
}

}  // namespace
}  // namespace korven::analysis
