/*
 * Tests the torch verbs (light, oil, put out) in the gear fixture world, checking the lines each
 * returns, whether it spends a turn, and the player's torch fields afterwards. Lighting needs the
 * torch held in either hand and oiled, while oiling also works on a torch in the bag. Oiling sets
 * torch_dark_rooms_left to 5 unless the settings say otherwise. Each dark room shown under a flame
 * takes one use, and revisits under the same flame cost nothing. The refusals are one
 * parameterised table, and each row must spend no time and leave the torch fields as they were.
 */
#include <gtest/gtest.h>

#include "engine/explore/movement.h"
#include "engine/explore/room_view.h"
#include "engine/objects/equipment.h"
#include "engine/objects/torch.h"
#include "gear_fixture.h"

namespace korven::objects {
namespace {

using testing::fill_bag;
using Lines = std::vector<std::string>;

// Goes through the same path as a typed direction: move decides the step, and movement_result
// turns the outcome into the lines shown, room view included, which is where dark rooms take torch
// uses.
CommandResult walk(Game& game, const char* direction) {
    return explore::movement_result(game, explore::move(game, direction));
}

// Matches a whole line of the plain text, so a dark room counts as revealed only when its
// description stands as a line of its own.
bool shows_in_full(const CommandResult& result, const std::string& description) {
    const Lines lines = testing::plain(result);
    return std::find(lines.begin(), lines.end(), description) != lines.end();
}

// Checks the empty case first, so an empty result can never match a closing line.
bool ends_with(const CommandResult& result, const std::string& line) {
    return !result.lines.empty() && result.lines.back() == line;
}

// A new game: the torch must be held, then oiled, then lit.
TEST(Torch, NewGameNeedsTheTorchInHandThenOil) {
    Game game = testing::gear_game(testing::kGearWorld);
    fill_bag(game, {{"TORCH", 1}, {"OIL", 1}});
    // The torch lies in the bag, so the hand check refuses before the oil check is reached.
    EXPECT_EQ(light_torch(game, "TORCH").lines, Lines{"YOU MUST EQUIP THE TORCH FIRST."});
    // ASSERT, because every later step depends on the torch being held.
    ASSERT_TRUE(equip_item(game, "TORCH", {}).consumed_time);
    const CommandResult dry = light_torch(game, "TORCH");
    EXPECT_EQ(dry.lines, Lines{"THE TORCH NEEDS OIL."});
    EXPECT_FALSE(dry.consumed_time);

    const CommandResult oiled = oil_torch(game, "TORCH");
    EXPECT_EQ(oiled.lines, (Lines{"YOU SOAK THE TORCH WITH OIL.", "THE TORCH IS READY TO BURN."}));
    EXPECT_TRUE(oiled.consumed_time);
    // The single OIL stack is used up completely, so its key leaves the bag rather than staying at
    // zero.
    EXPECT_FALSE(game.world.bag().contents.contains("OIL"));

    // "TOR" shows that the light verb accepts the start of the torch's name.
    const CommandResult lit = light_torch(game, "TOR");
    EXPECT_EQ(lit.lines, (Lines{"YOU LIGHT THE TORCH.", "IT WILL REVEAL 5 DARK ROOMS."}));
    EXPECT_TRUE(lit.consumed_time);
    // The first flame of a new game gets id 1.
    EXPECT_EQ(game.player.torch_light_id, 1);
    EXPECT_EQ(light_torch(game, "TORCH").lines, Lines{"THE TORCH IS ALREADY LIT."});
}

// The hand rule applies only to lighting: oil soaks the torch while it is still in the bag.
TEST(Torch, OilWorksWithTheTorchInTheBag) {
    Game game = testing::gear_game(testing::kGearWorld);
    fill_bag(game, {{"TORCH", 1}, {"OIL", 1}});
    EXPECT_TRUE(oil_torch(game, "TORCH").consumed_time);
    EXPECT_TRUE(game.player.torch_oiled);
    EXPECT_EQ(game.player.torch_dark_rooms_left, 5);
}

// Five dark rooms under one flame: each is shown in full, the fifth ends with the torch going
// out, and the sixth is dark.
TEST(Torch, OneFlamePaysForFiveDarkRoomsThenGoesOut) {
    Game game = testing::gear_game(testing::kGearWorld);
    // The fields are set directly to skip equipping and oiling; eq_l is the left hand.
    game.player.eq_l = "TORCH";
    game.player.torch_oiled = true;
    ASSERT_TRUE(light_torch(game, "TORCH").consumed_time);
    const char* descriptions[] = {"DRIPPING.", "COLD.", "DAMP.", "STILL.", "BLACK."};
    // Each step east enters the next dark room of the fixture, in the order of descriptions. After
    // room i the count is 4 - i, so the fifth room (i = 4) reaches 0 and closes with the torch
    // going out.
    for (int i = 0; i < 5; ++i) {
        const CommandResult view = walk(game, "east");
        EXPECT_TRUE(shows_in_full(view, descriptions[i])) << i;
        EXPECT_EQ(ends_with(view, "THE TORCH GOES OUT."), i == 4) << i;
        EXPECT_EQ(game.player.torch_dark_rooms_left, 4 - i);
    }
    // Running out clears both flags, so a relight needs fresh oil, as the last line of this test
    // checks.
    EXPECT_FALSE(game.player.torch_lit);
    EXPECT_FALSE(game.player.torch_oiled);
    const CommandResult sixth = walk(game, "east");
    EXPECT_FALSE(shows_in_full(sixth, "DEEPER."));
    EXPECT_TRUE(ends_with(sixth, "IT IS DARK."));
    EXPECT_EQ(light_torch(game, "TORCH").lines, Lines{"THE TORCH NEEDS OIL."});
}

// Returning to a room, or looking again, costs nothing under the same flame; a new flame pays
// again.
TEST(Torch, AFlamePaysOncePerRoomAndANewFlamePaysAgain) {
    Game game = testing::gear_game(testing::kGearWorld);
    // The right hand serves as well as the left.
    game.player.eq_r = "TORCH";
    game.player.torch_oiled = true;
    light_torch(game, "TORCH");
    walk(game, "east");
    // Rendering the current room again takes no use.
    explore::room_view_lines(game);
    walk(game, "west");
    // Back in the first dark room under the same flame: the count is still 4 after two views and a
    // revisit.
    walk(game, "east");
    EXPECT_EQ(game.player.torch_dark_rooms_left, 4);

    walk(game, "east");
    walk(game, "east");
    // An empty phrase is enough when a torch is burning; the count of 2 takes the plural form.
    const CommandResult out = extinguish_torch(game, "");
    EXPECT_EQ(out.lines, (Lines{"YOU PUT OUT THE TORCH.", "2 DARK-ROOM USES REMAIN."}));
    EXPECT_TRUE(out.consumed_time);
    // Putting the torch out keeps the oil, so relighting needs no new oil.
    EXPECT_TRUE(game.player.torch_oiled);

    // Lighting in a dark room shows it at once, paid for by the new flame.
    const CommandResult relit = light_torch(game, "TORCH");
    // The player stands in the third dark room (DAMP). The message counts 2 before the new flame
    // pays for this room again, which leaves 1.
    EXPECT_EQ(relit.lines.at(1), "IT WILL REVEAL 2 DARK ROOMS.");
    EXPECT_TRUE(shows_in_full(relit, "DAMP."));
    EXPECT_EQ(game.player.torch_dark_rooms_left, 1);
    EXPECT_EQ(extinguish_torch(game, "TORCH").lines,
              (Lines{"YOU PUT OUT THE TORCH.", "1 DARK-ROOM USE REMAINS."}));
}

TEST(Torch, OilingABurningTorchPutsItOutAndReplacesTheUses) {
    Game game = testing::gear_game(testing::kGearWorld);
    fill_bag(game, {{"OIL", 2}});
    game.player.eq_l = "TORCH";
    game.player.torch_oiled = true;
    game.player.torch_lit = true;
    // A burning torch with 3 uses left and flame id 4. Oiling replaces the count with 5 rather
    // than adding to it, and it leaves the flame id alone.
    game.player.torch_dark_rooms_left = 3;
    game.player.torch_light_id = 4;
    EXPECT_TRUE(oil_torch(game, "TORCH").consumed_time);
    EXPECT_FALSE(game.player.torch_lit);
    EXPECT_EQ(game.player.torch_dark_rooms_left, 5);
    EXPECT_EQ(game.player.torch_light_id, 4);
}

TEST(Torch, ZeroUsesSettingLightsButRevealsNothing) {
    testing::FixtureWorld world = testing::kGearWorld;
    // The settings JSON overrides the default of five uses.
    world.settings = R"({"exploration": {"torch_dark_room_uses": 0}})";
    Game game = testing::gear_game(world);
    fill_bag(game, {{"OIL", 1}});
    game.player.eq_l = "TORCH";
    oil_torch(game, "TORCH");
    // The player enters a dark room before lighting. The new flame has no use to pay with, so the
    // room stays dark.
    walk(game, "east");
    const CommandResult lit = light_torch(game, "TORCH");
    EXPECT_EQ(lit.lines.at(1), "IT WILL REVEAL 0 DARK ROOMS.");
    EXPECT_TRUE(ends_with(lit, "IT IS DARK."));
}

struct TorchRefusal {
    const char* name;
    // The verb under test, called with the phrase below.
    CommandResult (*verb)(Game&, std::string_view);
    const char* phrase;
    Lines lines;
};

class TorchRefusals : public ::testing::TestWithParam<TorchRefusal> {};

TEST_P(TorchRefusals, SpendNoTimeAndChangeNothing) {
    const TorchRefusal& c = GetParam();
    Game game = testing::gear_game(testing::kGearWorld);
    fill_bag(game, {{"HERB", 1}}, false);
    game.player.eq_l = "TORCH";  // held, dry and unlit
    // A snapshot of the player, to compare the torch fields after the refusal.
    const world::Player before = game.player;
    const CommandResult result = c.verb(game, c.phrase);
    EXPECT_EQ(result.lines, c.lines);
    EXPECT_FALSE(result.consumed_time);
    EXPECT_EQ(game.player.torch_light_id, before.torch_light_id);
    EXPECT_EQ(game.player.torch_oiled, before.torch_oiled);
}

// "TO" is refused, while "TOR" lit the torch earlier, so two letters are too few to name it.
const TorchRefusal kTorchRefusals[] = {
    {"OilNothing", oil_torch, "", {"OIL WHAT?"}},
    {"OilSomethingElse", oil_torch, "DAGGER", {"YOU CANNOT OIL DAGGER."}},
    {"OilTooShortAWord", oil_torch, "TO", {"YOU CANNOT OIL TO."}},
    {"OilWithTheBagClosed", oil_torch, "TORCH", {"YOU DO NOT HAVE OIL."}},
    {"LightNothing", light_torch, "", {"LIGHT WHAT?"}},
    {"LightSomethingElse", light_torch, "HERB", {"YOU CANNOT LIGHT HERB."}},
    {"PutOutSomethingElse", extinguish_torch, "FIRE", {"YOU CANNOT PUT OUT FIRE."}},
    {"PutOutUnlit", extinguish_torch, "", {"THE TORCH IS NOT LIT."}},
};
// Each instance is named after its row, so a failure names the case.
INSTANTIATE_TEST_SUITE_P(Torch, TorchRefusals, ::testing::ValuesIn(kTorchRefusals),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(Torch, NoTorchAnywhere) {
    Game game = testing::gear_game(testing::kGearWorld);
    // No hand holds the torch, and the torch and oil lie in a bag left closed, so the missing
    // torch is reported before anything about oil.
    fill_bag(game, {{"OIL", 1}, {"TORCH", 1}}, false);
    EXPECT_EQ(oil_torch(game, "TORCH").lines, Lines{"YOU DO NOT HAVE A TORCH."});
}

}  // namespace
}  // namespace korven::objects
