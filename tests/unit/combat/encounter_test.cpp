/*
 * Tests for how a fight begins and how turns pass between the player and the enemies.
 * start_combat_if_needed draws the player's initiative first and then each enemy's in list order,
 * with speed added to each roll. A tie goes to the player, and an enemy that wins acts at once. It
 * returns the encounter lines, then the presence line, then the result. combat_order sorts enemies
 * by speed, which BIND lowers. finish_player_turn starts the enemies' turn only in a live fight on
 * the player's turn. current_combat_state removes a fight that has no living enemy.
 */
#include <gtest/gtest.h>

#include "engine/combat/turn_flow.h"
#include "engine/world/player_stats.h"
#include "unit/combat/fight_fixture.h"

namespace korven::testing {
namespace {

using world::CombatState;
using world::RoomState;

TEST(Initiative, PlayerDieFirstThenEnemiesInListOrderAndATieGoesToThePlayer) {
    world::Game game = fight_game();
    place(game, "start", {"SKELETON", "GHOUL", "SKELETON"});
    // This speed of 4 is added to the player's initiative roll in the trace below.
    ASSERT_EQ(world::player_speed(game), 4);
    // Player 10 + 4 = 14; SKELETON 14 + 0, GHOUL 13 + 1, SKELETON 1: the best ties the player.
    ScriptedRng rng{{1, 20, 10}, {1, 20, 14}, {1, 20, 13}, {1, 20, 1}};
    game.rng = &rng;

    // The presence line numbers the two SKELETONs, and it joins the three names with commas and a
    // final AND.
    EXPECT_EQ(combat::start_combat_if_needed(game),
              (std::vector<std::string>{"A GHOUL LURCHES OUT.", "IT SNIFFS THE AIR.",
                                        "SKELETON 1, GHOUL, AND SKELETON 2 READY THEMSELVES.",
                                        "YOU ACT FIRST."}));
    EXPECT_TRUE(CombatState(room(game, "start")).is_players_turn());
}

TEST(Initiative, AFightAlreadyStoredStartsNothingAndDrawsNothing) {
    world::Game game = fight_game();
    place(game, "start", {"SKELETON"});
    RoomState(room(game, "start")).start_combat(world::Turn::Player);
    // An empty script, so the test would catch any initiative draw.
    ScriptedRng rng;
    game.rng = &rng;
    EXPECT_TRUE(combat::start_combat_if_needed(game).empty());
}

TEST(Initiative, ACombatValueThatIsNoMapCountsAsNoFightAndIsReplaced) {
    world::Game game = fight_game();
    place(game, "start", {"MUMMY"});
    // A combat value that is a string and not a map is treated as no fight, so a new fight is
    // stored in its place.
    room(game, "start").state["combat"] = "RUNNING";
    // The player's 20 + 4 beats the MUMMY's roll of 1.
    ScriptedRng rng{{1, 20, 20}, {1, 20, 1}};
    game.rng = &rng;
    EXPECT_EQ(combat::start_combat_if_needed(game),
              (std::vector<std::string>{"THE MUMMY READIES ITSELF.", "YOU ACT FIRST."}));
    EXPECT_TRUE(CombatState(room(game, "start")).is_players_turn());
}

TEST(Initiative, NoLivingEnemyStartsNothing) {
    world::Game game = fight_game();
    ScriptedRng rng;
    game.rng = &rng;
    EXPECT_TRUE(combat::start_combat_if_needed(game).empty());
    EXPECT_FALSE(RoomState(room(game, "start")).has_combat());
}

TEST(Initiative, ADieOfNoSidesIsADieOfOneSide) {
    // With a die of 0 sides, every roll is scripted on the range 1 to 1, so it is treated as a
    // one-sided die.
    world::Game game = fight_game(R"({"combat": {"initiative_die_sides": 0}})");
    place(game, "start", {"MUMMY"});
    ScriptedRng rng{{1, 1, 1}, {1, 1, 1}};
    game.rng = &rng;
    EXPECT_EQ(combat::start_combat_if_needed(game),
              (std::vector<std::string>{"THE MUMMY READIES ITSELF.", "YOU ACT FIRST."}));
}

// A pair of one kind is named once, in its plural: the word's ending decides the form.
TEST(Initiative, APairOfOneKindIsNamedInItsPlural) {
    // SHAMAN and OSSUARY BOWMAN both end in MAN yet take different plurals. The Y-ending names
    // likewise split into IES and S.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"GHOUL", "THE GHOULS READY THEMSELVES."},
        {"WITCH", "THE WITCHES READY THEMSELVES."},
        {"MUMMY", "THE MUMMIES READY THEMSELVES."},
        {"DONKEY", "THE DONKEYS READY THEMSELVES."},
        {"OSSUARY BOWMAN", "THE OSSUARY BOWMEN READY THEMSELVES."},
        {"SHAMAN", "THE SHAMANS READY THEMSELVES."},
    };
    for (const auto& [name, line] : cases) {
        Json content = fight_content();
        // Each name gets the smallest valid enemy entry, and the content is validated before the
        // tables are formed from it.
        content["enemies"][name] = {{"hp", 3}, {"damage_min", 1}, {"damage_max", 1}};
        content::validate_content(content);
        world::Game game(content::form_tables(std::move(content)));
        place(game, "start", {name, name});
        // The player rolls 20 and each of the pair rolls 1, so the player acts first.
        ScriptedRng rng{{1, 20, 20}, {1, 20, 1}, {1, 20, 1}};
        game.rng = &rng;
        const std::vector<std::string> lines = combat::start_combat_if_needed(game);
        ASSERT_FALSE(lines.empty()) << name;
        EXPECT_EQ(lines.front(), line) << name;
    }
}

TEST(Initiative, EncounterPhasesComeFirstThenThePresenceLine) {
    world::Game game = fight_game();
    place(game, "start", {"DIVER"});
    ScriptedRng rng{{1, 20, 20}, {1, 20, 1}};
    game.rng = &rng;
    // The DIVER's encounter phases come before its presence line, which uses the pronoun HIMSELF.
    EXPECT_EQ(combat::start_combat_if_needed(game),
              (std::vector<std::string>{"THE WATER STIRS.", "I HAVE WAITED.", "COME.",
                                        "THE HOLY DIVER READIES HIMSELF.", "YOU ACT FIRST."}));
}

TEST(Initiative, EnemiesWinOnAStrictlyHigherRollAndActAtOnce) {
    world::Game game = fight_game();
    place(game, "start", {"SWIFT"});  // prefers FAR from CLOSE: its turn is a step back
    world::living_enemies(game).front().set_range("CLOSE");
    // Player 1 + 4 = 5; SWIFT 1 + 5 = 6.
    ScriptedRng rng{{1, 20, 1}, {1, 20, 1}};
    game.rng = &rng;
    const std::vector<std::string> lines = combat::start_combat_if_needed(game);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "THE SWIFT IS APPROACHING.");
    EXPECT_EQ(lines[1], "THE SWIFT MOVES TO MID RANGE.");
    // The SWIFT's step back is its whole turn, and then the player acts.
    EXPECT_TRUE(CombatState(room(game, "start")).is_players_turn());
}

