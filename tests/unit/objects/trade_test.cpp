// Vendors: greetings, help pointers, wares, purchases and one-time exchanges.

#include <gtest/gtest.h>

#include "engine/objects/trade.h"
#include "unit/world/navigation_fixture.h"

namespace korven::objects {
namespace {

using Lines = std::vector<std::string>;

// A stall with one merchant, a market with two, and an empty cellar. The bag holds HERB 2 and
// TORCH 1 (load 4) with a capacity of 10.
const testing::FixtureWorld kMarket{
    R"({
  "f": {"name": "FIRST", "rooms": {
    "start": {"name": "STALL", "desc": "A CART.", "vendors": ["PEDLAR"],
              "exits": {"north": "market", "south": "cellar"}},
    "market": {"name": "MARKET", "desc": "STALLS.", "vendors": ["BAKER", "COOK"],
               "exits": {"south": "start"}},
    "cellar": {"name": "CELLAR", "desc": "DAMP.", "exits": {"north": "start"}}
  }}
})",
    "{}",
    R"({
  "PEDLAR": {"name": "OLD PEDLAR", "greeting": "WELCOME, STRANGER.",
             "repeat_greeting": "BACK AGAIN?", "farewell": "BYE.",
             "inventory": {"HERB": {"price": 3, "effect": "+5 HP"}, "OIL": {"price": 15},
                           "DAGGER": {"price": 0, "effect": ""}, "CHEST KEY": {"price": 1},
                           "GOLDEN KEY": {"price": 2}},
             "exchanges": [
               {"give": "STAIR KEY", "receive": {"OIL": 1, "HERB": 2},
                "success": "THE PEDLAR POCKETS THE KEY.", "repeat": "ONE KEY IS ENOUGH."},
               {"give": "STAIR KEY", "receive": {"DAGGER": 1}},
               {"give": "HERB", "quantity": 2, "once": false, "receive": {"OIL": 1}},
               {"give": "KEY", "receive": {"DAGGER": 4}}],
             "floor_id": "f", "room_id": "start"},
  "BAKER": {"name": "ROSA THE BAKER", "greeting": "FRESH BREAD!", "repeat_greeting": "MORE?",
            "farewell": "BYE.", "inventory": {}, "floor_id": "f", "room_id": "market"},
  "COOK": {"name": "COOK", "greeting": "STEW?", "repeat_greeting": "STEW.", "farewell": "BYE.",
           "inventory": {}, "floor_id": "f", "room_id": "market"}
})",
    R"({"bag_capacity": 10})"};

// Each test builds a fresh game from kMarket, with the player in the stall beside the pedlar, so
// vendor state never carries from one test to the next.
class Trade : public ::testing::Test {
  protected:
    world::Game game = testing::navigation_game(kMarket);

    // Sets the room directly, without movement or room views.
    void go_to(const std::string& room) { game.player.room_id = room; }
    world::Container& bag() { return game.world.bag(); }
    // A missing stack reads as 0.
    int in_bag(const std::string& id) {
        const int* quantity = bag().contents.find(id);
        return quantity == nullptr ? 0 : *quantity;
    }
};

TEST_F(Trade, TalkGreetsOnceThenRepeatsWhateverIsAskedInBetween) {
    // The first talk gives the greeting and spends no time.
    const world::CommandResult first = talk_to_vendor(game, "");
    EXPECT_EQ(first.lines, (Lines{"WELCOME, STRANGER."}));
    EXPECT_FALSE(first.consumed_time);
    // Asking in between does not bring the first greeting back.
    ask_vendor(game, "");
    // The vendor can be named by its id (PEDLAR) or by its full name (OLD PEDLAR).
    EXPECT_EQ(talk_to_vendor(game, "PEDLAR").lines, (Lines{"BACK AGAIN?"}));
    EXPECT_EQ(talk_to_vendor(game, "OLD PEDLAR").lines, (Lines{"BACK AGAIN?"}));
    // has_greeted is what switches talk to the repeat greeting.
    EXPECT_TRUE(game.world.vendors.find("PEDLAR")->has_greeted);
}

