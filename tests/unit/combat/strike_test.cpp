/*
 * Runs strikes, throws and refusals from tables through attack_enemy and throw_item against
 * scripted draws. For each row it checks the opening lines of the answer, whether time passed, and
 * the target's hp. Each row builds a fresh arena, seats its foes with fight and runs its setup.
 * Only then does it load the row's draws into a ScriptedRng and point game.rng at it, so the
 * script covers the command alone. Refusals end the fight first and get no draws. Opening rows
 * build their own RAVEN and let attack_enemy open the fight.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/combat/strike.h"
#include "engine/combat/throwing.h"
#include "strike_fixture.h"

namespace korven::combat {
namespace {

using testing::Draw;
using testing::ScriptedRng;
using world::CommandResult;
using world::Game;
using Lines = std::vector<std::string>;

// One strike or throw at the first enemy of a fresh fight: the draws it makes, the lines it
// begins with (the enemies' turn follows them) and the target's hit points after.
struct HitCase {
    const char* name;
    Lines enemies;
    // Runs after fight and before the scripted rng is installed.
    std::function<void(Game&)> setup;
    std::function<CommandResult(Game&)> command;
    // Each Draw is low, high and the value returned, listed in the order the command asks for
    // them.
    std::vector<Draw> draws;
    Lines lines;
    // Read from the room's first combatant record after the enemies' turn, so a killed target
    // reads 0.
    int target_hp;
};

// nullptr empties a hand; right defaults to empty, so hold(g, x) arms only the left hand.
void hold(Game& game, const char* left, const char* right = nullptr) {
    game.player.eq_l = left ? std::optional<std::string>(left) : std::nullopt;
    game.player.eq_r = right ? std::optional<std::string>(right) : std::nullopt;
}

// Sets which weapon is honed and how many hits remain.
void hone(Game& game, const char* weapon, int hits) {
    game.player.sharpened_weapon = weapon;
    game.player.sharpened_hits_left = hits;
}

// The first enemy loses its coming turn, so the enemies' turn after the player's action draws
// nothing whatever its pattern or statuses.
world::Combatant stun_for_a_turn(Game& game) {
    // The Combatant comes back so callers can chain set_guard on the same foe.
    world::Combatant enemy = world::living_enemies(game).front();
    enemy.disabled()["STAGGERED"] = 1;
    return enemy;
}

// Empty target, tool and hand leave attack_enemy to choose; with one foe it picks that foe.
CommandResult attack(Game& game) {
    return attack_enemy(game, "", "", "");
}
CommandResult throw_dagger(Game& game) {
    return throw_item(game, "DAGGER", "", "");
}

// The rows bear out one point added to the draw: a fist drawing 1 reads DAMAGE: 2, and the
// dagger's 3 reads 4 against GHOUL before its 2 is resisted, leaving 18. With honing, the strike
// reads 10, which is (3 + 1 + 1) doubled, while the throw reads 9, which is (3 + 1) doubled plus
// 1. The ELEMENT row skips GHOUL's melee resistance (2 + 1 = 3, hp 17). WARDEN's FIRE 3 cancels
// the same 3 (hp 20). The instant kill reaches 0 despite a resisted point.
const HitCase kHitCases[] = {
    {"FistAddsAttackAboveBaseline",
     {"DUMMY"},
     [](Game& g) { hold(g, nullptr); },
     attack,
     {{1, 2, 1}},
     {"YOU STRIKE THE DUMMY WITH YOUR LEFT FIST.", "DAMAGE: 2", "DUMMY HP: 18/20"},
     18},
    {"HonedCriticalStrikeDoublesTheHoningPoint",
     {"DUMMY"},
     [](Game& g) { hold(g, "DAGGER"), hone(g, "DAGGER", 2); },
     attack,
     {{1, 3, 3}, {1, 100, 4}, {1, 100, 46}},
     {"YOU ATTACK THE DUMMY WITH THE DAGGER.", "CRITICAL HIT.", "DAMAGE: 10",
      "THE HONED EDGE ADDS +1 DAMAGE.", "DUMMY HP: 10/20"},
     10},
    {"HonedCriticalThrowAddsTheHoningPointAfterDoubling",
     {"DUMMY"},
     [](Game& g) { hold(g, "DAGGER"), hone(g, "DAGGER", 1); },
     throw_dagger,
     {{1, 3, 3}, {1, 100, 4}, {1, 100, 46}},
     {"YOU THROW THE DAGGER AT THE DUMMY.", "CRITICAL HIT.", "THE HONED EDGE ADDS +1 DAMAGE.",
      "THE DAGGER'S EDGE DULLS.", "DAMAGE: 9", "THE DAGGER FALLS INTO THE ROOM.",
      "DUMMY HP: 11/20"},
     11},
    {"PierceIgnoresGuardAndDefence",
     {"WARDEN"},
     [](Game& g) { hold(g, "DAGGER"), hone(g, "DAGGER", 3); },
     attack,
     {{1, 3, 1}, {1, 100, 50}, {1, 100, 45}},
     {"YOU ATTACK THE WARDEN WITH THE DAGGER.", "DAMAGE: 3", "THE HONED EDGE ADDS +1 DAMAGE.",
      "PIERCE. THE HONED STRIKE IGNORES ALL DEFENSES.", "WARDEN HP: 17/20"},
     17},
    {"ParriedStrikeSpendsNoHoning",
     {"PARRIER"},
     [](Game& g) { hold(g, "DAGGER"), hone(g, "DAGGER", 2); },
     attack,
     {{1, 3, 2}, {1, 100, 90}, {1, 100, 30}},
     {"YOU ATTACK THE PARRIER WITH THE DAGGER.", "STEEL MEETS STEEL."},
     20},
    {"FistsAreNeverParried",
     {"PARRIER"},
     [](Game& g) { hold(g, nullptr); },
     attack,
     {{1, 2, 2}},
     {"YOU STRIKE THE PARRIER WITH YOUR LEFT FIST.", "DAMAGE: 3", "PARRIER HP: 17/20"},
     17},
    {"FadedWispDodgesAStrikeWithItsGuardAdded",
     {"WISP"},
     [](Game& g) {
         // The fist draws 1 and the dodge roll is 32. That equals WISP's evasion 30 plus guard 2,
         // so the strike is dodged.
         hold(g, nullptr);
         // The stun keeps the enemies' turn from drawing, so only these two draws are used.
         stun_for_a_turn(g).set_guard(2);
     },
     attack,
     {{1, 2, 1}, {1, 100, 32}},
     {"YOU STRIKE THE WISP WITH YOUR LEFT FIST.", "THE WISP DODGES THE ATTACK."},
     20},
    {"FadedWispCannotDodgeAThrowOnItsGuard",
     {"WISP"},
     [](Game& g) {
         // The thrown dagger draws 3 and then 50. The dodge roll is again 32, but a throw does not
         // add guard to evasion, so 32 beats 30 and the throw lands.
         hold(g, "DAGGER");
         // Guard 2 is subtracted from the throw instead: 4 - 2 = 2, leaving 18.
         stun_for_a_turn(g).set_guard(2);
     },
     throw_dagger,
     {{1, 3, 3}, {1, 100, 50}, {1, 100, 32}},
     {"YOU THROW THE DAGGER AT THE WISP.", "THE WISP RESISTS 2 DAMAGE.", "DAMAGE: 2",
      "THE DAGGER FALLS INTO THE ROOM.", "WISP HP: 18/20"},
     18},
    {"MeleeResistanceReducesPlainSteel",
     {"GHOUL"},
     [](Game& g) { hold(g, "DAGGER"); },
     attack,
     {{1, 3, 3}, {1, 100, 50}},
     {"YOU ATTACK THE GHOUL WITH THE DAGGER.", "DAMAGE: 4", "THE GHOUL RESISTS 2 DAMAGE.",
      "GHOUL HP: 18/20"},
     18},
    {"ElementPassesMeleeResistance",
     {"GHOUL"},
     [](Game& g) { hold(g, "WHETSTONE (FIRE)"); },
     attack,
     {{2, 2, 2}, {1, 100, 50}, {1, 100, 46}},
     {"YOU SMASH THE WHETSTONE (FIRE) INTO THE GHOUL.", "DAMAGE: 3", "FIRE DAMAGE.",
      "GHOUL HP: 17/20"},
     17},
    {"BatIsWeakToWaterOfAnEnchantment",
     {"BLOOD BAT"},
     [](Game& g) {
         // The dagger draws 1 for 2 damage. The bat's weakness adds 3, so it ends at 15.
         hold(g, "DAGGER");
         // The enchantment applies only while enchanted_weapon names the weapon in hand.
         g.player.enchanted_weapon = "DAGGER";
         // Lower case here still prints as WATER in the lines.
         g.player.enchanted_element = "water";
         // One hit left, so the enchantment fades on this strike.
         g.player.enchanted_hits_left = 1;
     },
     attack,
     {{1, 3, 1}, {1, 100, 50}, {1, 100, 45}},
     {"YOU ATTACK THE BLOOD BAT WITH THE DAGGER.", "DAMAGE: 2",
      "THE WATER ENCHANTMENT ON THE DAGGER FADES.", "THE BLOOD BAT IS WEAK TO WATER. +3 DAMAGE.",
      "WATER DAMAGE.", "THE BLOOD BAT SUFFERS DROWN. ACCURACY FALLS.", "BLOOD BAT HP: 15/20"},
     15},
    {"AuthoredFireResistanceAddsToDefence",
     {"WARDEN"},
     [](Game& g) { hold(g, "WHETSTONE (FIRE)"); },
     attack,
     {{2, 2, 2}, {1, 100, 50}, {1, 100, 90}},
     {"YOU SMASH THE WHETSTONE (FIRE) INTO THE WARDEN.", "DAMAGE: 3", "FIRE DAMAGE.",
      "THE WARDEN RESISTS 3 DAMAGE.", "WARDEN HP: 20/20"},
     20},
    {"ConfuseSocketRidesAFist",
     {"DUMMY"},
     [](Game& g) {
         // The fist draws 1 for 2 damage. The socket then adds its effect with no extra damage.
         hold(g, nullptr);
         // The result is dropped; the stun only keeps the enemies' turn from drawing.
         stun_for_a_turn(g);
         // Sockets are keyed by hand name, and the fist strikes with the left hand.
         g.player.hand_elements["LEFT"] = "confuse";
         // One hit left, so the socket fades after this blow.
         g.player.hand_element_hits["LEFT"] = 1;
     },
     attack,
     {{1, 2, 1}, {1, 100, 45}},
     {"YOU STRIKE THE DUMMY WITH YOUR LEFT FIST.", "DAMAGE: 2",
      "THE CONFUSE SOCKET ON YOUR LEFT HAND FADES.", "THE DUMMY IS CONFUSED.", "DUMMY HP: 18/20"},
     18},
    {"StaggerAndWeaponStatusesFollowAHit",
     {"DUMMY"},
     [](Game& g) { hold(g, "MAUL"); },
     attack,
     {{2, 2, 2}, {1, 100, 50}, {1, 100, 40}, {1, 100, 60}, {1, 100, 100}},
     {"YOU ATTACK THE DUMMY WITH THE MAUL.", "DAMAGE: 3", "THE DUMMY IS STAGGERED.",
      "THE DUMMY SUFFERS STUN.", "THE DUMMY SUFFERS BLEED.", "DUMMY HP: 17/20",
      "BLEED DEALS 1 DAMAGE TO THE DUMMY.", "THE DUMMY CANNOT ACT."},
     16},
    {"InstantKillBeatsEveryReduction",
     {"WARDEN"},
     [](Game& g) { hold(g, "UNHOLY BLADE", "UNHOLY BLADE"); },
     attack,
     {{1, 1, 1}, {1, 100, 50}},
     {"YOU ATTACK THE WARDEN WITH THE UNHOLY BLADE.", "DAMAGE: 2", "THE WARDEN RESISTS 1 DAMAGE.",
      "THE WARDEN FALLS.", "THE HALL IS QUIET."},
     0},
    {"StunHoldsTheStrikeWithoutATick",
     {"DUMMY"},
     [](Game& g) {
         // With no draws scripted, the stunned strike must draw nothing. The expected lines show
         // no POISON tick on this turn.
         hold(g, nullptr);
         // STUN's duration is 3, yet "STUN ENDS." follows on this turn. The dummy then moves to
         // MID, keeping its 20 hp.
         g.player.statuses = Json::parse(R"({"STUN": {"damage": 0, "duration": 3},
                                             "POISON": {"damage": 1}})");
     },
     attack,
     {},
     {"STUN HOLDS YOU FAST.", "STUN ENDS.", "THE DUMMY MOVES TO MID RANGE."},
     20},
};

class Hits : public ::testing::TestWithParam<HitCase> {};

// The maul row's hp of 16 includes the enemies' turn: 3 from the blow and 1 from the bleed tick
// that follows.
TEST_P(Hits, DrawsAndLines) {
    const HitCase& c = GetParam();
    Game game = testing::arena_game();
    testing::fight(game, c.enemies);
    c.setup(game);
    ScriptedRng rng;
    for (const Draw& draw : c.draws)
        rng.add_draw(draw.low, draw.high, draw.value);
    // Installed after setup, so only the command draws from the script.
    game.rng = &rng;
    const CommandResult result = c.command(game);
    EXPECT_TRUE(result.consumed_time);
    // Only the first lines are compared, since the enemies' turn follows them.
    EXPECT_EQ(testing::head(result.lines, c.lines.size()), c.lines);
    EXPECT_EQ(world::room_combatants(game, game.world.current_room(game.player))[0]["hp"],
              c.target_hp);
}

// The row's name becomes the test name, so names must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Combat, Hits, ::testing::ValuesIn(kHitCases),
                         [](const auto& test) { return std::string(test.param.name); });

// Refusals answer one line, take no time, start no fight and draw nothing.
struct RefusalCase {
    const char* name;
    std::function<void(Game&)> setup;
    std::function<CommandResult(Game&)> command;
    Lines lines;
};

// Each row is refused before any draw. STICK lacks a full damage range. The twenty-digit index is
// answered as an absent target. DAG matches a bag item that is not held.
const RefusalCase kRefusals[] = {
    {"WeaponWithoutDamageRange",
     [](Game& g) { hold(g, "STICK"); },
     attack,
     {"YOU CANNOT ATTACK WITH THE STICK."}},
    {"ThrowWithoutDamageRange",
     [](Game& g) { hold(g, "STICK"); },
     [](Game& g) { return throw_item(g, "STICK", "", ""); },
     {"THE STICK HAS NO AUTHORED THROW DAMAGE."}},
    {"ThrowFromAnEmptyHand",
     [](Game& g) { hold(g, nullptr, "DAGGER"); },
     [](Game& g) { return throw_item(g, "", "", "LEFT"); },
     {"YOUR LEFT HAND IS EMPTY."}},
    {"OutOfReach",
     [](Game& g) {
         // The dagger reaches only CLOSE, so moving the dummy to MID refuses the strike.
         hold(g, "DAGGER");
         world::living_enemies(g).front().set_range("MID");
     },
     attack,
     {"THE DUMMY IS AT MID RANGE.", "YOUR DAGGER CANNOT REACH."}},
    {"ToolNotHeld",
     [](Game& g) { hold(g, "DAGGER", "RUSTED FLAIL"); },
     [](Game& g) { return attack_enemy(g, "", "FISTS", ""); },
     {"YOU ARE NOT HOLDING FISTS."}},
    {"HugeNumberIsOutOfRange",
     [](Game& g) { hold(g, nullptr); },
     [](Game& g) { return attack_enemy(g, "99999999999999999999", "", ""); },
     {"NO 99999999999999999999 HERE."}},
    {"ThrowNeedsAHeldWeapon",
     [](Game& g) { hold(g, nullptr); },
     [](Game& g) {
         // The bag is opened and holds a DAGGER, but both hands are empty, so throwing by a
         // partial name is refused with the full name.
         g.world.bag().is_open = true;
         g.world.bag().contents["DAGGER"] = 1;
         return throw_item(g, "DAG", "", "");
     },
     {"YOU MUST EQUIP THE DAGGER BEFORE THROWING IT."}},
    {"PotionIsNotAimed",
     [](Game& g) { hold(g, "POTION"); },
     [](Game& g) { return throw_item(g, "POTION", "DUMMY", ""); },
     {"YOU CANNOT AIM A POTION THROW AT AN ENEMY."}},
};

class Refusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(Refusals, TakeNoTimeAndStartNoFight) {
    const RefusalCase& c = GetParam();
    Game game = testing::arena_game();
    // The fight is seated and then ended, so foes exist but no fight runs. The last check then
    // shows a refusal does not start one.
    testing::fight(game, {"DUMMY"});
    world::RoomState(game.world.current_room(game.player)).end_combat();
    c.setup(game);
    ScriptedRng rng;
    // No draws are scripted, so any refusal that drew would not match this setup.
    game.rng = &rng;
    const CommandResult result = c.command(game);
    EXPECT_EQ(result.lines, c.lines);
    EXPECT_FALSE(result.consumed_time);
    EXPECT_FALSE(world::RoomState(game.world.current_room(game.player)).has_combat());
}

INSTANTIATE_TEST_SUITE_P(Combat, Refusals, ::testing::ValuesIn(kRefusals),
                         [](const auto& test) { return std::string(test.param.name); });

// ATTACK that opens a fight strikes unless the opening enemies' turn landed an ordinary blow on
// the hero. What the authored intro says has no part in it.
struct OpeningCase {
    const char* name;
    const char* intro;
    std::vector<Draw> draws;  // the initiative, then the fist when it strikes, then the raven
    Lines lines;              // the answer's first lines
    int raven_hp;
};

// The rows script two 1..20 initiative draws. 20 then 1 lets the hero act first; the fist then
// draws 1, hitting for 2, and the raven's blow of 1 follows. Swapped to 1 then 20, the raven
// strikes first for 1, hp goes 30 to 29, no fist is drawn and the raven stays at 20. The first
// row's intro says it attacks, yet the hero still strikes.
const OpeningCase kOpenings[] = {
    {"IntroThatSaysAttacksYouStillLetsTheHeroStrike",
     "A RAVEN ATTACKS YOU FROM THE RAFTERS!",
     {{1, 20, 20}, {1, 20, 1}, {1, 2, 1}, {1, 1, 1}},
     {"A RAVEN ATTACKS YOU FROM THE RAFTERS!", "THE RAVEN READIES ITSELF.", "YOU ACT FIRST.",
      "YOU STRIKE THE RAVEN WITH YOUR LEFT FIST.", "DAMAGE: 2", "RAVEN HP: 18/20"},
     18},
    {"PlainIntroLetsTheHeroStrike",
     "A RAVEN DROPS FROM THE RAFTERS!",
     {{1, 20, 20}, {1, 20, 1}, {1, 2, 1}, {1, 1, 1}},
     {"A RAVEN DROPS FROM THE RAFTERS!", "THE RAVEN READIES ITSELF.", "YOU ACT FIRST.",
      "YOU STRIKE THE RAVEN WITH YOUR LEFT FIST.", "DAMAGE: 2", "RAVEN HP: 18/20"},
     18},
    {"OrdinaryBlowInTheOpeningCostsTheStrike",
     "A RAVEN DROPS FROM THE RAFTERS!",
     {{1, 20, 1}, {1, 20, 20}, {1, 1, 1}},
     {"A RAVEN DROPS FROM THE RAFTERS!", "THE RAVEN IS APPROACHING.",
      "THE RAVEN ATTACKS YOU FOR 1 DAMAGE.", "HP: 29"},
     20},
};

class Openings : public ::testing::TestWithParam<OpeningCase> {};

TEST_P(Openings, StrikeFollowsUnlessAnOrdinaryBlowLanded) {
    const OpeningCase& c = GetParam();
    Json content = testing::arena_content();
    // RAVEN prefers CLOSE, unlike the FAR foes of the fixture, so it closes in and strikes; that
    // blow draws {1, 1, 1}.
    content["enemies"]["RAVEN"] = {{"hp", 20},
                                   {"damage_min", 1},
                                   {"damage_max", 1},
                                   {"preferred_range", "CLOSE"},
                                   {"battle_intro", Json::array({c.intro})}};
    content::validate_content(content);
    Game game(content::form_tables(std::move(content)));
    game.player.acc.reset();
    // Set to 30 so the opening blow shows as "HP: 29".
    game.player.hp = 30;
    // The enemy is only listed in the room; attack_enemy itself opens the fight.
    game.world.current_room(game.player).enemies = {"RAVEN"};
    ScriptedRng rng;
    for (const Draw& d : c.draws)
        rng.add_draw(d.low, d.high, d.value);
    game.rng = &rng;

    const CommandResult result = attack_enemy(game, "", "", "");
    EXPECT_EQ(testing::head(result.lines, c.lines.size()), c.lines);
    EXPECT_TRUE(result.consumed_time);
    EXPECT_EQ(world::living_enemies(game).front().hp(), c.raven_hp);
    // Every scripted draw must be used, so a skipped fist or raven draw fails here.
    rng.expect_all_drawn();
}

INSTANTIATE_TEST_SUITE_P(Combat, Openings, ::testing::ValuesIn(kOpenings),
                         [](const auto& test) { return std::string(test.param.name); });

// Two DUMMY foes are listed by number, and asking which one spends no time.
TEST(Strike, AmbiguousTargetListsTheLivingByNumber) {
    Game game = testing::arena_game();
    testing::fight(game, {"DUMMY", "DUMMY"});
    const CommandResult result = attack_enemy(game, "", "", "");
    EXPECT_EQ(result.lines, (Lines{"ATTACK WHAT?", "1. DUMMY 1", "2. DUMMY 2"}));
    EXPECT_FALSE(result.consumed_time);
}

// Whatever kills a carrier, its loot is rolled once and lands on the floor.
TEST(Strike, ThrowKillDropsTheCarriedKeyOnce) {
    Game game = testing::arena_game();
    testing::fight(game, {"GHOUL"});
    // At 1 hp the ghoul dies from any damage; the throw's 4 resisted by 2 still deals 2.
    world::living_enemies(game).front().set_hp(1);
    hold(game, "DAGGER");
    ScriptedRng rng{{1, 3, 3}, {1, 100, 50}, {1, 100, 100}};
    game.rng = &rng;
    const CommandResult result = throw_item(game, "DAGGER", "GHOUL", "");
    EXPECT_EQ(result.lines,
              (Lines{"YOU THROW THE DAGGER AT THE GHOUL.", "THE GHOUL RESISTS 2 DAMAGE.",
                     "DAMAGE: 2", "THE DAGGER FALLS INTO THE ROOM.", "THE GHOUL IS DEAD.",
                     "THE GHOUL DROPS CHEST KEY x1."}));
    const world::Room& room = game.world.current_room(game.player);
    // The key and the thrown dagger both lie on the floor, each counted once.
    EXPECT_EQ(*room.items.find("CHEST KEY"), 1);
    EXPECT_EQ(*room.items.find("DAGGER"), 1);
    EXPECT_FALSE(game.player.eq_l.has_value());
    // The flag on the combatant record marks the loot as rolled, so a later kill path does not
    // roll it again.
    EXPECT_EQ(room.state["combatants"][0]["loot_resolved"], true);
}

TEST(Throw, PotionShattersWithoutAnEnemyTurn) {
    Game game = testing::arena_game();
    testing::fight(game, {"DUMMY"});
    hold(game, nullptr);
    game.world.bag().is_open = true;
    // Two potions in the open bag; the throw should leave one.
    game.world.bag().contents["POTION"] = 2;
    ScriptedRng rng;
    game.rng = &rng;
    const CommandResult result = throw_item(game, "POTION", "", "");
    EXPECT_EQ(result.lines, (Lines{"YOU HURL THE POTION.", "THE POTION SHATTERS."}));
    EXPECT_TRUE(result.consumed_time);
    EXPECT_EQ(*game.world.bag().contents.find("POTION"), 1);
    // The dummy stays at CLOSE instead of stepping back to FAR, showing the enemies' turn did not
    // run.
    EXPECT_EQ(world::living_enemies(game).front().range(), "CLOSE");
}

}  // namespace
}  // namespace korven::combat
