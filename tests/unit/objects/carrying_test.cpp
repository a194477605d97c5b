/*
 * Tests TAKE, PUT and DROP against the carry fixture. Each test forms a game with carry_game and
 * stocks the bag with fill_bag. It then runs take_item, put_item or drop_item and checks the
 * answer lines, consumed_time and the resulting stacks. The first test walks a table in which each
 * case runs on its own fresh game. The others follow one game through several commands whose order
 * matters, such as the floor-then-containers search or a stack moving to the end.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/objects/carrying.h"
#include "unit/objects/carry_fixture.h"

namespace korven::testing {
namespace {

using objects::drop_item;
using objects::put_item;
using objects::take_item;
using world::CommandResult;
using world::Game;
using Lines = std::vector<std::string>;

// what labels a failing case, act runs one command on the game it is given, and time is the
// expected consumed_time.
struct Case {
    std::string what;
    std::function<CommandResult(Game&)> act;
    Lines lines;
    bool time;
};

// Answers that differ only in their words: each from a fresh game with the bag open and holding
// a herb and the torch, in the yard unless the case moves.
TEST(Carrying, AnswersAndTheirTime) {
    // BONE matches both BONE CHEST and BONE RING, and the container answer wins. Refusals at a
    // locked chest or a closed barrel still spend time, while the other refusals do not. SARC_1
    // lies in shrine, so it is not found from the yard. TOR resolves to the TORCH in the bag. ROCK
    // is missing because its negative stack never reached the yard.
    const std::vector<Case> cases = {
        {"take nothing", [](Game& g) { return take_item(g, "", ""); }, {"TAKE WHAT?"}, false},
        {"a container is not taken",
         [](Game& g) { return take_item(g, "OAK CHEST", ""); },
         {"YOU CANNOT TAKE THE OAK CHEST."},
         false},
        {"a container name wins over an item",
         [](Game& g) { return take_item(g, "BONE", ""); },
         {"YOU CANNOT TAKE THE BONE CHEST."},
         false},
        {"nor the bag",
         [](Game& g) { return take_item(g, "BAG", ""); },
         {"YOU CANNOT TAKE THE BAG."},
         false},
        {"two containers",
         [](Game& g) { return take_item(g, "CRATE", ""); },
         {"WHICH CRATE?", "1. CRATE 1", "2. CRATE 2"},
         false},
        {"nothing by that name",
         [](Game& g) { return take_item(g, "SWORD", ""); },
         {"NO SWORD HERE."},
         false},
        {"items in a closed barrel are not in view",
         [](Game& g) { return take_item(g, "DAGGER", ""); },
         {"NO DAGGER HERE."},
         false},
        {"a stack of less than one is no stack",
         [](Game& g) { return take_item(g, "ROCK", ""); },
         {"NO ROCK HERE."},
         false},
        {"from a crate",
         [](Game& g) { return take_item(g, "OIL", "CRATE 1"); },
         {"BREAK THE CRATE FIRST."},
         false},
        {"from a locked chest",
         [](Game& g) { return take_item(g, "POTION", "BONE CHEST"); },
         {"BONE CHEST IS LOCKED."},
         true},
        {"from a closed barrel",
         [](Game& g) { return take_item(g, "DAGGER", "BARREL"); },
         {"BARREL IS CLOSED."},
         true},
        {"from no container",
         [](Game& g) { return take_item(g, "OIL", "WARDROBE"); },
         {"NO SUCH CONTAINER."},
         false},
        {"from a container of another room",
         [](Game& g) { return take_item(g, "OIL", "SARC_1"); },
         {"NO SUCH CONTAINER."},
         false},
        {"not in that container",
         [](Game& g) { return take_item(g, "DAGGER", "OAK CHEST"); },
         {"NO DAGGER IN OAK CHEST."},
         false},
        {"from a chest",
         [](Game& g) { return take_item(g, "HERB", "OAK CHEST"); },
         {"YOU PUT THE HERB FROM THE OAK CHEST IN THE BAG."},
         true},
        {"put half a command",
         [](Game& g) { return put_item(g, "HERB", ""); },
         {"PUT WHAT IN WHAT?"},
         false},
        {"put into no container",
         [](Game& g) { return put_item(g, "HERB", "WARDROBE"); },
         {"NO SUCH CONTAINER."},
         false},
        {"put into a crate",
         [](Game& g) { return put_item(g, "HERB", "CRATE 2"); },
         {"THE CRATE IS FOR BREAKING, NOT STORAGE."},
         false},
        {"put into a locked chest",
         [](Game& g) { return put_item(g, "HERB", "BONE CHEST"); },
         {"BONE CHEST IS LOCKED."},
         true},
        {"put into a closed barrel",
         [](Game& g) { return put_item(g, "HERB", "BARREL"); },
         {"BARREL IS CLOSED."},
         true},
        {"put what is not in the bag",
         [](Game& g) { return put_item(g, "DAGGER", "OAK CHEST"); },
         {"YOU DO NOT HAVE DAGGER."},
         false},
        {"put into a chest",
         [](Game& g) { return put_item(g, "TOR", "OAK CHEST"); },
         {"YOU PUT THE TORCH IN THE OAK CHEST."},
         true},
        {"put into the bag what lies here is a take",
         [](Game& g) { return put_item(g, "BONE RING", "BAG"); },
         {"YOU PUT THE BONE RING IN THE BAG."},
         true},
        {"put into the bag what is already there",
         [](Game& g) { return put_item(g, "TORCH", "BAG"); },
         {"THE TORCH IS ALREADY IN YOUR BAG."},
         false},
        {"put into the bag what is nowhere",
         [](Game& g) { return put_item(g, "AXE", "BAG"); },
         {"NO AXE HERE."},
         false},
        {"drop nothing", [](Game& g) { return drop_item(g, ""); }, {"DROP WHAT?"}, false},
        {"drop the bag",
         [](Game& g) { return drop_item(g, "BAG"); },
         {"YOU CANNOT DROP YOUR BAG."},
         false},
        {"drop a container",
         [](Game& g) { return drop_item(g, "BARREL"); },
         {"YOU ARE NOT CARRYING THE BARREL."},
         false},
        {"drop a crate",
         [](Game& g) { return drop_item(g, "CRATE"); },
         {"WHICH CRATE?", "1. CRATE 1", "2. CRATE 2"},
         false},
        {"drop what is not carried",
         [](Game& g) { return drop_item(g, "DAGGER"); },
         {"YOU ARE NOT CARRYING THE DAGGER."},
         false},
        {"drop from the bag",
         [](Game& g) { return drop_item(g, "HERB"); },
         {"YOU DROP THE HERB."},
         true},
    };
    // A fresh game for each case means a successful take or drop cannot change the answers of
    // later cases.
    for (const Case& c : cases) {
        Game game = carry_game();
        fill_bag(game, {{"HERB", 1}, {"TORCH", 1}});
        const CommandResult result = c.act(game);
        EXPECT_EQ(plain(result), c.lines) << c.what;
        EXPECT_EQ(result.consumed_time, c.time) << c.what;
    }
}

// With the bag closed, floor gold still goes to player.gold rather than into the bag: 3 + 10 = 13.
TEST(Carrying, FloorGoldBecomesGoldWithTheBagClosed) {
    Game game = carry_game();
    fill_bag(game, {}, /*open=*/false);
    game.player.gold = 3;
    const CommandResult gold = take_item(game, "GOLD", "");
    EXPECT_EQ(plain(gold), (Lines{"YOU TAKE x10 GOLD COIN.", "GOLD: 13 G"}));
    EXPECT_TRUE(gold.consumed_time);
    const world::Room& yard = game.world.current_room(game.player);
    // All ten coins leave the floor and none enter the bag.
    EXPECT_FALSE(yard.items.contains("GOLD COIN"));
    EXPECT_TRUE(game.world.bag().contents.empty());

    const CommandResult oil = take_item(game, "OIL", "");
    EXPECT_EQ(plain(oil), (Lines{"YOU CANNOT TAKE AN ITEM WHILE THE BAG IS CLOSED."}));
    EXPECT_FALSE(oil.consumed_time);
    EXPECT_TRUE(yard.items.contains("OIL"));
}

