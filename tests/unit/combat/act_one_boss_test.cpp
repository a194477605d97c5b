// The boss at the end of the shipped first act: met with its paced lines, it whets its shovel
// before anything else, and its death rewards the hero once.
#include <gtest/gtest.h>

#include "engine/combat/boss_rewards.h"
#include "engine/combat/enemy_turn.h"
#include "engine/combat/turn_flow.h"
#include "engine/content/content_tables.h"
#include "support/scripted_rng.h"

namespace korven::testing {
namespace {

using Lines = std::vector<std::string>;

TEST(ActOneBoss, GuardsTheStairWhetsItsShovelAndRewardsOnce) {
    world::Game game(content::start_up(KORVEN_SHIPPED_CONTENT_DIR));
    game.player.floor_id = "floor_4";
    game.player.room_id = "f4_r3";
    // Each triple scripts one draw as low, high and result. The player's initiative die is drawn
    // first and shows 20, and the boss's shows 1, so the player acts first.
    ScriptedRng rng{{1, 20, 20}, {1, 20, 1}};
    game.rng = &rng;

    const Lines opening = combat::start_combat_if_needed(game);
    ASSERT_GE(opening.size(), 4u);
    EXPECT_EQ(
        Lines(opening.begin(), opening.begin() + 3),
        (Lines{"THE KEEPER SETS DOWN A SKULL AND TURNS.", "\"NO ONE GOES DOWN WITHOUT MY LEAVE.\"",
               "\"AND I HAVE NOT GIVEN IT IN A HUNDRED YEARS.\""}));
    EXPECT_EQ(opening.back(), "YOU ACT FIRST.");

    // The turn is forced to the enemies so that enemy_turn acts. The whetting spends the boss's
    // turn without any draw, which is why the player's HP line stays at 30.
    world::RoomState(game.world.current_room(game.player)).combat().set_turn(world::Turn::Enemy);
    EXPECT_EQ(combat::enemy_turn(game),
              (Lines{"THE OSSUARY KEEPER DRAGS HIS SHOVEL ACROSS A GLOWING STONE. ITS EDGE "
                     "SMOULDERS.",
                     "HP: 30"}));

    // Setting the boss's HP to 0 is enough for the reward step to treat it as dead.
    world::living_enemies(game).front().set_hp(0);
    EXPECT_EQ(combat::finalize_dead_boss_rewards(game),
              (Lines{"BOSS VICTORY.", "MAX HP +10. HP FULLY RESTORED.", "ATK +1. DEF +1. SPD +1.",
                     "BAG CAPACITY +6."}));
    // MAX HP +10 takes the player's 30 to 40.
    EXPECT_EQ(game.player.max_hp, 40);
    // The second call finds the reward already given and returns no lines.
    EXPECT_EQ(combat::finalize_dead_boss_rewards(game), Lines{});
}

}  // namespace
}  // namespace korven::testing