TEST(ActingOrder, FastestFirstEqualSpeedsByLabelDescendingAndBindSlows) {
    world::Game game = fight_game();
    place(game, "start", {"SKELETON", "GHOUL", "SKELETON", "ORC"});
    std::vector<world::Combatant> order = combat::combat_order(game, world::living_enemies(game));
    std::vector<std::string> seen;
    for (const world::Combatant& enemy : order)
        seen.push_back(enemy.label());
    // The ORC's initiative 2 beats the GHOUL's 1 and the SKELETONs' 0. The two SKELETONs tie, and
    // their labels in descending order put SKELETON 2 first.
    EXPECT_EQ(seen, (std::vector<std::string>{"ORC", "GHOUL", "SKELETON 2", "SKELETON 1"}));

    // A BIND of the default penalty drops the ORC (2) behind everyone; one of 1 ties it with
    // the GHOUL and one of 2 with the skeletons, and the label decides (ORC before GHOUL,
    // SKELETON before ORC).
    struct Case {
        Json bind;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {Json::object(), {"GHOUL", "SKELETON 2", "SKELETON 1", "ORC"}},
        {Json{{"duration", 3}, {"speed_penalty", 1}}, {"ORC", "GHOUL", "SKELETON 2", "SKELETON 1"}},
        {Json{{"duration", 3}, {"speed_penalty", 2}}, {"GHOUL", "SKELETON 2", "SKELETON 1", "ORC"}},
    };
    for (const Case& c : cases) {
        // The ORC is last in the enemy list. Its BIND is replaced in each case, so no earlier case
        // affects the next one.
        world::Combatant orc = world::living_enemies(game).back();
        orc.statuses()["BIND"] = c.bind;
        seen.clear();
        for (const world::Combatant& enemy :
             combat::combat_order(game, world::living_enemies(game)))
            seen.push_back(enemy.label());
        EXPECT_EQ(seen, c.expected) << c.bind.dump();
    }
}

