/*
 * Tests for enemy_turn, which runs one enemies' turn and ends its lines with the player's HP.
 * After the turn it gives play back to the player unless the player died. enemy_game adds enemies
 * that cover each behaviour pattern, and arrange starts a fight on the enemies' turn with every
 * enemy at CLOSE. ScriptedRng gives out its draws in order, so each script also checks the order
 * in which the turn draws. A chance succeeds when its roll is at or under the chance, as 55
 * against 55 and 40 against 40 show. The player's stance is used up by a blow but kept when the
 * enemy moves, misses or cannot act.
 */
#include <gtest/gtest.h>

#include "engine/combat/enemy_attack.h"
#include "engine/combat/enemy_behaviour.h"
#include "engine/combat/enemy_turn.h"
#include "engine/combat/player_status.h"
#include "unit/combat/fight_fixture.h"

namespace korven::testing {
namespace {

using world::CombatState;
using world::RoomState;
using Lines = std::vector<std::string>;

// Enemies for the enemy-turn rules, on top of the fight world's. Every one strikes from CLOSE.
world::Game enemy_game() {
    Json content = fight_content();
    content["enemies"].merge_patch(Json::parse(R"json({
      "BRUTE": {"hp": 20, "damage_min": 2, "damage_max": 4, "crit": 10,
                "disarm": {"chance": 50},
                "special": {"type": "BLEED", "chance": 30, "damage": 1}},
      "OGRE": {"hp": 30, "damage_min": 2, "damage_max": 3, "pattern": "HEAVY",
               "heavy": {"damage_min": 8, "damage_max": 9},
               "special": {"type": "BURN", "chance": 40, "duration": 2, "damage": 1}},
      "KNIGHT": {"hp": 40, "damage_min": 3, "damage_max": 5, "pattern": "ELITE",
                 "fire": {"chance": 20, "telegraph": "THE KNIGHT DRAWS BREATH."},
                 "heavy": {"damage_min": 9, "damage_max": 12}, "guard": {"reduction": 4}},
      "WARDEN": {"hp": 60, "damage_min": 1, "damage_max": 1, "pattern": "DEFENSIVE",
                 "recovery_items": [
                   {"item": "HERB (LARGE)", "quantity": 1, "hp": 20, "threshold_percent": 75},
                   {"item": "POTION (LARGE)", "quantity": 1, "hp": 40, "threshold_percent": 40}],
                 "whetstones": [{"item": "EMBER STONE", "quantity": 1, "element": "fire", "hits": 2}]},
      "WISP": {"hp": 6, "damage_min": 2, "damage_max": 3, "pattern": "ERRATIC",
               "defeat_text": ["THE WISP GUTTERS.", "ONLY SMOKE REMAINS."]},
      "LEECH": {"hp": 10, "damage_min": 1, "damage_max": 1, "pattern": "PREDATOR",
                "drain_bleeding": 3}
    })json"));
    content["items"].merge_patch(Json::parse(R"json({
      "HERB (LARGE)": {"description": "A HERB.", "weight": 1, "effect": {"hp": 20}},
      "POTION (LARGE)": {"description": "A POTION.", "weight": 1, "effect": {"hp": 40}},
      "EMBER STONE": {"description": "A WARM STONE.", "weight": 1}})json"));
    content::validate_content(content);
    world::Game game(content::form_tables(std::move(content)));
    // Without the accessory the player's defence is the base 5, unless a test sets it otherwise.
    game.player.acc.reset();
    return game;
}

// A fight in the yard on the enemies' turn, every enemy at CLOSE.
void arrange(world::Game& game, const std::vector<std::string>& enemies) {
    place(game, "start", enemies);
    // Starting on the enemies' turn lets each test call enemy_turn at once.
    RoomState(room(game, "start")).start_combat(world::Turn::Enemy);
    for (world::Combatant& foe : world::living_enemies(game))
        foe.set_range("CLOSE");
}

// Looks up a living enemy by its index; at() throws when the index is past the end.
world::Combatant foe(world::Game& game, size_t index = 0) {
    return world::living_enemies(game).at(index);
}

void stance(world::Game& game, const char* held) {
    CombatState(room(game, "start")).set_player_defense(held);
}

TEST(EnemyDamage, DefenceAndBlockShapeTheBlow) {
    // Defence 6 (5 and a +1 ring): an ORC's 6..10 lands as 3..7; a block takes 6/2+1 = 4 of it,
    // never more than the blow, so a weak blow can be blocked to nothing.
    struct Case {
        const char* stance;
        int roll;
        Lines lines;
        int hp_lost;
    };
    for (const Case& c : {
             // Unblocked, the top roll of 10 loses 3 to defence and lands as 7, so the player's HP
             // goes from 30 to 23.
             Case{"", 10, {"THE ORC ATTACKS YOU FOR 7 DAMAGE."}, 7},
             Case{"BLOCK", 10, {"YOU BLOCK 4 DAMAGE.", "THE ORC ATTACKS YOU FOR 3 DAMAGE."}, 3},
             Case{"BLOCK", 6, {"YOU BLOCK 3 DAMAGE.", "THE ORC ATTACKS YOU FOR 0 DAMAGE."}, 0},
         }) {
        world::Game game = enemy_game();
        game.player.acc = "IRON RING";
        arrange(game, {"ORC"});
        if (*c.stance) stance(game, c.stance);
        ScriptedRng rng{{6, 10, c.roll}};
        game.rng = &rng;
        Lines expected = c.lines;
        // The player starts each case at 30 HP, so the last line is 30 minus the loss.
        expected.push_back("HP: " + std::to_string(30 - c.hp_lost));
        EXPECT_EQ(combat::enemy_turn(game), expected) << c.stance << c.roll;
        // The blow uses up the stance in every case.
        EXPECT_EQ(combat::current_stance(game), std::nullopt);
        EXPECT_TRUE(CombatState(room(game, "start")).is_players_turn());
    }
}

TEST(EnemyDamage, HighDefenceStillTakesTheLeastDamage) {
    world::Game game = enemy_game();
    game.player.def_ = 40;
    arrange(game, {"GHOUL"});
    ScriptedRng rng{{1, 2, 2}};
    game.rng = &rng;
    // With defence 40, a roll of 2 still lands as 1 damage.
    EXPECT_EQ(combat::enemy_turn(game), (Lines{"THE GHOUL ATTACKS YOU FOR 1 DAMAGE.", "HP: 29"}));
}

TEST(EnemyDamage, DrawOrderDamageCriticalDodgeDisarmSpecial) {
    world::Game game = enemy_game();
    game.player.def_ = 0;
    game.player.eq_r = "DAGGER";
    arrange(game, {"BRUTE"});
    stance(game, "DODGE");
    // damage, critical (10), dodge (45 + DAGGER 10 fails), disarm (50), special (30)
    ScriptedRng rng{{2, 4, 3}, {1, 100, 10}, {1, 100, 56}, {1, 100, 50}, {1, 100, 30}};
    game.rng = &rng;
    // The critical hit doubles the roll of 3 to 6. With defence 0 all of it lands, taking the
    // player to 24. The bleed is applied but does no damage this turn.
    EXPECT_EQ(
        combat::enemy_turn(game),
        (Lines{"CRITICAL HIT.", "THE BRUTE ATTACKS YOU FOR 6 DAMAGE.",
               "THE BRUTE DISARMS YOU. THE DAGGER FALLS INTO THE ROOM.", "YOU BLEED.", "HP: 24"}));
    EXPECT_EQ(game.player.eq_r, std::nullopt);
    // The dropped DAGGER is added to the room's items as a single one.
    ASSERT_NE(room(game, "start").items.find("DAGGER"), nullptr);
    EXPECT_EQ(*room(game, "start").items.find("DAGGER"), 1);
    EXPECT_TRUE(combat::has_player_status(game, "BLEED"));
}

TEST(EnemyDamage, DodgedBiteStillDrawsTheSpecialButNoDisarm) {
    world::Game game = enemy_game();
    game.player.eq_r = "DAGGER";
    arrange(game, {"BRUTE"});
    stance(game, "DODGE");
    // A dodge roll of 55 meets the 45 + 10 chance, so no damage lands and no disarm is drawn. The
    // fourth draw, 1, goes to the special.
    ScriptedRng rng{{2, 4, 2}, {1, 100, 90}, {1, 100, 55}, {1, 100, 1}};
    game.rng = &rng;
    EXPECT_EQ(combat::enemy_turn(game),
              (Lines{"YOU DODGE THE BRUTE'S ATTACK.", "YOU BLEED.", "HP: 30"}));
    EXPECT_EQ(game.player.eq_r, "DAGGER");
}

// The SWIFT steps back from CLOSE, which costs its attack but leaves the BLOCK stance in place.
TEST(EnemyDamage, ApproachSpendsTheAttackAndKeepsTheStance) {
    world::Game game = enemy_game();
    arrange(game, {"SWIFT"});
    stance(game, "BLOCK");
    ScriptedRng rng;  // a move draws nothing
    game.rng = &rng;
    EXPECT_EQ(combat::enemy_turn(game), (Lines{"THE SWIFT MOVES TO MID RANGE.", "HP: 30"}));
    EXPECT_EQ(combat::current_stance(game), "BLOCK");
}

TEST(EnemyDamage, DrownedEnemyMayMissAndKeepsTheStance) {
    world::Game game = enemy_game();
    arrange(game, {"ORC"});
    foe(game).statuses()["DROWN"] = Json{{"duration", 2}};
    stance(game, "DODGE");
    // A single draw decides the miss, and 25 misses here.
    ScriptedRng rng{{1, 100, 25}};
    game.rng = &rng;
    EXPECT_EQ(combat::enemy_turn(game),
              (Lines{"DROWN RUINS THE ORC'S ACCURACY. THE ATTACK MISSES.", "HP: 30"}));
    EXPECT_EQ(combat::current_stance(game), "DODGE");
}

TEST(EnemyTurn, HeavyStrikeIsTelegraphedThenCannotBeParried) {
    world::Game game = enemy_game();
    game.player.def_ = 0;
    game.player.eq_r = "DAGGER";
    arrange(game, {"OGRE"});
    ScriptedRng rng;
    game.rng = &rng;
    // Preparing the heavy strike takes the whole turn and draws nothing.
    EXPECT_EQ(combat::enemy_turn(game), (Lines{"THE OGRE PREPARES A HEAVY STRIKE.", "HP: 30"}));
    EXPECT_EQ(foe(game).last_action(), "PREPARE_HEAVY");

    stance(game, "PARRY");
    rng.add_draw(8, 9, 9);  // no parry draw against a heavy blow
    rng.add_chance(40);     // the special follows the released blow
    EXPECT_EQ(combat::enemy_turn(game),
              (Lines{"THE OGRE RELEASES ITS ATTACK.", "THE OGRE HITS YOU FOR 9 DAMAGE.",
                     "YOU BURN.", "HP: 21"}));
    EXPECT_EQ(foe(game).prepared(), nullptr);
    EXPECT_EQ(foe(game).last_action(), "HEAVY");
    EXPECT_EQ(combat::current_stance(game), std::nullopt);
}

TEST(EnemyTurn, ParryStaggersAndCostsTheNextTurn) {
    world::Game game = enemy_game();
    game.player.eq_r = "DAGGER";
    arrange(game, {"ORC"});
    stance(game, "PARRY");
    // The parry chance is 55 + 5 = 60, and a roll of 60 succeeds.
    ScriptedRng rng{{6, 10, 7}, {1, 100, 60}};  // 55 + DAGGER 5
    game.rng = &rng;
    EXPECT_EQ(combat::enemy_turn(game),
              (Lines{"YOU PARRY THE ORC'S ATTACK.", "THE ORC IS STAGGERED.", "HP: 30"}));
    // The stagger costs the ORC its next turn, with no draw.
    EXPECT_EQ(combat::enemy_turn(game), (Lines{"THE ORC CANNOT ACT.", "HP: 30"}));
}

TEST(EnemyTurn, ShockCostsTheTurnAndDropsThePreparedStrike) {
    world::Game game = enemy_game();
    arrange(game, {"OGRE"});
    foe(game).set_prepared(Json{{"kind", "heavy"}});
    foe(game).statuses()["SHOCK"] = Json{{"duration", 1}};
    ScriptedRng rng;
    game.rng = &rng;
    // SHOCK spends the turn and also clears the prepared heavy strike.
    EXPECT_EQ(combat::enemy_turn(game), (Lines{"SHOCK COSTS THE OGRE ITS TURN.", "HP: 30"}));
    EXPECT_EQ(foe(game).prepared(), nullptr);
}

TEST(EnemyTurn, EliteDrawsOnlyWhereItsConditionsHold) {
    world::Game game = enemy_game();
    arrange(game, {"KNIGHT"});
    // At full hit points: fire (20) fails, heavy (35) fails, no low-hit-point draw, guard (30).
    ScriptedRng rng{{1, 100, 21}, {1, 100, 36}, {1, 100, 30}};
    game.rng = &rng;
    EXPECT_EQ(combat::enemy_turn(game), (Lines{"THE KNIGHT GUARDS.", "HP: 30"}));
    // The guard takes the KNIGHT's reduction value of 4.
    EXPECT_EQ(foe(game).guard(), 4);
    // Fails if any scripted draw went unused.
    rng.expect_all_drawn();

    // Exactly half its hit points counts as low: fire, heavy and the low-hp attack draw.
    foe(game).set_hp(20);
    rng.add_chance(21);
    rng.add_chance(36);
    rng.add_chance(40);
    rng.add_draw(3, 5, 5);
    game.player.def_ = 0;
    // With defence 0, the roll of 5 lands whole.
    EXPECT_EQ(combat::enemy_turn(game), (Lines{"THE KNIGHT ATTACKS YOU FOR 5 DAMAGE.", "HP: 25"}));
    rng.expect_all_drawn();

    rng.add_chance(20);
    // A fire roll of 20 meets its chance of 20, so the KNIGHT prepares fire and shows its
    // telegraph line.
    EXPECT_EQ(combat::enemy_turn(game), (Lines{"THE KNIGHT DRAWS BREATH.", "HP: 25"}));
    EXPECT_EQ(foe(game).prepared()->at("kind"), "fire");
    // Released with the enemy's own range (the fire names none).
    rng.add_draw(3, 5, 3);
    // With defence 0, the roll of 3 lands whole and takes the player from 25 to 22.
    EXPECT_EQ(combat::enemy_turn(game), (Lines{"THE KNIGHT RELEASES ITS ATTACK.",
                                               "THE KNIGHT HITS YOU FOR 3 DAMAGE.", "HP: 22"}));
}

TEST(EnemyTurn, HealsWithTheFirstItemItsWoundsCallForThenWhetstone) {
    world::Game game = enemy_game();
    arrange(game, {"WARDEN"});
    ScriptedRng rng;
    game.rng = &rng;
    // Unhurt: no healing; its first free action goes on the whetstone.
    EXPECT_EQ(combat::enemy_turn(game),
              (Lines{"THE WARDEN ENCHANTS ITS WEAPON WITH FIRE.", "HP: 30"}));
    // 30 of 60: the HERB (LARGE) (75) comes before the stronger POTION (LARGE) (40).
    foe(game).set_hp(30);
    EXPECT_EQ(combat::enemy_turn(game),
              (Lines{"THE WARDEN USES HERB (LARGE) AND RECOVERS +20 HP.", "HP: 30"}));
    // 30 + 20 = 50.
    EXPECT_EQ(foe(game).hp(), 50);
    // DEFENSIVE: a guard after the heal, then an attack carrying the enchantment.
    EXPECT_EQ(combat::enemy_turn(game), (Lines{"THE WARDEN GUARDS.", "HP: 30"}));
    game.player.def_ = 0;
    rng.add_draw(1, 1, 1);
    EXPECT_EQ(combat::enemy_turn(game),
              (Lines{"THE WARDEN ATTACKS YOU FOR 1 DAMAGE.", "FIRE DAMAGE.", "HP: 29"}));
    EXPECT_EQ(combat::enemy_turn(game), (Lines{"THE WARDEN GUARDS.", "HP: 29"}));
    rng.add_draw(1, 1, 1);
    // The whetstone's two hits are used up on this blow, so the enchantment fades.
    EXPECT_EQ(combat::enemy_turn(game),
              (Lines{"THE WARDEN ATTACKS YOU FOR 1 DAMAGE.", "FIRE DAMAGE.",
                     "THE FIRE ENCHANTMENT ON THE WARDEN'S WEAPON FADES.", "HP: 28"}));
    EXPECT_EQ(foe(game).enchanted_element(), std::nullopt);
}

TEST(EnemyTurn, ErraticChoices) {
    struct Case {
        int roll;
        Lines lines;
    };
    for (const Case& c : {Case{2, {"THE WISP FADES AND BECOMES HARDER TO STRIKE.", "HP: 30"}},
                          Case{3, {"THE WISP HESITATES, HALF IN THIS WORLD.", "HP: 30"}}}) {
        world::Game game = enemy_game();
        arrange(game, {"WISP"});
        // An ERRATIC turn draws from 1 to 3. A roll of 2 fades with a guard of 2, and a roll of 3
        // hesitates with no guard.
        ScriptedRng rng{{1, 3, c.roll}};
        game.rng = &rng;
        EXPECT_EQ(combat::enemy_turn(game), c.lines);
        EXPECT_EQ(foe(game).guard(), c.roll == 2 ? 2 : 0);
    }
}

TEST(EnemyTurn, ConfusedEnemyStrikesItselfToDeathOrActsNormally) {
    world::Game game = enemy_game();
    arrange(game, {"WISP"});
    foe(game).statuses()["CONFUSE"] = Json{{"duration", 2}};
    // No toss after the blow that kills it.
    ScriptedRng rng{{1, 100, 50}, {2, 3, 3}, {1, 100, 1}, {2, 3, 3}};
    game.rng = &rng;
    EXPECT_EQ(combat::enemy_turn(game),
              (Lines{"THE CONFUSED WISP ATTACKS ITSELF FOR 3 DAMAGE.",
                     "THE CONFUSED WISP ATTACKS ITSELF FOR 3 DAMAGE.", "THE WISP GUTTERS.",
                     "ONLY SMOKE REMAINS.", "HP: 30"}));

    world::Game steady = enemy_game();
    arrange(steady, {"WISP"});
    foe(steady).statuses()["CONFUSE"] = Json{{"duration", 2}};
    // A toss of 51 fails, so the WISP takes its ERRATIC turn, and the roll of 3 makes it hesitate.
    ScriptedRng calm{{1, 100, 51}, {1, 3, 3}};
    steady.rng = &calm;
    EXPECT_EQ(combat::enemy_turn(steady),
              (Lines{"THE WISP HESITATES, HALF IN THIS WORLD.", "HP: 30"}));
}

TEST(EnemyTurn, PredatorFeedsOnABleedingPlayer) {
    world::Game game = enemy_game();
    arrange(game, {"LEECH"});
    foe(game).set_hp(9);
    // The player is made to bleed before the LEECH acts.
    combat::apply_player_status(game, "BLEED", 1, 1);
    ScriptedRng rng{{1, 1, 1}};
    game.rng = &rng;
    EXPECT_EQ(combat::enemy_turn(game),
              (Lines{"THE LEECH ATTACKS YOU FOR 1 DAMAGE.", "THE LEECH PRESSES THE SCENT OF BLOOD.",
                     "THE LEECH DRINKS STRENGTH FROM YOUR BLOOD.", "HP: 29"}));
    // Feeding on the bleeding player takes the LEECH from 9 HP to its full 10.
    EXPECT_EQ(foe(game).hp(), 10);
}

TEST(EnemyTurn, DeathEndsTheTurnAtOnce) {
    world::Game game = enemy_game();
    game.player.hp = 3;
    arrange(game, {"ORC", "GHOUL"});
    ScriptedRng rng{{6, 10, 10}};  // the GHOUL never draws
    game.rng = &rng;
    // On base defence 5, the ORC's roll of 10 lands as 8, which takes the player's 3 HP down to 0.
    const Lines lines = combat::enemy_turn(game);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "THE ORC ATTACKS YOU FOR 8 DAMAGE.");
    EXPECT_EQ(lines[1], "YOU WERE KILLED.");
    EXPECT_EQ(game.player.hp, 0);
    // A player's death ends the turn at once, and the turn is not handed back to the player.
    EXPECT_FALSE(CombatState(room(game, "start")).is_players_turn());
}

TEST(EnemyDamage, DisarmTakesAWeaponNeverATorch) {
    world::Game game = enemy_game();
    game.player.eq_l = "TORCH";
    game.player.eq_r = "DAGGER";
    arrange(game, {"BRUTE"});
    // A TORCH has no damage: the DAGGER is the one candidate.
    world::Combatant brute = foe(game);
    // disarm_player is called directly here, with no draw.
    EXPECT_EQ(combat::disarm_player(game, brute),
              "THE BRUTE DISARMS YOU. THE DAGGER FALLS INTO THE ROOM.");
    EXPECT_EQ(game.player.eq_l, "TORCH");
    // With the DAGGER gone and only the TORCH left, there is nothing to disarm.
    EXPECT_EQ(combat::disarm_player(game, brute), std::nullopt);
}

}  // namespace
}  // namespace korven::testing
