/*
 * Checks unlock_target and progression_key_is_exhausted on the carry fixture's game. UnlockAnswers
 * runs a table of refusals and successes: each case gets a fresh game, moves to the case's room
 * and fills the bag, which stays closed when the case's stacks are empty. The other tests chain
 * calls on one game to follow a key across several locks. A key is kept while a locked door or a
 * multi-key gate still wants it and leaves the bag once nothing does, and a barrier unlocked from
 * one room reads as unlocked from the room on its other side.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/objects/locks.h"
#include "unit/objects/carry_fixture.h"

namespace korven::testing {
namespace {

using objects::progression_key_is_exhausted;
using objects::unlock_target;
using world::CommandResult;
using world::Game;
using Lines = std::vector<std::string>;

// what labels the case in failure messages, and time is the expected consumed_time.
struct Case {
    std::string what;
    std::string room;
    Stacks bag;
    const char* target;
    const char* key;
    Lines lines;
    bool time;
};

TEST(Locks, UnlockAnswers) {
    // Most cases carry all four keys, so their answer depends only on the target and key phrases.
    const Stacks keys = {{"IRON KEY", 1}, {"RED KEY", 1}, {"CHEST KEY", 1}, {"BRASS KEY", 1}};
    const std::vector<Case> cases = {
        {"no target", "start", keys, "", "IRON KEY", {"UNLOCK WHAT?"}, false},
        {"no key", "start", keys, "CELL GATE", "", {"UNLOCK IT WITH WHAT?"}, false},
        {"two gates", "start", keys, "GATE", "IRON KEY", {"WHICH DOOR OR GATE?"}, false},
        {"overgrowth",
         "start",
         keys,
         "THORNS",
         "IRON KEY",
         {"THE THORNS DOES NOT USE A KEY."},
         false},
        {"a door that is not locked",
         "start",
         keys,
         "OAK DOOR",
         "IRON KEY",
         {"THE OAK DOOR DOES NOT NEED THAT KEY."},
         false},
        {"a closed bag", "start", {}, "CELL GATE", "IRON KEY", {"OPEN YOUR BAG FIRST."}, false},
        {"a key not carried",
         "start",
         {{"RED KEY", 1}},
         "CELL GATE",
         "IRON KEY",
         {"YOU DO NOT HAVE IRON KEY."},
         false},
        {"several keys fit the phrase",
         "start",
         keys,
         "CELL GATE",
         "KEY",
         {"BE MORE SPECIFIC."},
         false},
        {"the wrong key",
         "start",
         keys,
         "CELL GATE",
         "RED KEY",
         {"RED KEY DOES NOT FIT THE CELL GATE."},
         false},
        {"a key no gate asks for",
         "start",
         keys,
         "TRIPLE GATE",
         "IRON KEY",
         {"IRON KEY DOES NOT FIT THE TRIPLE GATE."},
         false},
        {"nothing of that name",
         "start",
         keys,
         "WARDROBE",
         "IRON KEY",
         {"THERE IS NOTHING HERE BY THAT NAME TO UNLOCK."},
         false},
        {"two crates",
         "start",
         keys,
         "CRATE",
         "IRON KEY",
         {"WHICH CRATE?", "1. CRATE 1", "2. CRATE 2"},
         false},
        {"a barrel",
         "start",
         keys,
         "BARREL",
         "IRON KEY",
         {"THE BARREL DOES NOT USE A KEY."},
         false},
        {"a chest that is not locked",
         "start",
         keys,
         "OAK CHEST",
         "CHEST KEY",
         {"OAK CHEST IS NOT LOCKED."},
         false},
        {"the wrong chest key",
         "start",
         keys,
         "BONE CHEST",
         "IRON KEY",
         {"IRON KEY DOES NOT FIT BONE CHEST."},
         false},
        {"a chest",
         "start",
         keys,
         "BONE CHEST",
         "CHEST",
         {"YOU UNLOCK THE BONE CHEST.", "THE CHEST KEY IS USED UP."},
         true},
        {"a key used up",
         "hall",
         keys,
         "HATCH",
         "BRASS",
         {"YOU UNLOCK THE HATCH WITH THE BRASS KEY.", "THE BRASS KEY IS USED UP."},
         true},
        {"a key another lock still wants",
         "start",
         keys,
         "CELL GATE",
         "IRON KEY",
         {"YOU UNLOCK THE CELL GATE WITH THE IRON KEY."},
         true},
    };
    // A fresh game for each case keeps one case's unlock from changing the next.
    for (const Case& c : cases) {
        Game game = carry_game();
        go_to(game, c.room);
        // Only the case with no stacks gets a closed bag, and it answers OPEN YOUR BAG FIRST.
        fill_bag(game, c.bag, /*open=*/!c.bag.empty());
        const CommandResult result = unlock_target(game, c.target, c.key);
        EXPECT_EQ(plain(result), c.lines) << c.what;
        EXPECT_EQ(result.consumed_time, c.time) << c.what;
    }
}