// Each case compares the bag's load plus the ANVIL's 12 against the capacity of 24.
TEST(Carrying, CapacityAtTheLimit) {
    struct Limit {
        std::string what;
        Stacks bag;
        bool fits;
    };
    // Capacity 24; the ANVIL weighs 12, the FEATHER nothing.
    const std::vector<Limit> cases = {
        {"12 + 12 is exactly full", {{"ANVIL", 1}}, true},
        {"13 + 12 is one too many", {{"ANVIL", 1}, {"OIL", 1}}, false},
        {"an empty bag", {}, true},
    };
    for (const Limit& c : cases) {
        Game game = carry_game();
        fill_bag(game, c.bag);
        game.world.current_room(game.player).items.set("ANVIL", 1);
        const CommandResult result = take_item(game, "ANVIL", "");
        EXPECT_EQ(plain(result), (Lines{c.fits ? "YOU PUT THE ANVIL IN THE BAG."
                                               : "YOUR BAG CANNOT HOLD THAT MUCH."}))
            << c.what;
        EXPECT_EQ(result.consumed_time, c.fits) << c.what;
        // The ANVIL stays on the floor only when it was refused.
        EXPECT_EQ(game.world.current_room(game.player).items.contains("ANVIL"), !c.fits) << c.what;
    }

    // A bag already over its capacity takes nothing more, not even what weighs nothing.
    Game game = carry_game();
    // Two ANVILs and an OIL already weigh 25, above 24. The FEATHER adds 0, and 25 + 0 still
    // exceeds the capacity, so it is refused.
    fill_bag(game, {{"ANVIL", 2}, {"OIL", 1}});
    game.world.current_room(game.player).items.set("FEATHER", 1);
    EXPECT_EQ(plain(take_item(game, "FEATHER", "")), (Lines{"YOUR BAG CANNOT HOLD THAT MUCH."}));
}