TEST(FinishPlayerTurn, NoEnemiesTurnAfterAPhaseChangeADeathOrOutsideThePlayersTurn) {
    struct Case {
        const char* name;
        // A plain function pointer is enough here, because none of the lambdas captures anything.
        void (*arrange)(world::Game&);
    };
    const Case cases[] = {
        {"phase change",
         [](world::Game& g) { RoomState(room(g, "start")).set_finale_phase_transition(true); }},
        {"player dead", [](world::Game& g) { g.player.hp = 0; }},
        {"enemies' turn",
         [](world::Game& g) { CombatState(room(g, "start")).set_turn(world::Turn::Enemy); }},
        {"no fight", [](world::Game& g) { RoomState(room(g, "start")).end_combat(); }},
    };
    for (const Case& c : cases) {
        world::Game game = fight_game();
        place(game, "start", {"SKELETON"});
        RoomState(room(game, "start")).start_combat(world::Turn::Player);
        c.arrange(game);
        ScriptedRng rng;  // an enemies' turn would draw for the skeleton's blow
        game.rng = &rng;
        // In every case only the player's own lines come back.
        EXPECT_EQ(combat::finish_player_turn(game, {"MINE."}), std::vector<std::string>{"MINE."})
            << c.name;
        // The phase-change flag is false afterwards in all four cases, including the case that set
        // it.
        EXPECT_FALSE(RoomState(room(game, "start")).finale_phase_transition()) << c.name;
    }
}

TEST(FinishPlayerTurn, HandsTheTurnToTheEnemiesWhoHandItBack) {
    world::Game game = fight_game();
    place(game, "start", {"SWIFT"});
    world::living_enemies(game).front().set_range("CLOSE");
    RoomState(room(game, "start")).start_combat(world::Turn::Player);
    ScriptedRng rng;
    game.rng = &rng;
    // The SWIFT at CLOSE steps back without a draw, and the turn comes back to the player.
    const std::vector<std::string> lines = combat::finish_player_turn(game, {"MINE."});
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "MINE.");
    EXPECT_EQ(lines[1], "THE SWIFT MOVES TO MID RANGE.");
    EXPECT_TRUE(CombatState(room(game, "start")).is_players_turn());
}

TEST(CurrentCombatState, AllFightersDeadRemovesTheStaleFight) {
    world::Game game = fight_game();
    place(game, "start", {"SKELETON"});
    RoomState(room(game, "start")).start_combat(world::Turn::Player);
    ASSERT_NE(combat::current_combat_state(game), nullptr);
    world::living_enemies(game).front().set_hp(0);
    // Once the one SKELETON is dead, the lookup returns null and also deletes the stored fight, as
    // the next check shows.
    EXPECT_EQ(combat::current_combat_state(game), nullptr);
    EXPECT_FALSE(RoomState(room(game, "start")).has_combat());
}

}  // namespace
}  // namespace korven::testing