TEST(Locks, AKeyIsKeptUntilItsLastLockAndThenNoLongerNeeded) {
    Game game = carry_game();
    fill_bag(game, {{"IRON KEY", 1}});
    ASSERT_TRUE(unlock_target(game, "CELL GATE", "IRON KEY").consumed_time);
    // The iron key stays because the store door is still locked.
    EXPECT_EQ(barrier(game, "CELL_GATE").state(), "CLOSED");  // unlocked, not opened
    EXPECT_EQ(stacks_of(game.world.bag().contents), (Stacks{{"IRON KEY", 1}}));

    go_to(game, "cell");
    // After its last lock the key is removed with the NO LONGER NEEDED line instead of USED UP.
    EXPECT_EQ(plain(unlock_target(game, "STORE DOOR", "IRON KEY")),
              (Lines{"YOU UNLOCK THE STORE DOOR WITH THE IRON KEY.",
                     "THE IRON KEY IS NO LONGER NEEDED."}));
    // The bag is now empty, yet the next unlock answers about the gate instead of the missing key,
    // so the lock's state is checked before the key is looked up.
    EXPECT_TRUE(game.world.bag().contents.empty());
    // Seen from the cell, the gate unlocked from the yard is unlocked too.
    EXPECT_EQ(plain(unlock_target(game, "CELL GATE", "IRON KEY")),
              (Lines{"THE CELL GATE DOES NOT NEED THAT KEY."}));
}

TEST(Locks, AGateOfSeveralKeysTakesThemOneAtATimeFromEitherSide) {
    Game game = carry_game();
    fill_bag(game, {{"RED KEY", 1}, {"BLUE KEY", 1}, {"SILVER KEY", 2}});
    // Each call sets in one key: of the 3 needed, 2 and then 1 remain. The red key had a count of
    // 1, so the repeat finds none.
    EXPECT_EQ(plain(unlock_target(game, "TRIPLE GATE", "RED KEY")),
              (Lines{"YOU SET THE RED KEY INTO THE TRIPLE GATE.", "2 KEYS REMAIN."}));
    EXPECT_EQ(plain(unlock_target(game, "TRIPLE GATE", "RED KEY")),
              (Lines{"YOU DO NOT HAVE RED KEY."}));

    go_to(game, "vault");
    // From the vault, GATE alone picks the triple gate, while in start the same phrase matched two
    // gates.
    EXPECT_EQ(plain(unlock_target(game, "GATE", "BLUE KEY")),
              (Lines{"YOU SET THE BLUE KEY INTO THE TRIPLE GATE.", "1 KEY REMAINS."}));
    // With two of its three keys set in, the gate is still LOCKED.
    EXPECT_EQ(barrier(game, "TRIPLE_GATE").state(), "LOCKED");
    const CommandResult last = unlock_target(game, "GATE", "SILVER KEY");
    EXPECT_EQ(plain(last), (Lines{"YOU SET THE SILVER KEY INTO THE TRIPLE GATE.",
                                  "ALL 3 KEYS TURN. THE TRIPLE GATE UNLOCKS."}));
    EXPECT_TRUE(last.consumed_time);
    EXPECT_EQ(barrier(game, "TRIPLE_GATE").state(), "CLOSED");
    // Inserted keys are recorded in the order they went in, from both sides of the gate.
    EXPECT_EQ(barrier(game, "TRIPLE_GATE").inserted_keys(),
              (std::vector<std::string>{"RED KEY", "BLUE KEY", "SILVER KEY"}));
    // Of the two silver keys, one is set in and one stays in the bag.
    EXPECT_EQ(stacks_of(game.world.bag().contents), (Stacks{{"SILVER KEY", 1}}));
}

