/*
 * Checks the attack, defense and speed that equipment adds to the base values, and the dodge,
 * parry and block bonuses from held items. Table cases set the five slots on the screens fixture's
 * game, and each distinct item counts once. For EverythingAtOnce: attack 6 + 3 from the axe + 1
 * worn = 10, defense 5 − 1 + 6 = 10, speed 4 − 2 − 3 = −1. A second test raises the base values
 * themselves.
 */
#include "engine/world/player_stats.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "unit/screens/screens_fixture.h"

namespace korven::world {
namespace {

using Slot = std::optional<std::string>;

struct StatsCase {
    const char* name;
    Slot left, right, head, body, acc;
    int attack, defense, speed;
    int dodge, parry, block;
};

// Base values in the fixture: ATK 6, DEF 5, SPD 4.
const StatsCase kStatsCases[] = {
    {"NothingEquipped", {}, {}, {}, {}, {}, 6, 5, 4, 0, 0, 0},
    {"OneDagger", "DAGGER", {}, {}, {}, {}, 7, 5, 5, 10, 0, 0},
    {"SameIdInBothHandsCountsOnce", "DAGGER", "DAGGER", {}, {}, {}, 7, 5, 5, 10, 0, 0},
    {"TwoHandedWeaponCountsOnce", "GREAT AXE", "GREAT AXE", {}, {}, {}, 9, 4, 2, 0, 5, 4},
    {"DistinctHandsAddUp", "DAGGER", "SILVER SHIELD", {}, {}, {}, 7, 6, 5, 10, 5, 10},
    // Worn items add to the statistics but never to the hand bonuses (the pendant has a
    // dodge_bonus of its own).
    {"WornPlaces", {}, {}, "IRON HELM", "CHAIN MAIL", "MOTHER'S PENDANT", 7, 11, 1, 0, 0, 0},
    {"EverythingAtOnce", "GREAT AXE", "GREAT AXE", "IRON HELM", "CHAIN MAIL", "MOTHER'S PENDANT",
     10, 10, -1, 0, 5, 4},
    {"UndefinedIdAddsNothing", "ROCK", {}, {}, {}, {}, 6, 5, 4, 0, 0, 0},
    {"NonIntegerValueAddsNothing", {}, {}, {}, {}, "ODD CHARM", 6, 5, 4, 0, 0, 0},
};

// gtest uses this to print a case by its name in failure messages.
void PrintTo(const StatsCase& c, std::ostream* os) {
    *os << c.name;
}

class PlayerStatsTest : public ::testing::TestWithParam<StatsCase> {};

TEST_P(PlayerStatsTest, EquipmentAddsEachDistinctItemOnce) {
    const StatsCase& c = GetParam();
    Game game = testing::screens_game();
    game.player.eq_l = c.left;
    game.player.eq_r = c.right;
    game.player.head = c.head;
    game.player.body = c.body;
    game.player.acc = c.acc;

    EXPECT_EQ(player_attack(game), c.attack);
    EXPECT_EQ(player_defense(game), c.defense);
    EXPECT_EQ(player_speed(game), c.speed);
    EXPECT_EQ(equipped_weapon_bonus(game, "dodge_bonus"), c.dodge);
    EXPECT_EQ(equipped_weapon_bonus(game, "parry_bonus"), c.parry);
    EXPECT_EQ(equipped_weapon_bonus(game, "block_bonus"), c.block);
}

INSTANTIATE_TEST_SUITE_P(Equipment, PlayerStatsTest, ::testing::ValuesIn(kStatsCases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(PlayerStats, BaseValuesComeFromThePlayerRecord) {
    Game game = testing::screens_game();
    game.player.atk = 9;  // a boss reward raises the base values
    game.player.def_ = 8;
    game.player.spd = 7;
    game.player.eq_l = "DAGGER";
    // 9 + 1 from the dagger = 10 and 7 + 1 = 8, while defense stays 8. equipped_stat reports only
    // the dagger's 1.
    EXPECT_EQ(player_attack(game), 10);
    EXPECT_EQ(player_defense(game), 8);
    EXPECT_EQ(player_speed(game), 8);
    EXPECT_EQ(equipped_stat(game, "attack"), 1);
}

}  // namespace
}  // namespace korven::world