// The first OIL comes from the yard floor, the second from the open OAK_CHEST, and the third from
// BARREL_1, opened and stocked here. The order follows the yard's container list. CRATE_1's two
// OIL are never taken because a crate must be broken first.
TEST(Carrying, TakeSearchesTheFloorFirstThenOpenContainersInOrder) {
    Game game = carry_game();
    fill_bag(game, {});
    game.world.containers.find("BARREL_1")->is_open = true;
    game.world.containers.find("BARREL_1")->contents.set("OIL", 1);
    EXPECT_EQ(plain(take_item(game, "OIL", "")), (Lines{"YOU PUT THE OIL IN THE BAG."}));
    EXPECT_EQ(plain(take_item(game, "OIL", "")),
              (Lines{"YOU PUT THE OIL FROM THE OAK CHEST IN THE BAG."}));
    EXPECT_EQ(plain(take_item(game, "OIL", "")),
              (Lines{"YOU PUT THE OIL FROM THE BARREL IN THE BAG."}));
    EXPECT_EQ(plain(take_item(game, "OIL", "")), (Lines{"NO OIL HERE."}));
    EXPECT_EQ(stacks_of(game.world.bag().contents), (Stacks{{"OIL", 3}}));
}

TEST(Carrying, StacksOfNothingNeverReachTheWorld) {
    Game game = carry_game();
    const world::Room& yard = game.world.current_room(game.player);
    // HERB 0 and ROCK -3 from the fixture are absent, and the barrel's OIL 0 and ROCK -5 are gone
    // too.
    EXPECT_EQ(stacks_of(yard.items), (Stacks{{"GOLD COIN", 10}, {"OIL", 1}, {"BONE RING", 1}}));
    const world::Container& barrel = *game.world.containers.find("BARREL_1");
    EXPECT_EQ(stacks_of(barrel.contents), (Stacks{{"DAGGER", 1}}));
    // A negative stack of a heavy item would have let the barrel take more than it holds.
    EXPECT_EQ(world::container_load(game, barrel), 2);
}

// The chest starts with HERB 1 and OIL 1, so the put grows its HERB stack in place to 2. The bag's
// HERB stack emptied, so the herb taken back is appended after OIL.
TEST(Carrying, AStackEmptiedAndRefilledGoesToTheEnd) {
    Game game = carry_game();
    fill_bag(game, {{"HERB", 1}, {"OIL", 1}});
    ASSERT_TRUE(put_item(game, "HERB", "OAK CHEST").consumed_time);
    EXPECT_EQ(stacks_of(game.world.containers.find("OAK_CHEST")->contents),
              (Stacks{{"HERB", 2}, {"OIL", 1}}));
    ASSERT_TRUE(take_item(game, "HERB", "OAK CHEST").consumed_time);
    EXPECT_EQ(stacks_of(game.world.bag().contents), (Stacks{{"OIL", 1}, {"HERB", 1}}));
}

