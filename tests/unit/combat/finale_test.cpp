/*
 * Tests how boss deaths are rewarded and how a room's finale definition chains three bosses
 * through an offer, a reveal, an ascension and a victory. finale_game builds the content and slay
 * zeroes a living enemy's hit points. finalize_dead_boss_rewards then turns the dead into lines,
 * and resolve_finale_choice answers the offer once it is pending. Each test builds its own Game,
 * and the initiative for a newly met boss comes from a ScriptedRng set on the game before the call
 * that meets it. The room's finale phase moves from offer to phase_two to final to complete.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/combat/boss_rewards.h"
#include "engine/combat/enemy_turn.h"
#include "engine/combat/finale.h"
#include "tests/support/room_definition.h"
#include "unit/combat/fight_fixture.h"

namespace korven::testing {
namespace {

using world::RoomState;
using Lines = std::vector<std::string>;

const Lines kReward = {"BOSS VICTORY.", "MAX HP +10. HP FULLY RESTORED.", "ATK +1. DEF +1. SPD +1.",
                       "BAG CAPACITY +6."};

// Three bosses and a yard that holds the finale: TYRANT first, then HEIR after the offer, then
// ASCENDED.
world::Game finale_game(bool with_finale = true) {
    Json content = fight_content();
    // HEIR's family is written in lower case, yet its death in the finale test still yields the
    // boss reward, so the family check does not depend on case.
    content["enemies"].merge_patch(Json::parse(R"json({
      "TYRANT": {"hp": 10, "damage_min": 1, "damage_max": 1, "family": "BOSS"},
      "HEIR": {"hp": 10, "damage_min": 1, "damage_max": 1, "family": "boss"},
      "ASCENDED": {"hp": 10, "damage_min": 1, "damage_max": 1, "family": "BOSS"}
    })json"));
    content::validate_content(content);
    world::Game game(content::form_tables(std::move(content)));
    game.player.acc.reset();
    // Without a finale the bosses are plain, which the BossReward tests use to see the reward on
    // its own.
    if (with_finale)
        testing::own_definition(room(game, "start")).finale = Json::parse(R"json({
          "initial_boss": "TYRANT", "phase_two_boss": "HEIR", "final_boss": "ASCENDED",
          "interruption_text": ["A VOICE CUTS THROUGH THE DUST."],
          "offer_prompt": "TAKE THE BLADE? (Y/N)", "offer_item": "DAGGER",
          "accept_text": ["YOU TAKE IT."], "decline_text": ["YOU REFUSE."],
          "reveal_text": ["THE WALLS FALL.", "THE HEIR STEPS OUT."],
          "destroyed_desc": "RUBBLE.", "ascension_text": ["IT RISES AGAIN."],
          "victory_text": ["IT IS OVER."]})json");
    return game;
}

void slay(world::Game& game, size_t index = 0) {
    // Dead enemies leave the living list, so calling this twice with index 0 kills the first two
    // enemies in turn.
    world::living_enemies(game).at(index).set_hp(0);
}

// Builds a command by hand, so a test can pair any verb with any raw text, such as a go whose raw
// text is " n ".
parser::Command typed(std::string verb, std::string raw,
                      std::optional<std::string> target = std::nullopt) {
    parser::Command command;
    command.verb = std::move(verb);
    command.raw = std::move(raw);
    command.target = std::move(target);
    return command;
}

Lines tail(const Lines& lines, size_t from) {
    // from is held to the list size, so asking for the tail past the end gives an empty list
    // instead of an iterator beyond end.
    return Lines(lines.begin() + static_cast<std::ptrdiff_t>(std::min(from, lines.size())),
                 lines.end());
}

TEST(BossReward, GrantedOncePerEncounter) {
    world::Game game = finale_game(false);
    place(game, "start", {"GHOUL", "TYRANT"});
    game.player.hp = 4;
    const int bag = game.world.bag().capacity;
    slay(game, 0);
    // The GHOUL dies first and earns nothing, which shows the reward depends on the boss family.
    EXPECT_EQ(combat::finalize_dead_boss_rewards(game), Lines{});  // not a boss
    slay(game, 0);                                                 // the TYRANT, now first alive
    EXPECT_EQ(combat::finalize_dead_boss_rewards(game), kReward);
    // One reward raises max HP from 30 to 40, lifts hit points from 4 to that full 40, and puts
    // ATK, DEF and SPD each one above the player's starting values.
    EXPECT_EQ(game.player.max_hp, 40);
    EXPECT_EQ(game.player.hp, 40);
    EXPECT_EQ(game.player.atk, 7);
    EXPECT_EQ(game.player.def_, 6);
    EXPECT_EQ(game.player.spd, 5);
    EXPECT_EQ(game.world.bag().capacity, bag + 6);
    // The claim is recorded under one key for this encounter, so the third call finds it and
    // returns nothing.
    EXPECT_EQ(game.player.boss_rewards_claimed, Lines{"f:start:1:TYRANT"});
    EXPECT_EQ(combat::finalize_dead_boss_rewards(game), Lines{});
}

TEST(BossReward, BossKilledByItsUpkeepIsRewardedAtTheEndOfTheEnemiesTurn) {
    world::Game game = finale_game(false);
    place(game, "start", {"TYRANT"});
    RoomState(room(game, "start")).start_combat(world::Turn::Enemy);
    world::Combatant boss = world::living_enemies(game).front();
    boss.set_hp(1);
    // BURN deals 3 to a boss on 1 HP during the enemy's upkeep. The reward lines come after the
    // death line, and the HP line closes the turn.
    boss.statuses()["BURN"] = Json{{"duration", 2}, {"damage", 3}};
    ScriptedRng rng;
    game.rng = &rng;
    const Lines lines = combat::enemy_turn(game);
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(tail(lines, lines.size() - 6), (Lines{"THE TYRANT IS DEAD.", kReward[0], kReward[1],
                                                    kReward[2], kReward[3], "HP: 40"}));
}

TEST(Finale, OfferHoldsEveryCommandUntilYesOrNo) {
    world::Game game = finale_game();
    place(game, "start", {"TYRANT"});
    slay(game);
    Lines expected = kReward;
    expected.insert(expected.end(), {"A VOICE CUTS THROUGH THE DUST.", "TAKE THE BLADE? (Y/N)"});
    // With a finale, the reward is followed by the interruption text and the offer prompt, and the
    // room has no living enemies while the choice waits.
    EXPECT_EQ(combat::finalize_dead_boss_rewards(game), expected);
    RoomState state(room(game, "start"));
    EXPECT_TRUE(combat::finale_choice_pending(game));
    EXPECT_TRUE(state.finale_phase_transition());
    EXPECT_EQ(state.finale_phase(), "offer");
    EXPECT_TRUE(world::living_enemies(game).empty());

    // help, quit and a move are each answered with the prompt alone, take no time and keep the
    // offer open.
    for (const parser::Command& other :
         {typed("help", "HELP"), typed("quit", "QUIT"), typed("go", "NORTH", "NORTH")}) {
        const world::CommandResult held = combat::resolve_finale_choice(game, other);
        EXPECT_EQ(held.lines, Lines{"TAKE THE BLADE? (Y/N)"});
        EXPECT_FALSE(held.consumed_time);
        EXPECT_TRUE(combat::finale_choice_pending(game));
    }

    // N alone reads as a move north; here it declines. The heir is met afresh.
    game.player.eq_r = "TORCH";
    // These two d20 draws are the HEIR's initiative: the player's 20 against the HEIR's 1, which
    // ends the lines with YOU ACT FIRST.
    ScriptedRng rng{{1, 20, 20}, {1, 20, 1}};
    game.rng = &rng;
    // Surrounding spaces and lower case still count as No. Declining leaves the right hand's TORCH
    // in place.
    const world::CommandResult declined = combat::resolve_finale_choice(game, typed("go", " n "));
    EXPECT_TRUE(declined.consumed_time);
    ASSERT_GE(declined.lines.size(), 4u);
    EXPECT_EQ(first_lines(declined.lines, 3),
              (Lines{"YOU REFUSE.", "THE WALLS FALL.", "THE HEIR STEPS OUT."}));
    EXPECT_EQ(declined.lines.back(), "YOU ACT FIRST.");
    EXPECT_EQ(game.player.eq_r, "TORCH");
    EXPECT_FALSE(combat::finale_choice_pending(game));
    EXPECT_EQ(state.finale_phase(), "phase_two");
    // The reveal replaces the room's description with destroyed_desc and puts the HEIR in as the
    // only enemy.
    EXPECT_EQ(room(game, "start").desc(), "RUBBLE.");
    EXPECT_EQ(labels(game, "start"), Lines{"HEIR"});

    // The heir falls: its reward, the ascension, full hit points, the final boss's initiative.
    state.set_finale_phase_transition(false);
    game.player.hp = 5;
    slay(game);
    // Fresh initiative draws, for the ASCENDED is met as a new boss when the HEIR falls.
    rng.add_draw(1, 20, 20);
    rng.add_draw(1, 20, 1);
    const Lines ascended = combat::finalize_dead_boss_rewards(game);
    ASSERT_GE(ascended.size(), 7u);
    EXPECT_EQ(first_lines(ascended, 6),
              (Lines{kReward[0], "MAX HP +10. HP FULLY RESTORED.", kReward[2], kReward[3],
                     "IT RISES AGAIN.", "YOUR HP IS FULLY RESTORED."}));
    EXPECT_EQ(ascended.back(), "YOU ACT FIRST.");
    // Two rewards take max HP from 30 to 50, and the ascension restores hit points from 5 to that
    // full 50.
    EXPECT_EQ(game.player.hp, 50);
    EXPECT_EQ(state.finale_phase(), "final");
    EXPECT_TRUE(state.finale_phase_transition());

    slay(game);
    Lines victory = kReward;
    victory.emplace_back("IT IS OVER.");
    // The last boss yields only its reward and the victory text, with no further boss and no
    // offer.
    EXPECT_EQ(combat::finalize_dead_boss_rewards(game), victory);
    EXPECT_TRUE(state.flag("game_complete"));
    EXPECT_EQ(state.finale_phase(), "complete");
    EXPECT_TRUE(world::living_enemies(game).empty());
}

TEST(Finale, YesPutsTheHeldItemsAwayAndGripsTheOfferWithBothHands) {
    world::Game game = finale_game();
    place(game, "start", {"TYRANT"});
    slay(game);
    // Kills the TYRANT and brings up the offer, whose lines this test does not check.
    combat::finalize_dead_boss_rewards(game);
    // A lit TORCH in the left hand and a DAGGER in the right, so accepting has both hands to
    // clear.
    game.player.eq_l = "TORCH";
    game.player.torch_lit = true;
    game.player.eq_r = "DAGGER";
    ScriptedRng rng{{1, 20, 20}, {1, 20, 1}};
    game.rng = &rng;
    const Lines lines =
        combat::resolve_finale_choice(game, typed("finale_choice", "YES", "YES")).lines;
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(first_lines(lines, 2), (Lines{"YOU TAKE IT.", "THE TORCH GOES OUT."}));
    EXPECT_NE(std::find(lines.begin(), lines.end(), "YOU GRIP THE DAGGER WITH BOTH HANDS."),
              lines.end());
    // After accepting, both hands hold the offered DAGGER and the torch is no longer lit.
    EXPECT_EQ(game.player.eq_l, "DAGGER");
    EXPECT_EQ(game.player.eq_r, "DAGGER");
    EXPECT_FALSE(game.player.torch_lit);
}

TEST(Finale, WithoutLaterBossesTheFirstBossWinsAtOnce) {
    world::Game game = finale_game();
    // A finale that names one boss and a victory_flag, with no phase_two_boss or final_boss.
    testing::own_definition(room(game, "start")).finale =
        Json{{"boss", "TYRANT"}, {"victory_flag", "won"}};
    place(game, "start", {"TYRANT"});
    slay(game);
    // The first boss's death gives only the reward, sets the flag at once and opens no offer.
    EXPECT_EQ(combat::finalize_dead_boss_rewards(game), kReward);
    EXPECT_TRUE(RoomState(room(game, "start")).flag("won"));
    EXPECT_FALSE(combat::finale_choice_pending(game));
}

}  // namespace
}  // namespace korven::testing
