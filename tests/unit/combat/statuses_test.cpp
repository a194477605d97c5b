/*
 * Tests status effects and enemy defeat. The kTicks table drives the player's statuses through one
 * tick_player_statuses_after_action call per action, and apply_player_status adds or refuses an
 * entry and returns its line. Enemies get their upkeep from tick_enemy_state. The file also covers
 * elemental modifiers by enemy, the whetstone riders, and loot rolled when an enemy dies.
 */
#include <gtest/gtest.h>

#include "engine/combat/defeat.h"
#include "engine/combat/enemy_status.h"
#include "engine/combat/player_status.h"
#include "strike_fixture.h"
#include "tests/support/room_definition.h"

namespace korven::combat {
namespace {

using testing::ScriptedRng;
using world::Game;
using Lines = std::vector<std::string>;

// Ticks of the player's statuses, one action after another.
struct TickCase {
    // The case name, also used as the suffix of the instantiated test.
    const char* name;
    // JSON text parsed into player.statuses before the first tick.
    const char* statuses;
    int hp;
    // One list of expected lines per tick, in call order.
    std::vector<Lines> ticks;
    // JSON that player.statuses must equal after the last tick.
    const char* after;
    int hp_after;
};

// BURN takes 2 per tick over three ticks, 30 to 24, and ends on the third. POISON without a
// duration and BLEED with duration 1 both remain after two ticks: 30 minus 2 × (1 + 2) is 24. FEAR
// with damage 4 deals nothing and ends on the first tick, STUN ends on the second, and hit points
// stay at 30. BLEED from 1 hit point reaches 0, and the death and game-over lines come in the same
// tick.
const TickCase kTicks[] = {
    {"BurnDealsThenEnds",
     R"({"BURN": {"damage": 2, "duration": 3}})",
     30,
     {{"BURN DEALS 2 DAMAGE."}, {"BURN DEALS 2 DAMAGE."}, {"BURN DEALS 2 DAMAGE.", "BURN ENDS."}},
     "{}",
     24},
    {"PoisonAndBleedLastInMapOrder",
     R"({"POISON": {"damage": 1}, "BLEED": {"damage": 2, "duration": 1}})",
     30,
     {{"POISON DEALS 1 DAMAGE.", "YOU BLEED FOR 2."},
      {"POISON DEALS 1 DAMAGE.", "YOU BLEED FOR 2."}},
     R"({"POISON": {"damage": 1}, "BLEED": {"damage": 2, "duration": 1}})",
     24},
    {"StunCountsDownSilentlyUntilItEnds",
     R"({"STUN": {"damage": 0, "duration": 2}, "FEAR": {"damage": 4}})",
     30,
     {{"FEAR ENDS."}, {"STUN ENDS."}},
     "{}",
     30},
    {"BleedToDeathEndsTheGame",
     R"({"BLEED": {"damage": 1}})",
     1,
     {{"YOU BLEED FOR 1.", "YOU WERE KILLED.", "GAME OVER.",
       "TYPE \"LOAD\" TO BEGIN YOUR PREVIOUS GAME.", "TYPE \"START\" TO BEGIN A NEW GAME."}},
     R"({"BLEED": {"damage": 1}})",
     0},
};

// A suite parameterized over kTicks, each instance named after its case.
class PlayerTicks : public ::testing::TestWithParam<TickCase> {};

TEST_P(PlayerTicks, LinesInOrder) {
    const TickCase& c = GetParam();
    Game game = testing::arena_game();
    game.player.hp = c.hp;
    game.player.statuses = Json::parse(c.statuses);
    for (const Lines& expected : c.ticks)
        EXPECT_EQ(tick_player_statuses_after_action(game), expected);
    EXPECT_EQ(game.player.statuses, Json::parse(c.after));
    EXPECT_EQ(game.player.hp, c.hp_after);
}

INSTANTIATE_TEST_SUITE_P(Combat, PlayerTicks, ::testing::ValuesIn(kTicks),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(PlayerStatus, GivenStatusesAndTheirLines) {
    Game game = testing::arena_game();
    // The renewed STUN is resisted and the CURSE returns no line, yet the final map holds entries
    // for both. The second POISON leaves damage 1 with no duration, and the CURSE's negative value
    // is stored as damage 0.
    EXPECT_EQ(apply_player_status(game, "POISON", 5, 2), "YOU ARE POISONED.");
    EXPECT_EQ(apply_player_status(game, "STUN", 0), "YOU ARE STUNNED.");
    EXPECT_EQ(apply_player_status(game, "STUN", 4), "YOU RESIST THE RENEWED STUN.");
    EXPECT_EQ(apply_player_status(game, "CURSE", 2, -3), std::nullopt);
    EXPECT_EQ(apply_player_status(game, "POISON", 1, 1), "YOU ARE POISONED.");
    EXPECT_EQ(game.player.statuses, Json::parse(R"({"POISON": {"damage": 1},
        "STUN": {"damage": 0, "duration": 1}, "CURSE": {"damage": 0, "duration": 2}})"));
    EXPECT_TRUE(has_player_status(game, "STUN"));
    // A STUN of duration 1 blocks this action and ends. No BIND is held, so the bind block gives
    // nothing.
    EXPECT_EQ(consume_player_action_block(game), (Lines{"STUN HOLDS YOU FAST.", "STUN ENDS."}));
    EXPECT_FALSE(has_player_status(game, "STUN"));
    EXPECT_TRUE(consume_player_bind_block(game).empty());
}

TEST(EnemyStatus, UpkeepHurtsCountsDownAndFreesTheEnemy) {
    Game game = testing::arena_game();
    world::Combatant dummy = testing::fight(game, {"DUMMY"}).front();
    dummy.set_guard(3);
    // BURN with duration 1 deals its 1 damage (20 to 19) and ends without a line, while guard
    // falls from 3 to 0. SHOCK and BLEED count down by one each, and ODD, which is not an object,
    // is left as it is.
    dummy.statuses() = Json::parse(R"({"BURN": {"duration": 1, "damage": 1},
        "SHOCK": {"duration": 2}, "BLEED": {"duration": 3, "damage": 0}, "ODD": 7})");
    // The tick removes STAGGERED at 1 and drops STUN from 2 to 1. The second tick clears STUN,
    // after which the enemy is no longer disabled.
    dummy.disabled() = Json::parse(R"({"STAGGERED": 1, "STUN": 2})");
    EXPECT_TRUE(enemy_disabled(dummy));
    EXPECT_EQ(tick_enemy_state(game, dummy), (Lines{"BURN DEALS 1 DAMAGE TO THE DUMMY."}));
    EXPECT_EQ(dummy.hp(), 19);
    EXPECT_EQ(dummy.guard(), 0);
    EXPECT_EQ(dummy.statuses(), Json::parse(R"({"SHOCK": {"duration": 1},
        "BLEED": {"duration": 2, "damage": 0}, "ODD": 7})"));
    EXPECT_EQ(dummy.disabled(), Json::parse(R"({"STUN": 1})"));
    tick_enemy_state(game, dummy);
    EXPECT_FALSE(enemy_disabled(dummy));
}

// The weakness table: by family, by exact id, by a part of the id.
TEST(Elements, WeaknessesAndModifiers) {
    Game game = testing::arena_game();
    std::vector<world::Combatant> foes =
        testing::fight(game, {"BLOOD BAT", "SKELETON", "SKELETON ARCHER", "WARDEN", "MUMMY"});
    struct Expect {
        size_t foe;
        const char* element;
        int modifier;
    };
    // The ARCHER keeps the SKELETON's EARTH modifier but not its FIRE one, and the WARDEN's FIRE
    // is the only positive value.
    for (const Expect& e : std::vector<Expect>{{0, "WATER", -3},
                                               {0, "LIGHTNING", -3},
                                               {0, "EARTH", 0},
                                               {1, "FIRE", -3},
                                               {1, "EARTH", -3},
                                               {2, "FIRE", 0},
                                               {2, "EARTH", -3},
                                               {3, "FIRE", 3},
                                               {3, "WATER", 0},
                                               {4, "EARTH", 0}})
        EXPECT_EQ(elemental_damage_modifier(game, foes[e.foe], std::string(e.element)), e.modifier)
            << foes[e.foe].name() << " " << e.element;
    // With no element there is no modifier.
    EXPECT_EQ(elemental_damage_modifier(game, foes[0], std::nullopt), 0);
}

TEST(Elements, RidersReplaceTheirEntryAndNeedALivingTarget) {
    Game game = testing::arena_game();
    world::Combatant dummy = testing::fight(game, {"DUMMY"}).front();
    // Four d100 draws are scripted for the rider rolls.
    ScriptedRng rng{{1, 100, 45}, {1, 100, 1}, {1, 100, 46}, {1, 100, 1}};
    game.rng = &rng;
    EXPECT_EQ(apply_whetstone_hit_effect(game, dummy, "EARTH"),
              (Lines{"THE DUMMY IS BOUND. SPEED FALLS."}));
    EXPECT_EQ(apply_whetstone_hit_effect(game, dummy, "FIRE"), (Lines{"THE DUMMY BURNS."}));
    EXPECT_TRUE(apply_whetstone_hit_effect(game, dummy, "LIGHTNING").empty());
    EXPECT_TRUE(apply_whetstone_hit_effect(game, dummy, "POISON").empty());
    EXPECT_TRUE(apply_whetstone_hit_effect(game, dummy, std::nullopt).empty());
    dummy.set_hp(0);
    EXPECT_TRUE(apply_whetstone_hit_effect(game, dummy, "WATER").empty());
    // Only EARTH and FIRE left entries. LIGHTNING, POISON and no element added nothing, and the
    // dead dummy took no WATER rider.
    EXPECT_EQ(dummy.statuses(), Json::parse(R"({"BIND": {"duration": 3, "speed_penalty": 3},
        "BURN": {"duration": 3, "damage": 1}})"));
    // BIND and BURN are statuses, not entries in disabled, so the dummy can still act.
    EXPECT_FALSE(enemy_disabled(dummy));
}

// A death from any cause rolls the loot once: a later call shows the text and drops nothing.
TEST(Defeat, LootIsRolledOnceWhateverKilled) {
    Game game = testing::arena_game();
    world::Room& room = game.world.current_room(game.player);
    // The room's drop table gives enemy 0 two OIL.
    testing::own_definition(room).enemy_drops =
        Json::parse(R"([{"enemy_index": 0, "items": {"OIL": 2}}])");
    world::Combatant ghoul = testing::fight(game, {"GHOUL"}).front();
    ghoul.set_prepared(Json::parse(R"({"kind": "heavy"})"));
    ghoul.set_hp(0);
    // Two d100 draws at 100 for the loot rolls.
    ScriptedRng rng{{1, 100, 100}, {1, 100, 100}};
    game.rng = &rng;
    EXPECT_EQ(
        resolve_enemy_defeat(game, ghoul),
        (Lines{"THE GHOUL IS DEAD.", "THE GHOUL DROPS CHEST KEY x1.", "THE GHOUL DROPS OIL x2."}));
    // Death clears the GHOUL's prepared heavy attack.
    EXPECT_EQ(ghoul.prepared(), nullptr);
    // A second call repeats only the death line, and the room holds 2 OIL, not 4.
    EXPECT_EQ(resolve_enemy_defeat(game, ghoul), (Lines{"THE GHOUL IS DEAD."}));
    EXPECT_EQ(*room.items.find("OIL"), 2);
}

}  // namespace
}  // namespace korven::combat