// The DAGGER's weight of 2 brings the chest from 2 to 4, its capacity. The OIL would make 5, so it
// is refused, spends no time and stays in the bag.
TEST(Carrying, PutRespectsTheContainerCapacity) {
    Game game = carry_game();  // the oak chest holds 4 and carries 2
    fill_bag(game, {{"DAGGER", 1}, {"OIL", 1}});
    EXPECT_EQ(plain(put_item(game, "DAGGER", "OAK CHEST")),
              (Lines{"YOU PUT THE DAGGER IN THE OAK CHEST."}));
    const CommandResult full = put_item(game, "OIL", "OAK CHEST");
    EXPECT_EQ(plain(full), (Lines{"THE OAK CHEST CANNOT HOLD THAT MUCH."}));
    EXPECT_FALSE(full.consumed_time);
    EXPECT_EQ(stacks_of(game.world.bag().contents), (Stacks{{"OIL", 1}}));
}

TEST(Carrying, PutNeedsAnOpenBagExceptIntoTheBagItself) {
    Game game = carry_game();
    fill_bag(game, {{"HERB", 1}, {"TORCH", 1}}, /*open=*/false);
    // With the bag closed its contents are not reachable, so PUT into a chest answers as if the
    // herb were absent.
    EXPECT_EQ(plain(put_item(game, "HERB", "OAK CHEST")), (Lines{"YOU DO NOT HAVE HERB."}));
    // Into the bag it is a TAKE first; only a TAKE that finds nothing asks the closed bag.
    EXPECT_EQ(plain(put_item(game, "HERB", "BAG")),
              (Lines{"YOU CANNOT TAKE AN ITEM WHILE THE BAG IS CLOSED."}));
    EXPECT_EQ(plain(put_item(game, "TORCH", "BAG")), (Lines{"THE TORCH IS ALREADY IN YOUR BAG."}));
}

// The dagger in the right hand is dropped first, and the one in the bag stays there.
TEST(Carrying, DropTakesFromHandsFirstAndEmptiesBothForTwoHandedWeapons) {
    Game game = carry_game();
    fill_bag(game, {{"DAGGER", 1}});
    game.player.eq_r = "DAGGER";
    EXPECT_EQ(plain(drop_item(game, "DAGGER")), (Lines{"YOU DROP THE DAGGER."}));
    EXPECT_FALSE(game.player.eq_r.has_value());
    EXPECT_EQ(stacks_of(game.world.bag().contents), (Stacks{{"DAGGER", 1}}));

    // A weapon held in both hands empties both hands and leaves a single GREAT AXE on the floor.
    game.player.eq_l = game.player.eq_r = "GREAT AXE";
    EXPECT_EQ(plain(drop_item(game, "GREAT AXE")), (Lines{"YOU DROP THE GREAT AXE."}));
    EXPECT_FALSE(game.player.eq_l.has_value());
    EXPECT_FALSE(game.player.eq_r.has_value());
    EXPECT_EQ(*game.world.current_room(game.player).items.find("GREAT AXE"), 1);
}

// The worn helm is dropped even though the bag is closed, but the herb inside the closed bag
// counts as not carried.
TEST(Carrying, DropOfWornThingsWorksWithTheBagClosed) {
    Game game = carry_game();
    fill_bag(game, {{"HERB", 1}}, /*open=*/false);
    game.player.head = "IRON HELM";
    EXPECT_EQ(plain(drop_item(game, "HELM")), (Lines{"YOU DROP THE IRON HELM."}));
    EXPECT_FALSE(game.player.head.has_value());
    EXPECT_EQ(plain(drop_item(game, "HERB")), (Lines{"YOU ARE NOT CARRYING THE HERB."}));
}

// Dropping a lit torch is refused without spending time and leaves the torch in the left hand.
TEST(Carrying, ALitTorchIsNotDroppedAndAHoningEndsWithItsWeapon) {
    Game game = carry_game();
    fill_bag(game, {});
    game.player.eq_l = "TORCH";
    game.player.torch_lit = true;
    const CommandResult lit = drop_item(game, "TORCH");
    EXPECT_EQ(plain(lit), (Lines{"YOU MUST PUT OUT THE TORCH FIRST."}));
    EXPECT_FALSE(lit.consumed_time);
    EXPECT_EQ(game.player.eq_l, "TORCH");

    game.player.eq_r = "DAGGER";
    game.player.sharpened_weapon = "DAGGER";
    game.player.sharpened_hits_left = 3;
    // Dropping the sharpened weapon clears both the sharpened weapon and its remaining hits.
    ASSERT_TRUE(drop_item(game, "DAGGER").consumed_time);
    EXPECT_FALSE(game.player.sharpened_weapon.has_value());
    EXPECT_EQ(game.player.sharpened_hits_left, 0);
}

}  // namespace
}  // namespace korven::testing
