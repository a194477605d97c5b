// BURN: overgrowth that only a held, lit torch clears, and barriers that will not burn.

#include <gtest/gtest.h>

#include "engine/objects/burning.h"
#include "unit/world/navigation_fixture.h"

namespace korven::objects {
namespace {

using Lines = std::vector<std::string>;

// The THORNBRUSH on the west side, id BRAMBLE, is shared with chapel and has a lowercase
// burn_tool. The ROCKY WALL is breakable but has no burn_tool. The HUT DOOR burns with FLINT. IVY
// is overgrowth without a burn_text.
const testing::FixtureWorld kThicket{
    R"({
  "f": {"name": "FIRST", "rooms": {
    "start": {"name": "THICKET", "desc": "THORNS EVERYWHERE.", "containers": ["CRATE_1"],
              "exits": {"west": "chapel", "north": "quarry", "east": "hut", "south": "glade"},
              "barriers": {
                "west": {"id": "BRAMBLE", "kind": "OVERGROWTH", "name": "THORNBRUSH",
                         "aliases": ["THORNS"], "burn_tool": "torch",
                         "burn_text": "the thorns crackle away."},
                "north": {"kind": "ROCKY WALL", "breakable": true},
                "east": {"kind": "DOOR", "name": "HUT DOOR", "burn_tool": "FLINT"},
                "south": {"kind": "OVERGROWTH", "name": "IVY", "burn_tool": "TORCH"}}},
    "chapel": {"name": "CHAPEL", "desc": "ASH.", "exits": {"east": "start"},
               "barriers": {"east": {"id": "BRAMBLE"}}},
    "quarry": {"name": "QUARRY", "desc": "STONE.", "exits": {"south": "start"}},
    "hut": {"name": "HUT", "desc": "SMOKE.", "exits": {"west": "start"}},
    "glade": {"name": "GLADE", "desc": "GRASS.", "exits": {"north": "start"}}
  }}
})",
    R"({"CRATE_1": {"name": "CRATE", "floor_id": "f", "room_id": "start"}})"};

// Each test forms its own game from kThicket, so no burn carries over between tests.
class Burning : public ::testing::Test {
  protected:
    world::Game game = testing::navigation_game(kThicket);

    // Puts the torch in the right hand. The refusal table below uses the left hand, so the torch
    // counts from either hand.
    void hold_lit_torch() {
        game.player.eq_r = "TORCH";
        game.player.torch_lit = true;
    }
};

// OVERGROWTH matches both THORNBRUSH and IVY by kind, so the answer asks which one. The fragment
// TO is refused as a tool, while TOR below is accepted.
TEST_F(Burning, RefusalsSpendNoTimeAndBurnNothing) {
    struct Case {
        const char* target;
        const char* tool;
        bool torch_held;
        bool torch_lit;
        const char* line;
    } cases[] = {
        {"", "", true, true, "BURN WHAT?"},
        {"CRATE", "", true, true, "YOU CANNOT BURN CRATE."},
        {"OVERGROWTH", "", true, true, "WHICH BARRIER?"},
        {"ROCKY WALL", "", true, true, "THE ROCKY WALL WILL NOT BURN."},
        {"THORNS", "OIL", true, true, "YOU CANNOT BURN THE THORNBRUSH WITH OIL."},
        {"THORNS", "TO", true, true, "YOU CANNOT BURN THE THORNBRUSH WITH TO."},
        {"THORNS", "", false, false, "YOU MUST EQUIP THE TORCH FIRST."},
        {"THORNS", "TORCH", true, false, "THE TORCH MUST BE LIT FIRST."},
    };
    // Both hands are emptied before each case, so every case starts from only its own torch
    // settings.
    for (const Case& c : cases) {
        game.player.eq_l.reset();
        game.player.eq_r.reset();
        if (c.torch_held) game.player.eq_l = "TORCH";
        game.player.torch_lit = c.torch_lit;
        const world::CommandResult result = burn_target(game, c.target, c.tool);
        EXPECT_EQ(result.lines, (Lines{c.line})) << c.target << " / " << c.tool;
        EXPECT_FALSE(result.consumed_time) << c.target;
    }
    // None of the refusals changed the shared barrier.
    EXPECT_EQ(testing::barrier(game, "BRAMBLE").state(), "INTACT");
}

TEST_F(Burning, LitTorchBurnsTheOvergrowthAwayForBothSides) {
    hold_lit_torch();
    // TOR names the torch by prefix and still matches the fixture's lowercase burn_tool.
    const world::CommandResult burnt = burn_target(game, "THORNS", "TOR");
    EXPECT_EQ(burnt.lines, (Lines{"THE THORNS CRACKLE AWAY."}));
    EXPECT_TRUE(burnt.consumed_time);
    world::Barrier bramble = testing::barrier(game, "BRAMBLE");
    EXPECT_EQ(bramble.state(), "BROKEN");
    EXPECT_TRUE(bramble.state_known());
    // Burning spends neither the torch nor its flame.
    EXPECT_TRUE(game.player.torch_lit);
    EXPECT_EQ(game.player.eq_r, "TORCH");

    // The chapel's east side is the same BRAMBLE, so it reports being already burned.
    game.player.room_id = "chapel";
    const world::CommandResult again = burn_target(game, "EAST", "");
    EXPECT_EQ(again.lines, (Lines{"THE THORNBRUSH HAS ALREADY BURNED AWAY."}));
    EXPECT_FALSE(again.consumed_time);
}

TEST_F(Burning, OvergrowthWithoutItsOwnTextAndAToolThatNeedsNoHand) {
    hold_lit_torch();
    // IVY has no burn_text, so the default line names the barrier.
    EXPECT_EQ(burn_target(game, "IVY", "").lines, (Lines{"YOU BURN AWAY THE IVY."}));
    // Only the torch must be held and lit: another tool burns as soon as the phrase names it.
    game.player.eq_r.reset();
    game.player.torch_lit = false;
    // The tool phrase is empty and the hands hold nothing, yet the FLINT door burns and spends
    // time.
    const world::CommandResult door = burn_target(game, "HUT DOOR", "");
    EXPECT_EQ(door.lines, (Lines{"YOU BURN AWAY THE HUT DOOR."}));
    EXPECT_TRUE(door.consumed_time);
}

}  // namespace
}  // namespace korven::objects
