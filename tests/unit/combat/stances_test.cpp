/*
 * Tests the BLOCK, DODGE and PARRY stances. defend_player sets a stance in the room's combat state
 * and spends the turn, and current_stance reads it back. stance_avoids_attack rolls a dodge or
 * parry against an incoming blow, block_with_stance takes damage off a hit, and spend_stance
 * removes the stance. arrange puts the player in a fight at CLOSE range against one enemy before
 * most checks.
 */
#include <gtest/gtest.h>

#include "engine/combat/stances.h"
#include "unit/combat/fight_fixture.h"

namespace korven::testing {
namespace {

using combat::AttackKind;
using world::CombatState;
using world::RoomState;

// A fight on the player's turn against one enemy at CLOSE, with the player holding `weapon`.
world::Combatant arrange(world::Game& game, const std::string& enemy,
                         std::optional<std::string> weapon = std::nullopt) {
    place(game, "start", {enemy});
    RoomState(room(game, "start")).start_combat(world::Turn::Player);
    game.player.eq_r = std::move(weapon);
    world::Combatant foe = world::living_enemies(game).front();
    foe.set_range("CLOSE");
    return foe;
}

TEST(Stance, TakingOneSpendsTheTurnAndTheEnemiesMeetIt) {
    struct Case {
        const char* verb;
        const char* line;
    };
    for (const Case& c :
         {Case{"BLOCK", "YOU BRACE TO BLOCK."}, Case{"DODGE", "YOU PREPARE TO DODGE."},
          Case{"PARRY", "YOU READY YOUR WEAPON TO PARRY."}}) {
        world::Game game = fight_game();
        arrange(game, "SWIFT", "TORCH");  // any held item allows a parry stance
        ScriptedRng rng;  // SWIFT steps back toward FAR: the stance waits for a later blow
        game.rng = &rng;
        const world::CommandResult result = combat::defend_player(game, c.verb);
        EXPECT_TRUE(result.consumed_time);
        ASSERT_GE(result.lines.size(), 2u);
        EXPECT_EQ(result.lines[0], c.line);
        EXPECT_EQ(result.lines[1], "THE SWIFT MOVES TO MID RANGE.");
        // The SWIFT only moves and does not strike, so the stance is still held after the enemies'
        // turn.
        EXPECT_EQ(combat::current_stance(game), c.verb);
    }
}

TEST(Stance, NoEnemyAndParryWithEmptyHandsAreRefusedWithoutTimeOrDraws) {
    world::Game game = fight_game();
    ScriptedRng rng;
    game.rng = &rng;
    // With no enemy in the room, a stance is refused at once.
    const world::CommandResult nothing = combat::defend_player(game, "DODGE");
    EXPECT_EQ(nothing.lines, std::vector<std::string>{"THERE IS NOTHING TO DODGE AGAINST."});
    EXPECT_FALSE(nothing.consumed_time);

    // Before any fight: no initiative is rolled behind the refusal.
    place(game, "start", {"SKELETON"});
    // Nothing is held, so PARRY is refused.
    const world::CommandResult before = combat::defend_player(game, "PARRY");
    EXPECT_EQ(before.lines, std::vector<std::string>{"YOU NEED A WEAPON TO PARRY."});
    EXPECT_FALSE(before.consumed_time);
    EXPECT_FALSE(RoomState(room(game, "start")).has_combat());

    // In a fight: an earlier stance is lost.
    arrange(game, "SKELETON");
    // This BLOCK is the earlier stance that the refused PARRY clears.
    CombatState(room(game, "start")).set_player_defense("BLOCK");
    const world::CommandResult during = combat::defend_player(game, "PARRY");
    EXPECT_EQ(during.lines, std::vector<std::string>{"YOU NEED A WEAPON TO PARRY."});
    EXPECT_FALSE(during.consumed_time);
    EXPECT_EQ(combat::current_stance(game), std::nullopt);
}

TEST(Stance, StunHoldsTheStanceAndTheEnemiesAct) {
    world::Game game = fight_game();
    arrange(game, "SWIFT", "DAGGER");
    // A STUN of duration 2 stops the stance yet ends within this one command, and the SWIFT still
    // takes its turn.
    game.player.statuses["STUN"] = Json{{"damage", 0}, {"duration", 2}};
    ScriptedRng rng;
    game.rng = &rng;
    const world::CommandResult result = combat::defend_player(game, "BLOCK");
    ASSERT_GE(result.lines.size(), 3u);
    EXPECT_EQ(result.lines[0], "STUN HOLDS YOU FAST.");
    EXPECT_EQ(result.lines[1], "STUN ENDS.");
    EXPECT_EQ(result.lines[2], "THE SWIFT MOVES TO MID RANGE.");
    // The stance was never taken.
    EXPECT_EQ(combat::current_stance(game), std::nullopt);
    EXPECT_FALSE(game.player.statuses.contains("STUN"));
}

TEST(Stance, DodgeAndParryOddsByKindWithTheHeldWeaponsBonuses) {
    struct Case {
        const char* stance;
        AttackKind kind;
        int odds;  // 0: no draw at all
        bool avoided;
        std::vector<std::string> lines;
    };
    // With the DAGGER's bonuses, the odds imply a base dodge of 45 against an attack and 60
    // against a heavy one, and a base parry of 55 against an attack. A heavy blow cannot be
    // parried, and BLOCK never avoids.
    const std::vector<Case> cases = {
        // DAGGER: dodge_bonus 10, parry_bonus 5.
        {"DODGE", AttackKind::Attack, 55, true, {"YOU DODGE THE ORC'S ATTACK."}},
        {"DODGE", AttackKind::Heavy, 70, true, {"YOU DODGE THE ORC'S ATTACK."}},
        {"PARRY",
         AttackKind::Attack,
         60,
         true,
         {"YOU PARRY THE ORC'S ATTACK.", "THE ORC IS STAGGERED."}},
        {"PARRY", AttackKind::Heavy, 0, false, {}},
        {"BLOCK", AttackKind::Attack, 0, false, {}},
    };
    for (const Case& c : cases) {
        for (const bool edge_of_success : {true, false}) {
            // Cases without a draw run only once, since there are no odds to sit on the edge of.
            if (c.odds == 0 && !edge_of_success) continue;
            world::Game game = fight_game();
            world::Combatant orc = arrange(game, "ORC", "DAGGER");
            // The ORC holds a prepared heavy attack, which a successful parry clears.
            orc.set_prepared(Json{{"kind", "heavy"}});
            CombatState(room(game, "start")).set_player_defense(c.stance);
            ScriptedRng rng;
            // A scripted chance equal to the odds avoids the blow and one above does not; for
            // DODGE against an attack, 55 avoids and 56 does not.
            if (c.odds > 0) rng.add_chance(edge_of_success ? c.odds : c.odds + 1);
            game.rng = &rng;

            const auto avoided = combat::stance_avoids_attack(game, orc, c.kind);
            const bool expect = c.avoided && edge_of_success;
            EXPECT_EQ(avoided.has_value(), expect) << c.stance << " " << c.odds;
            // A failed attempt, or one with no draw, keeps the stance for a later blow.
            if (!expect) {
                EXPECT_EQ(combat::current_stance(game), c.stance);
                continue;
            }
            EXPECT_EQ(*avoided, c.lines);
            // Success spends the stance, and a parry also marks the ORC with PARRIED 1, the
            // staggered state its line reports.
            EXPECT_EQ(combat::current_stance(game), std::nullopt);
            if (std::string(c.stance) == "PARRY") {
                EXPECT_EQ(orc.prepared(), nullptr);
                EXPECT_EQ(orc.disabled().value("PARRIED", 0), 1);
            }
        }
    }
}

TEST(Stance, BlockTakesDefenceHalvedPlusOnePlusBonusNeverMoreThanTheDamage) {
    struct Case {
        std::optional<std::string> weapon;
        AttackKind kind;
        int received;
        int left;
        std::vector<std::string> lines;
    };
    // Defence 6 (5 and the IRON RING): 6 / 2 + 1 = 4, with the DAGGER's block_bonus 2: 6.
    const std::vector<Case> cases = {
        {std::nullopt, AttackKind::Attack, 7, 3, {"YOU BLOCK 4 DAMAGE."}},
        {std::nullopt, AttackKind::Attack, 3, 0, {"YOU BLOCK 3 DAMAGE."}},
        {"DAGGER", AttackKind::Attack, 7, 1, {"YOU BLOCK 6 DAMAGE."}},
        {std::nullopt,
         AttackKind::Heavy,
         5,
         1,
         {"YOU BLOCK 4 DAMAGE.", "THE HEAVY IMPACT BREAKS YOUR GUARD."}},
    };
    // In the second case the block of 4 is held to the 3 received, leaving 0. A heavy blow still
    // loses 4 of its 5 but adds the broken-guard line.
    for (const Case& c : cases) {
        world::Game game = fight_game();
        arrange(game, "ORC", c.weapon);
        game.player.acc = "IRON RING";
        CombatState(room(game, "start")).set_player_defense("BLOCK");
        std::vector<std::string> lines;
        EXPECT_EQ(combat::block_with_stance(game, c.kind, c.received, lines), c.left);
        EXPECT_EQ(lines, c.lines);
    }

    world::Game game = fight_game();
    arrange(game, "ORC");
    // A DODGE stance blocks nothing and adds no lines.
    CombatState(room(game, "start")).set_player_defense("DODGE");
    std::vector<std::string> lines;
    EXPECT_EQ(combat::block_with_stance(game, AttackKind::Attack, 7, lines), 7);
    EXPECT_TRUE(lines.empty());
    // spend_stance removes the player_defense key from the room's combat state altogether.
    combat::spend_stance(game);
    EXPECT_EQ(combat::current_stance(game), std::nullopt);
    EXPECT_FALSE(room(game, "start").state["combat"].contains("player_defense"));
}

TEST(Stance, NegativeDefenceRoundsTheBlockDownAndNeverBelowNothing) {
    world::Game game = fight_game();
    arrange(game, "ORC");
    game.player.def_ = -3;  // -3 / 2 rounds down to -2; -2 + 1 = -1, held to 0
    CombatState(room(game, "start")).set_player_defense("BLOCK");
    std::vector<std::string> lines;
    EXPECT_EQ(combat::block_with_stance(game, AttackKind::Attack, 5, lines), 5);
    EXPECT_EQ(lines, std::vector<std::string>{"YOU BLOCK 0 DAMAGE."});
}

}  // namespace
}  // namespace korven::testing
