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
#include "engine/world/room_state.h"
#include "tests/unit/content/content_fixture.h"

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
    bool fair = false;  // a dark room is no lock unless the route must see
};

void PrintTo(const StuckCase& stuck, std::ostream* out) {
    *out << stuck.fixture;
}

class StuckWorlds : public ::testing::TestWithParam<StuckCase> {};

TEST_P(StuckWorlds, ReportsWhyTheFinaleIsOutOfReach) {
    const StuckCase& stuck = GetParam();
    SolveOptions options;
    options.fair = stuck.fair;
    const SolveReport report = solve(fixture(stuck.fixture), options);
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
                   "sells OIL for 5 G)"},
                  true},
        StuckCase{"solve_long_exit_key",
                  {"REFUSED: GO NORTHEAST (surface/camp CAMP -> surface/throne THRONE ROOM) "
                   "answers \"YOU CANNOT GO THAT WAY.\""}},
        StuckCase{"solve_one_way_stair",
                  {"LEFT BEHIND: TRAVEL VENDOR in surface/camp CAMP can no longer be reached",
                   "DARK: cellar/tunnel_2 DEEP TUNNEL (cellar/tunnel_1 TUNNEL -> cellar/tunnel_2 "
                   "DEEP TUNNEL) needs light; the torch and the oil in the bag light only 1 more "
                   "dark room(s) (gold 10 G; TRAVEL VENDOR in surface/camp CAMP sells OIL for 4 G "
                   "but is out of reach)"},
                  true}),
    [](const ::testing::TestParamInfo<StuckCase>& param) {
        return std::string(param.param.fixture);
    });

// The route of a winnable world, typed into a fresh game through the real session, must take
// the hero into the finale room: the commands are ones the game accepts.
class LowestDraws : public world::Rng {
  public:
    int randint(int low, int) override { return low; }
};

// Plays the route into a fresh game, then fights the finale's boss (a single blow in these
// worlds) until the finale is won.
void expect_route_wins(std::shared_ptr<const content::ContentTables> tables,
                       const SolveReport& report) {
    ASSERT_EQ(report.verdict, Verdict::Winnable) << joined(report_lines(report));
    world::Game game(tables);
    LowestDraws rng;
    game.rng = &rng;
    for (const std::string& line : report.route) {
        ASSERT_NE(game.session_state, world::SessionState::GameOver) << "before " << line;
        session::resolve(game, parser::parse_command(line));
    }
    ASSERT_EQ(game.player.room_id, "throne");
    world::RoomState throne(game.world.current_room(game.player));
    for (int blow = 0; blow < 10 && !throne.flag("game_complete"); ++blow)
        session::resolve(game, parser::parse_command("ATTACK KING"));
    EXPECT_TRUE(throne.flag("game_complete"));
}

