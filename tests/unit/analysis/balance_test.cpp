#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/analysis/balance.h"
#include "engine/content/content_tables.h"
#include "engine/content/json.h"

namespace korven::analysis {
namespace {

std::shared_ptr<const content::ContentTables> fixture(const std::string& name) {
    return content::start_up(std::string(KORVEN_FIXTURES_DIR) + "/" + name);
}

BalanceOptions seeded(int seeds) {
    BalanceOptions options;
    options.seeds = seeds;
    return options;
}

BalanceReport duel(int seeds) {
    static const auto tables = fixture("balance_duel");
    return balance(tables, seeded(seeds));
}

const BalanceRow* row_of(const BalanceReport& report, const std::string& enemy) {
    for (const BalanceRow& row : report.rows)
        if (row.enemy == enemy) return &row;
    return nullptr;
}

// The duel world: a rat and a hard-biting wolf on the surface, a dragon no hero survives, and a
// bat below it. A sword and a cap lie at the start, where the solver leaves them.
TEST(Balance, FightsEachBossAndTheHardestEnemyOfEachFloor) {
    const BalanceReport report = duel(12);
    ASSERT_EQ(report.verdict, Verdict::Explored);
    struct Expected {
        const char* enemy;
        const char* room;
        bool boss;
        int hp;
        int defense;
        bool all_won;
        bool all_lost;
    };
    // The bat is fought after the route claimed the dragon's reward: 10 more hit points, +1 DEF.
    const std::vector<Expected> expected = {
        {"WOLF", "surface/den DEN", false, 30, 6, false, false},
        {"DRAGON", "surface/lair LAIR", true, 30, 6, false, true},
        {"BAT", "deep/pit PIT", false, 40, 7, true, false},
    };
    ASSERT_EQ(report.rows.size(), expected.size());
    for (std::size_t index = 0; index < expected.size(); ++index) {
        const BalanceRow& row = report.rows[index];
        const Expected& want = expected[index];
        SCOPED_TRACE(want.enemy);
        EXPECT_EQ(row.enemy, want.enemy);
        EXPECT_EQ(row.room, want.room);
        EXPECT_EQ(row.boss, want.boss);
        EXPECT_EQ(row.hp, want.hp);
        // Gear the route passed by is carried and worn: the sword in hand, the cap on the head.
        EXPECT_EQ(row.weapon, "SWORD");
        EXPECT_EQ(row.defense, want.defense);
        EXPECT_EQ(row.seeds, 12);
        if (want.all_won) {
            EXPECT_EQ(row.wins, 12);
        }
        if (want.all_lost) {
            EXPECT_EQ(row.wins, 0);
            EXPECT_EQ(row.median_hp_left, 0);
        }
    }
    EXPECT_EQ(row_of(report, "RAT"), nullptr) << "the wolf is the surface's hardest enemy";
}

TEST(Balance, TheSameSeedCountGivesTheSameReport) {
    const BalanceReport first = duel(8);
    const BalanceReport second = duel(8);
    ASSERT_EQ(first.rows.size(), second.rows.size());
    for (std::size_t index = 0; index < first.rows.size(); ++index) {
        EXPECT_EQ(first.rows[index].wins, second.rows[index].wins);
        EXPECT_EQ(first.rows[index].median_turns, second.rows[index].median_turns);
        EXPECT_EQ(first.rows[index].median_hp_left, second.rows[index].median_hp_left);
        EXPECT_EQ(first.rows[index].median_healing, second.rows[index].median_healing);
    }
    EXPECT_EQ(balance_table(first), balance_table(second));
}

TEST(Balance, AHardFightSpendsTheHerbsAndIsMostlyWon) {
    // The wolf bites for more than a third of the hero's hit points over a fight: the fighter
    // falls below 40% and eats the two herbs of its starting bag, and wins most seeds.
    const BalanceReport report = duel(12);
    const BalanceRow* wolf = row_of(report, "WOLF");
    ASSERT_NE(wolf, nullptr);
    EXPECT_GE(wolf->median_healing, 1);
    EXPECT_LE(wolf->median_healing, 2);
    EXPECT_GE(wolf->median_turns, 3);
    EXPECT_GT(wolf->wins, 6);
    EXPECT_GT(wolf->median_hp_left, 0);
}

TEST(Balance, JsonHoldsWhatTheTableShows) {
    const BalanceReport report = duel(6);
    const Json json = Json::parse(balance_json(report));
    const std::vector<std::string> table = balance_table(report);
    ASSERT_EQ(json["fights"].size(), report.rows.size());
    EXPECT_EQ(json["seeds"], 6);
    for (std::size_t index = 0; index < report.rows.size(); ++index) {
        const Json& fight = json["fights"][index];
        const std::string& line = table[index + 1];  // after the header
        SCOPED_TRACE(line);
        for (const char* key : {"enemy", "room", "weapon"})
            EXPECT_NE(line.find(fight[key].get<std::string>()), std::string::npos) << key;
        for (const char* key : {"hp", "attack", "defense", "speed", "median_turns",
                                "median_hp_left", "median_healing_used"})
            EXPECT_NE(line.find(" " + std::to_string(fight[key].get<int>())), std::string::npos)
                << key;
        EXPECT_NE(line.find(std::to_string(fight["win_percent"].get<int>()) + "%"),
                  std::string::npos);
    }
}

TEST(Balance, AFinaleIsFoughtToItsLastPhase) {
    // The throne's offer waits for an answer after the king falls; declined, it raises the heir,
    // whose fall raises the wyrm. Each is a row, the hero grown by the bosses before it.
    const BalanceReport report = balance(fixture("throne"), seeded(2));
    ASSERT_EQ(report.rows.size(), 3u);
    const std::vector<std::string> bosses = {"KING", "HEIR", "WYRM"};
    for (std::size_t index = 0; index < bosses.size(); ++index) {
        const BalanceRow& row = report.rows[index];
        SCOPED_TRACE(bosses[index]);
        EXPECT_EQ(row.enemy, bosses[index]);
        EXPECT_TRUE(row.boss);
        EXPECT_EQ(row.room, "surface/throne THRONE ROOM");
        EXPECT_EQ(row.hp, 30 + 10 * static_cast<int>(index));
        // The hero is readied before the command that opens the finale, so every phase is
        // fought with the route's gear in hand, not with what it held on the way in.
        EXPECT_EQ(row.weapon, "DAGGER");
        EXPECT_EQ(row.wins, 2);
    }
}

TEST(Balance, AWorldWithoutARouteHasNoFights) {
    const BalanceReport report = balance(fixture("solve_key_behind_lock"), seeded(2));
    EXPECT_EQ(report.verdict, Verdict::Stuck);
    EXPECT_TRUE(report.rows.empty());
}

}  // namespace
}  // namespace korven::analysis