TEST(Locks, AKeySetIntoAGateOnceIsNotTakenTwice) {
    Game game = carry_game();
    fill_bag(game, {{"RED KEY", 2}});
    ASSERT_TRUE(unlock_target(game, "TRIPLE GATE", "RED KEY").consumed_time);
    const CommandResult again = unlock_target(game, "TRIPLE GATE", "RED KEY");
    // The gate turns away a second RED KEY even though one is still in the bag, and no time
    // passes.
    EXPECT_EQ(plain(again), (Lines{"RED KEY DOES NOT FIT THE TRIPLE GATE."}));
    EXPECT_FALSE(again.consumed_time);
    EXPECT_EQ(stacks_of(game.world.bag().contents), (Stacks{{"RED KEY", 1}}));
}

// The silver key opens the crypt door and is one of the triple gate's three keys: the gate
// still needs it, so unlocking the crypt must not throw it away.
TEST(Locks, AKeyAGateOfSeveralKeysStillWaitsForIsStillNeeded) {
    Game game = carry_game();
    go_to(game, "vault");
    fill_bag(game, {{"SILVER KEY", 1}, {"RED KEY", 1}, {"BLUE KEY", 1}});
    // Before anything is unlocked, the silver key is still wanted.
    EXPECT_FALSE(progression_key_is_exhausted(game, "SILVER KEY"));
    EXPECT_EQ(plain(unlock_target(game, "CRYPT DOOR", "SILVER KEY")),
              (Lines{"YOU UNLOCK THE CRYPT DOOR WITH THE SILVER KEY."}));
    // The count is unchanged after the crypt door because the gate still waits for this key.
    EXPECT_EQ(carried_item_count(game, "SILVER KEY"), 1);
    ASSERT_TRUE(unlock_target(game, "TRIPLE GATE", "SILVER KEY").consumed_time);
    ASSERT_TRUE(unlock_target(game, "TRIPLE GATE", "RED KEY").consumed_time);
    // Here the keys go in as silver, red, blue, against red, blue, silver above, and the gate
    // unlocks either way.
    EXPECT_EQ(plain(unlock_target(game, "TRIPLE GATE", "BLUE KEY")).back(),
              "ALL 3 KEYS TURN. THE TRIPLE GATE UNLOCKS.");
}

TEST(Locks, ProgressionKeyIsExhaustedAsksEveryLockOfTheWorld) {
    Game game = carry_game();
    EXPECT_FALSE(progression_key_is_exhausted(game, "IRON KEY"));   // two locked doors
    EXPECT_FALSE(progression_key_is_exhausted(game, "iron key"));   // compared upper-cased
    EXPECT_FALSE(progression_key_is_exhausted(game, "CHEST KEY"));  // a locked chest
    EXPECT_FALSE(progression_key_is_exhausted(game, "BLUE KEY"));   // a gate waits for it
    // An item that no lock names is exhausted.
    EXPECT_TRUE(progression_key_is_exhausted(game, "FEATHER"));
    // Once the blue key sits in the gate, it no longer counts as needed.
    barrier(game, "TRIPLE_GATE").add_inserted_key("BLUE KEY");
    EXPECT_TRUE(progression_key_is_exhausted(game, "BLUE KEY"));
    // With both iron-key barriers past LOCKED, one CLOSED and one OPEN, the iron key is exhausted.
    barrier(game, "CELL_GATE").set_state("CLOSED");
    barrier(game, "STORE_DOOR").set_state("OPEN");
    EXPECT_TRUE(progression_key_is_exhausted(game, "IRON KEY"));
}

TEST(Locks, ChestKeysAreSpentEvenWhenAnotherChestTakesTheSameKey) {
    Game game = carry_game();
    // Both chests now take the same key, and containers are looked up by ids written with
    // underscores.
    game.world.containers.find("OAK_CHEST")->is_locked = true;
    game.world.containers.find("OAK_CHEST")->key_name = "CHEST KEY";
    fill_bag(game, {{"CHEST KEY", 1}});
    ASSERT_TRUE(unlock_target(game, "BONE CHEST", "CHEST KEY").consumed_time);
    EXPECT_FALSE(game.world.containers.find("BONE_CHEST")->is_locked);
    // The chest is unlocked but left closed.
    EXPECT_FALSE(game.world.containers.find("BONE_CHEST")->is_open);
    // The key is spent on the bone chest even though the oak chest still wants it, unlike the iron
    // key, which was kept for the store door.
    EXPECT_TRUE(game.world.bag().contents.empty());
}

}  // namespace
}  // namespace korven::testing