void expect_route_reaches_throne(const std::string& name) {
    auto tables = fixture(name);
    expect_route_wins(tables, solve(tables));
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
        // The dagger in hand serves the altar; the sword on the floor is not needed.
        {"solve_exchange_altar", {"GIVE GREEN GEM", "UNEQUIP DAGGER", "PUT DAGGER IN ALTAR"}},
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

TEST(WinnableWorlds, EveryRoomCanBeAskedForInAWorldWithAFinale) {
    const auto tables = fixture("throne");
    EXPECT_EQ(solve(tables).verdict, Verdict::Winnable);
    SolveOptions options;
    options.every_room = true;
    const SolveReport report = solve(tables, options);
    EXPECT_EQ(report.verdict, Verdict::Explored);
    EXPECT_EQ(report.goal, "every room");
}

// Each world below opens its only way on through one source of what it needs; the route must use
// it, as the commands show, and win through the real session. The same world with that source
// removed (the content file and the JSON pointer of the entry taken out) must be stuck, with a
// reason that names what is missing.
struct SourceCase {
    const char* fixture;
    std::vector<std::string> commands;
    const char* file;
    const char* removed;
    std::string reason;
    bool fair = false;
};

void PrintTo(const SourceCase& source, std::ostream* out) {
    *out << source.fixture;
}

class OneSourceWorlds : public ::testing::TestWithParam<SourceCase> {};

TEST_P(OneSourceWorlds, WinThroughTheSourceAndAreStuckWithoutIt) {
    const SourceCase& source = GetParam();
    SolveOptions options;
    options.fair = source.fair;
    auto tables = fixture(source.fixture);
    const SolveReport report = solve(tables, options);
    expect_route_wins(tables, report);
    EXPECT_TRUE(report.blind.empty()) << joined(report.blind);
    for (const std::string& command : source.commands)
        EXPECT_TRUE(has_line(report.route, command)) << command << "\n" << joined(report.route);

    test::TempContentDir without(source.fixture);
    Json content = Json::parse(test::read_file(without.file(source.file)));
    const Json::json_pointer removed(source.removed);
    content[removed.parent_pointer()].erase(removed.back());
    without.write(source.file, content.dump(2));
    const SolveReport stuck = solve(content::start_up(without.path()), options);
    EXPECT_EQ(stuck.verdict, Verdict::Stuck);
    EXPECT_TRUE(has_line(stuck.reasons, source.reason))
        << "missing: " << source.reason << "\nreport:\n"
        << joined(stuck.reasons);
}

const std::string kThorns =
    "SHUT: THE OVERGROWTH (surface/yard YARD -> surface/throne THRONE ROOM) ";
const std::string kGate = "LOCKED: THE GATE (surface/yard YARD -> surface/throne THRONE ROOM) ";

INSTANTIATE_TEST_SUITE_P(
    Fixtures, OneSourceWorlds,
    ::testing::Values(
        // Oil is worth taking for a barrier that burns under the torch, with no dark room.
        SourceCase{"solve_burn_oil_barrel",
                   {"TAKE OIL FROM BARREL", "OIL TORCH", "BURN OVERGROWTH"},
                   "containers.json",
                   "/BARREL_1/contents/OIL",
                   kThorns + "burns only with a lit TORCH; the torch has no oil and the bag "
                             "holds none: no room, container, enemy or vendor of the world holds "
                             "it"},
        // ... and worth buying, with the gold lying on a floor.
        SourceCase{"solve_burn_oil_vendor",
                   {"TAKE GOLD COIN", "BUY OIL", "BURN OVERGROWTH"},
                   "rooms.json",
                   "/surface/rooms/yard/items/GOLD COIN",
                   kThorns + "burns only with a lit TORCH; the torch has no oil and the bag "
                             "holds none: TRAVEL VENDOR sells it for 4 G in surface/camp CAMP "
                             "(gold 0 G)"},
        // The torch itself is worth buying for the burning.
        SourceCase{"solve_burn_torch_sold",
                   {"BUY TORCH", "EQUIP TORCH", "BURN OVERGROWTH"},
                   "vendors.json",
                   "/TRAVEL VENDOR/inventory/TORCH",
                   kThorns + "burns only with a lit TORCH; the hero has no TORCH: no room, "
                             "container, enemy or vendor of the world holds it"},
        // A burning tool other than the torch is taken at its word: nothing need be held.
        SourceCase{"solve_burn_flint",
                   {"BURN OVERGROWTH"},
                   "rooms.json",
                   "/surface/rooms/yard/barriers/north/burn_tool",
                   kThorns + "can be neither broken nor burnt"},
        // Coins from a barrel become gold once dropped and taken up from the floor.
        SourceCase{"solve_coins_barrel",
                   {"TAKE GOLD COIN FROM BARREL", "DROP GOLD COIN", "BUY BRASS KEY"},
                   "containers.json",
                   "/BARREL_1/contents/GOLD COIN",
                   kGate + "needs BRASS KEY: TRAVEL VENDOR sells it for 12 G in surface/camp CAMP "
                           "(gold 10 G)"},
        // A chest that holds only coins is worth its key.
        SourceCase{"solve_chest_coins",
                   {"UNLOCK CHEST WITH CHEST KEY", "DROP GOLD COIN", "BUY BRASS KEY"},
                   "rooms.json",
                   "/surface/rooms/camp/items/CHEST KEY",
                   kGate + "needs BRASS KEY: TRAVEL VENDOR sells it for 12 G in surface/camp CAMP "
                           "(gold 0 G)"},
        // The weapon in the hero's hand serves the altar once it is in the bag.
        SourceCase{"solve_altar_hand",
                   {"UNEQUIP DAGGER", "PUT DAGGER IN ALTAR"},
                   "settings.json",
                   "/starting_equipment/right_hand",
                   kGate + "needs IRON KEY: it lies in surface/camp CAMP (in an altar that opens "
                           "only for a weapon)"},
        // An exchange that wants two gems is worth a second gem.
        SourceCase{"solve_exchange_pair",
                   {"TAKE GREEN GEM FROM BARREL", "GIVE GREEN GEM"},
                   "containers.json",
                   "/BARREL_1/contents/GREEN GEM",
                   kGate + "needs IRON KEY: TRAVEL VENDOR in surface/camp CAMP gives it for 2 "
                           "GREEN GEM (the hero has 1)"},
        // An exchange that pays in coins buys the key.
        SourceCase{"solve_exchange_gold",
                   {"GIVE GREEN GEM", "DROP GOLD COIN", "BUY BRASS KEY"},
                   "rooms.json",
                   "/surface/rooms/camp/items/GREEN GEM",
                   kGate + "needs BRASS KEY: TRAVEL VENDOR sells it for 12 G in surface/camp CAMP "
                           "(gold 0 G)"},
        // Seven dark rooms under light need a second flask while the first is still in the bag.
        SourceCase{"solve_second_flask",
                   {"BUY OIL"},
                   "settings.json",
                   "/player/starting_gold",
                   "DARK: surface/tunnel_6 NARROW TUNNEL (surface/tunnel_5 LOW TUNNEL -> "
                   "surface/tunnel_6 NARROW TUNNEL) needs light; the torch and the oil in the bag "
                   "light only 5 more dark room(s) (gold 0 G; TRAVEL VENDOR in surface/camp CAMP "
                   "sells OIL for 5 G)",
                   true},
        // The way back from a dark detour needs a flask bought before it: a fair search keeps
        // one in reserve rather than run dry beyond the vendor's reach.
        SourceCase{"solve_dark_detour",
                   {"BUY OIL", "TAKE IRON KEY", "UNLOCK GATE WITH IRON KEY"},
                   "settings.json",
                   "/player/starting_gold",
                   "DARK: surface/tunnel_1 TUNNEL (surface/camp CAMP -> surface/tunnel_1 TUNNEL) "
                   "needs light; the torch and the oil in the bag light only 0 more dark room(s) "
                   "(gold 0 G; TRAVEL VENDOR in surface/camp CAMP sells OIL for 1 G)",
                   true}),
    [](const ::testing::TestParamInfo<SourceCase>& param) {
        return std::string(param.param.fixture);
    });

// A dark room hides only its view: without any torch the finale is reached blind, and the report
// names each room so crossed. A fair search counts no such route and names the rooms instead.
TEST(DarkRooms, AreCrossedBlindAndNamedUnlessTheSearchIsFair) {
    auto tables = fixture("solve_dark_blind");
    const SolveReport blind = solve(tables);
    expect_route_wins(tables, blind);
    const std::vector<std::string> rooms = {"surface/tunnel_1 TUNNEL",
                                            "surface/tunnel_2 DEEP TUNNEL"};
    EXPECT_EQ(blind.blind, rooms);
    EXPECT_TRUE(has_line(report_lines(blind),
                         "BLIND: surface/tunnel_1 TUNNEL, surface/tunnel_2 DEEP TUNNEL (entered "
                         "without light: a player sees no exits or items there)"));

    SolveOptions fair;
    fair.fair = true;
    const SolveReport seen = solve(tables, fair);
    EXPECT_EQ(seen.verdict, Verdict::Stuck);
    for (const std::string& reason :
         {std::string("DARK: surface/tunnel_1 TUNNEL (surface/camp CAMP -> surface/tunnel_1 "
                      "TUNNEL) needs light; the hero has no torch"),
          std::string("BLIND ONLY: the goal is reached only by crossing dark rooms without "
                      "light: surface/tunnel_1 TUNNEL, surface/tunnel_2 DEEP TUNNEL")})
        EXPECT_TRUE(has_line(seen.reasons, reason)) << reason << "\n" << joined(seen.reasons);

    // Where the light runs short of a route under light, the route found crosses every dark room
    // blind and keeps the oil.
    auto short_light = fixture("solve_dark_no_oil");
    const SolveReport partly = solve(short_light);
    expect_route_wins(short_light, partly);
    EXPECT_EQ(partly.blind,
              (std::vector<std::string>{"surface/tunnel_1 TUNNEL", "surface/tunnel_2 DEEP TUNNEL",
                                        "surface/tunnel_3 DEEPEST TUNNEL"}));
    EXPECT_FALSE(has_line(partly.route, "LIGHT TORCH"));

    // The only flask burns the overgrowth, so the dark tunnel before it is crossed blind; a fair
    // search spends the flask on the tunnel and is stuck at the overgrowth.
    auto burn = fixture("solve_dark_oil_to_burn");
    const SolveReport burnt = solve(burn);
    expect_route_wins(burn, burnt);
    EXPECT_TRUE(has_line(burnt.route, "BURN OVERGROWTH"));
    EXPECT_EQ(burnt.blind, std::vector<std::string>{"surface/tunnel_1 TUNNEL"});
    EXPECT_EQ(solve(burn, fair).verdict, Verdict::Stuck);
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