TEST_F(Trade, TalkAsksWhomWhenSeveralStandHereAndNoOneWasNamed) {
    go_to("market");
    // With two vendors here and no name given, both are listed in fixture order, and no one is
    // greeted.
    const world::CommandResult asked = talk_to_vendor(game, "");
    EXPECT_EQ(asked.lines, (Lines{"TALK TO WHOM?", "* ROSA THE BAKER", "* COOK"}));
    EXPECT_FALSE(asked.consumed_time);
    // ROSA, a single word of the full name, picks the baker.
    EXPECT_EQ(talk_to_vendor(game, "ROSA").lines, (Lines{"FRESH BREAD!"}));
    EXPECT_EQ(talk_to_vendor(game, "COOK").lines, (Lines{"STEW?"}));
    // A name that fits no one here is not a question back.
    EXPECT_EQ(talk_to_vendor(game, "PEDLAR").lines, (Lines{"NO VENDOR HERE."}));
}

// The cases are evaluated in order as the array is built, all in the vendorless cellar. Give has
// its own refusal text.
TEST_F(Trade, VerbsInARoomWithoutAVendor) {
    go_to("cellar");
    struct Case {
        world::CommandResult result;
        const char* line;
    } cases[] = {
        {talk_to_vendor(game, ""), "NO VENDOR HERE."},
        {ask_vendor(game, ""), "NO VENDOR HERE."},
        {show_wares(game, ""), "NO VENDOR HERE."},
        {buy_item(game, "HERB", ""), "NO VENDOR HERE."},
        {give_item(game, "HERB", ""), "NO ONE HERE WILL TAKE THAT."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.result.lines, (Lines{c.line}));
        EXPECT_FALSE(c.result.consumed_time) << c.line;
    }
}

// The speaker label is the last word of the vendor's name: ROSA THE BAKER gives BAKER, and COOK
// stays COOK.
TEST_F(Trade, AskPointsToTheHelpTopicsUnderTheLastWordOfTheName) {
    go_to("market");
    const world::CommandResult result = ask_vendor(game, "ROSA");
    EXPECT_EQ(result.lines,
              (Lines{"BAKER: \"I HAVE SOME BOOKS AND TEXTS HERE ON DUNGEON SURVIVAL.",
                     "ARE YOU INTERESTED IN THESE?\"", "[CORNFLOWER]* HELP LOOK[/]",
                     "[CORNFLOWER]* HELP MOVE[/]", "[CORNFLOWER]* HELP BAG/INVENTORY[/]",
                     "[CORNFLOWER]* HELP DOORS/LOCKS/CHESTS/BARRELS[/]",
                     "[CORNFLOWER]* HELP COMBAT[/]", "[CORNFLOWER]* HELP TIPS/TRICKS[/]"}));
    EXPECT_FALSE(result.consumed_time);
    EXPECT_EQ(ask_vendor(game, "COOK").lines.front(),
              "COOK: \"I HAVE SOME BOOKS AND TEXTS HERE ON DUNGEON SURVIVAL.");
    // Asking does not count as a greeting.
    EXPECT_FALSE(game.world.vendors.find("COOK")->has_greeted);
}

// Wares appear in fixture order. The "| effect" note appears only when an effect is given, so
// DAGGER's empty effect and OIL's missing one add nothing. The gold line comes last.
TEST_F(Trade, WaresListPricesWithTheirNotesAndTheGold) {
    game.player.gold = 7;
    const world::CommandResult result = show_wares(game, "");
    EXPECT_EQ(result.lines,
              (Lines{"OLD PEDLAR WARES:", "HERB - 3 G | +5 HP", "OIL - 15 G", "DAGGER - 0 G",
                     "CHEST KEY - 1 G", "GOLDEN KEY - 2 G", "GOLD: 7 G"}));
    EXPECT_FALSE(result.consumed_time);
}

// KEY fits both CHEST KEY and GOLDEN KEY and is refused as ambiguous. COOK is a vendor of another
// room. OIL costs 15 against 10 gold, and that refusal also shows the gold.
TEST_F(Trade, BuyRefusalsChangeNothingAndSpendNoTime) {
    game.player.gold = 10;
    world::Game& g = game;
    struct Case {
        const char* item;
        const char* vendor;
        Lines lines;
    } cases[] = {
        {"", "", {"BUY WHAT?"}},
        {"HERB", "COOK", {"NO VENDOR HERE."}},
        {"ROPE", "", {"THE OLD PEDLAR DOES NOT SELL ROPE."}},
        {"KEY", "", {"BE MORE SPECIFIC."}},
        {"OIL", "", {"YOU NEED 15 G FOR OIL.", "GOLD: 10 G"}},
    };
    for (const Case& c : cases) {
        const world::CommandResult result = buy_item(g, c.item, c.vendor);
        EXPECT_EQ(result.lines, c.lines) << c.item;
        EXPECT_FALSE(result.consumed_time) << c.item;
    }
    // Refusals must leave gold and the two herbs untouched.
    EXPECT_EQ(game.player.gold, 10);
    EXPECT_EQ(in_bag("HERB"), 2);
}

// The bag stays closed, yet the purchase goes into it: 10 - 3 = 7 gold, and HERB goes from 2 to 3.
TEST_F(Trade, BuyGoesIntoTheClosedBagAndSpendsTime) {
    game.player.gold = 10;
    ASSERT_FALSE(bag().is_open);
    const world::CommandResult bought = buy_item(game, "HER", "PEDLAR");
    EXPECT_EQ(bought.lines, (Lines{"YOU BUY THE HERB FOR 3 G.", "GOLD: 7 G"}));
    EXPECT_TRUE(bought.consumed_time);
    EXPECT_EQ(in_bag("HERB"), 3);
    // A free ware is still a purchase; an exact id wins over the longer ones it begins.
    EXPECT_EQ(buy_item(game, "DAGGER", "").lines,
              (Lines{"YOU BUY THE DAGGER FOR 0 G.", "GOLD: 7 G"}));
}

TEST_F(Trade, BuyFillsTheBagToItsCapacityAndNoFurther) {
    game.player.gold = 100;
    // Load 4 of 10: three daggers of weight 2 fit exactly, the fourth does not.
    for (int bought = 0; bought < 3; ++bought)
        ASSERT_TRUE(buy_item(game, "DAGGER", "").consumed_time);
    const world::CommandResult refused = buy_item(game, "DAGGER", "");
    EXPECT_EQ(refused.lines, (Lines{"YOUR BAG CANNOT HOLD THAT MUCH."}));
    EXPECT_FALSE(refused.consumed_time);
    EXPECT_EQ(in_bag("DAGGER"), 3);
    // Gold is not spent on a refused purchase; a ware of weight 0 still fits.
    EXPECT_EQ(buy_item(game, "CHEST KEY", "").lines,
              (Lines{"YOU BUY THE CHEST KEY FOR 1 G.", "GOLD: 99 G"}));
}

TEST_F(Trade, GiveRefusals) {
    // A closed bag is refused before the item is looked at.
    const world::CommandResult closed = give_item(game, "HERB", "");
    EXPECT_EQ(closed.lines, (Lines{"OPEN YOUR BAG FIRST."}));
    bag().is_open = true;
    // Two keys make KEY ambiguous. TORCH is in the bag, but no exchange asks for it.
    bag().contents.set("CHEST KEY", 1);
    bag().contents.set("GOLDEN KEY", 1);
    struct Case {
        const char* item;
        Lines lines;
    } cases[] = {
        {"", {"GIVE WHAT?"}},
        {"OIL", {"YOU DO NOT HAVE OIL."}},
        {"KEY", {"BE MORE SPECIFIC."}},
        {"TORCH", {"OLD PEDLAR DOES NOT WANT THAT."}},
    };
    for (const Case& c : cases) {
        const world::CommandResult result = give_item(game, c.item, "");
        EXPECT_EQ(result.lines, c.lines) << c.item;
        EXPECT_FALSE(result.consumed_time) << c.item;
    }
}

TEST_F(Trade, OneTimeExchangeIsTakenOnceAndOnlyTheFirstOfferCounts) {
    bag().is_open = true;
    bag().contents.set("STAIR KEY", 2);
    // STAIR is a prefix of STAIR KEY. Two keys are held so that one is left to try the exchange
    // again. The success text replaces the usual give line.
    const world::CommandResult given = give_item(game, "STAIR", "PEDLAR");
    EXPECT_EQ(given.lines, (Lines{"THE PEDLAR POCKETS THE KEY.", "YOU RECEIVE x1 OIL.",
                                  "YOU RECEIVE x2 HERB."}));
    EXPECT_TRUE(given.consumed_time);
    EXPECT_EQ(in_bag("STAIR KEY"), 1);
    EXPECT_EQ(in_bag("OIL"), 1);
    EXPECT_EQ(in_bag("HERB"), 4);
    // A one-time exchange records its index in the vendor's state.
    EXPECT_EQ(game.world.vendors.find("PEDLAR")->state["exchange_0_completed"], true);

    // The second offer for the same id is never consulted.
    const world::CommandResult again = give_item(game, "STAIR KEY", "");
    // The repeat text of the first offer answers; the second STAIR KEY offer is never tried, so no
    // dagger arrives and the key stays.
    EXPECT_EQ(again.lines, (Lines{"ONE KEY IS ENOUGH."}));
    EXPECT_FALSE(again.consumed_time);
    EXPECT_EQ(in_bag("STAIR KEY"), 1);
    EXPECT_EQ(in_bag("DAGGER"), 0);
}

TEST_F(Trade, RepeatableExchangeAsksForItsQuantityEveryTime) {
    bag().is_open = true;
    bag().contents.set("HERB", 3);
    // With once false, each give takes 2 herbs: 3 herbs become 1, plus 1 OIL.
    const world::CommandResult first = give_item(game, "HERB", "");
    EXPECT_EQ(first.lines, (Lines{"YOU GIVE HERB TO OLD PEDLAR.", "YOU RECEIVE x1 OIL."}));
    EXPECT_EQ(in_bag("HERB"), 1);
    // With 1 herb left, the required 2 are not there.
    const world::CommandResult short_of = give_item(game, "HERB", "");
    EXPECT_EQ(short_of.lines, (Lines{"YOU NEED 2 HERB."}));
    EXPECT_FALSE(short_of.consumed_time);
    // A repeatable exchange records nothing in the vendor's state.
    EXPECT_TRUE(game.world.vendors.find("PEDLAR")->state.empty());
}

TEST_F(Trade, GiftThatWouldOverfillTheBagIsRefusedBeforeAnythingMoves) {
    bag().is_open = true;
    bag().contents.set("KEY", 1);
    // Load 4 of 10, the key weighs 0, four daggers weigh 8: 12 > 10.
    const world::CommandResult refused = give_item(game, "KEY", "");
    EXPECT_EQ(refused.lines, (Lines{"YOUR BAG CANNOT HOLD THE GIFT."}));
    EXPECT_FALSE(refused.consumed_time);
    // The refusal comes before the key is removed.
    EXPECT_EQ(in_bag("KEY"), 1);
    // With the torch gone the gift fits exactly (2 + 8 = 10).
    bag().contents.erase("TORCH");
    EXPECT_EQ(give_item(game, "KEY", "").lines,
              (Lines{"YOU GIVE KEY TO OLD PEDLAR.", "YOU RECEIVE x4 DAGGER."}));
    EXPECT_EQ(in_bag("DAGGER"), 4);
    EXPECT_EQ(in_bag("KEY"), 0);
}

// A restored game carries the vendors' exchanges as they were saved, past the content rules: an
// offer must still ask for something, and a reward of no units gives nothing and says nothing.
TEST_F(Trade, SavedExchangeThatAsksOrGivesNothingIsNotAFreeGift) {
    world::Vendor& pedlar = *game.world.vendors.find("PEDLAR");
    // Replaces the pedlar's exchanges with saved-form JSON: a quantity of 0, an OIL reward of 0, a
    // DAGGER reward that is not a number, and HERB 1.
    pedlar.exchanges = Json::parse(R"([
      {"give": "TORCH", "quantity": 0, "receive": {"OIL": 0, "DAGGER": "two", "HERB": 1}}])");
    bag().is_open = true;
    const world::CommandResult given = give_item(game, "TORCH", "");
    // The single TORCH is still taken despite quantity 0. Only the HERB reward is received and
    // reported.
    EXPECT_EQ(given.lines, (Lines{"YOU GIVE TORCH TO OLD PEDLAR.", "YOU RECEIVE x1 HERB."}));
    EXPECT_EQ(in_bag("TORCH"), 0);
    EXPECT_EQ(in_bag("OIL"), 0);
    EXPECT_EQ(in_bag("DAGGER"), 0);
    // The torch is gone, so a second give is refused as not held.
    EXPECT_EQ(give_item(game, "TORCH", "").lines, (Lines{"YOU DO NOT HAVE TORCH."}));
}

}  // namespace
}  // namespace korven::objects
