/*
 * Tests chest traps, the disarm pin and offering altars in the shrine room of the carry fixture.
 * Each test points game.rng at a ScriptedRng. Opening a trapped chest adds a status to the
 * player's statuses JSON once, and after that the trap stays quiet. A pin is spent on every
 * attempt, and a scripted draw of 60 disarms where 61 fails. An altar stays locked until it
 * accepts an offering of its type, and after that it acts as an ordinary open container.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/objects/carrying.h"
#include "engine/objects/containers.h"
#include "support/scripted_rng.h"
#include "unit/objects/carry_fixture.h"

namespace korven::testing {
namespace {

using objects::open_target;
using objects::put_item;
using objects::use_disarm_pin;
using world::CommandResult;
using world::Game;
using Lines = std::vector<std::string>;

// The carry fixture moved to the shrine, where the IRON CHEST (TRAP_CHEST), COFFIN and STONE ALTAR
// (ALTAR_1) stand.
Game shrine_game() {
    Game game = carry_game();
    go_to(game, "shrine");
    return game;
}

TEST(Traps, ATrapSpringsOnceWithoutADrawAndLastsUntilCured) {
    Game game = shrine_game();
    ScriptedRng no_draws;
    game.rng = &no_draws;
    // The trap lines and the status come before the contents, and the opening itself still
    // succeeds and spends time.
    const CommandResult opened = open_target(game, "IRON CHEST");
    EXPECT_EQ(plain(opened),
              (Lines{"YOU OPEN THE IRON CHEST.", "A HIDDEN NEEDLE SPRINGS FROM THE CHEST.",
                     "YOU ARE POISONED.", "INSIDE IS x1 HERB."}));
    EXPECT_TRUE(opened.consumed_time);
    EXPECT_EQ(game.player.statuses, Json::parse(R"({"POISON": {"damage": 2}})"));

    // Closing and opening again brings no trap lines, so the trap fires only once.
    ASSERT_TRUE(objects::close_target(game, "IRON CHEST").consumed_time);
    EXPECT_EQ(plain(open_target(game, "IRON CHEST")),
              (Lines{"YOU OPEN THE IRON CHEST.", "INSIDE IS x1 HERB."}));
}

TEST(Traps, ABladeTrapMakesThePlayerBleedAndReplacesAnEarlierBleed) {
    Game game = shrine_game();
    world::Container& chest = *game.world.containers.find("TRAP_CHEST");
    // The chest's trap is replaced by a BLEED trap, and its contents are emptied so the last line
    // is IT IS EMPTY.
    chest.trap = Json::parse(R"({"type": "BLEED"})");
    chest.contents.clear();
    game.player.statuses =
        Json::parse(R"({"BLEED": {"damage": 5}, "STUN": {"damage": 0, "duration": 1}})");
    EXPECT_EQ(plain(open_target(game, "CHEST")),
              (Lines{"YOU OPEN THE IRON CHEST.", "A HIDDEN BLADE SLASHES FROM THE CHEST.",
                     "YOU BLEED.", "IT IS EMPTY."}));
    // The earlier BLEED of damage 5 is replaced with damage 1 rather than kept or added to, and
    // the STUN entry is left untouched.
    EXPECT_EQ(game.player.statuses,
              Json::parse(R"({"BLEED": {"damage": 1}, "STUN": {"damage": 0, "duration": 1}})"));
}

struct PinCase {
    std::string what;
    // Runs after a pin has been put in an open bag. The two cases that call fill_bag replace that
    // bag, as their expected lines show.
    std::function<void(Game&)> setup;
    const char* phrase;
    Lines lines;
};

TEST(Traps, DisarmPinRefusals) {
    const std::vector<PinCase> cases = {
        {"a closed bag",
         [](Game& g) {
             fill_bag(g, {{"DISARM PIN", 1}}, false);
         },
         "IRON CHEST",
         {"OPEN YOUR BAG FIRST."}},
        {"no pin",
         [](Game& g) {
             fill_bag(g, {{"HERB", 1}});
         },
         "IRON CHEST",
         {"YOU DO NOT HAVE DISARM PIN."}},
        {"no container", [](Game&) {}, "WARDROBE", {"NO SUCH CONTAINER."}},
        {"no phrase", [](Game&) {}, "", {"NO SUCH CONTAINER."}},
        {"not a chest", [](Game&) {}, "COFFIN", {"THE COFFIN HAS NO TRAP TO DISARM."}},
        {"no trap",
         [](Game& g) { g.world.containers.find("TRAP_CHEST")->trap = Json::object(); },
         "IRON CHEST",
         {"THE IRON CHEST HAS NO TRAP TO DISARM."}},
        {"already sprung",
         [](Game& g) { g.world.containers.find("TRAP_CHEST")->trap_triggered = true; },
         "IRON CHEST",
         {"THE IRON CHEST'S TRAP IS ALREADY NEUTRALIZED."}},
        {"open",
         [](Game& g) { g.world.containers.find("TRAP_CHEST")->is_open = true; },
         "IRON CHEST",
         {"THE IRON CHEST IS ALREADY OPEN."}},
    };
    // Each case gets a fresh shrine game, so one case's setup cannot leak into the next.
    for (const PinCase& c : cases) {
        Game game = shrine_game();
        ScriptedRng no_draws;
        game.rng = &no_draws;
        fill_bag(game, {{"DISARM PIN", 1}});
        c.setup(game);
        // A snapshot of the bag, since a refusal must not spend the pin.
        const Stacks before = stacks_of(game.world.bag().contents);
        const CommandResult result = use_disarm_pin(game, c.phrase);
        EXPECT_EQ(plain(result), c.lines) << c.what;
        EXPECT_FALSE(result.consumed_time) << c.what;
        // The checks run in order: open bag, pin held, container found, chest, trap present, trap
        // not sprung, chest not open.
        EXPECT_EQ(stacks_of(game.world.bag().contents), before) << c.what;
    }
}

TEST(Traps, APinWorksSixtyTimesInAHundredAndIsSpentEitherWay) {
    struct Attempt {
        int draw;
        bool disarmed;
    };
    for (const Attempt a : {Attempt{60, true}, Attempt{61, false}}) {
        Game game = shrine_game();
        // Being locked does not stop a pin.
        game.world.containers.find("TRAP_CHEST")->is_locked = true;  // locked chests too
        // The script pairs the range 1 to 100 with the draw: 60 disarms and 61 fails.
        ScriptedRng rng{{1, 100, a.draw}};
        game.rng = &rng;
        fill_bag(game, {{"DISARM PIN", 2}});
        const CommandResult result = use_disarm_pin(game, "IRON CHEST");
        EXPECT_EQ(plain(result), (Lines{"YOU USE A DISARM PIN.",
                                        a.disarmed ? "YOU DISARM THE IRON CHEST'S TRAP."
                                                   : "YOU FAIL TO DISARM THE IRON CHEST'S TRAP."}))
            << a.draw;
        EXPECT_TRUE(result.consumed_time);
        // Success marks the trap as triggered, which is the state the refusal table reports as
        // neutralized. Failure leaves the trap armed.
        EXPECT_EQ(game.world.containers.find("TRAP_CHEST")->trap_triggered, a.disarmed);
        // Two pins become one whether the attempt worked or not.
        EXPECT_EQ(stacks_of(game.world.bag().contents), (Stacks{{"DISARM PIN", 1}}));
    }
}

TEST(Traps, ADisarmedChestOpensWithoutItsTrap) {
    Game game = shrine_game();
    // A draw of 1 succeeds.
    ScriptedRng rng{{1, 100, 1}};
    game.rng = &rng;
    fill_bag(game, {{"DISARM PIN", 1}});
    ASSERT_TRUE(use_disarm_pin(game, "CHEST").consumed_time);
    EXPECT_EQ(plain(open_target(game, "CHEST")),
              (Lines{"YOU OPEN THE IRON CHEST.", "INSIDE IS x1 HERB."}));
    // The disarmed chest opens with no trap lines and adds no status.
    EXPECT_TRUE(game.player.statuses.empty());
}

TEST(Altar, AWeaponAltarRefusesAnythingElse) {
    Game game = shrine_game();
    fill_bag(game, {{"WHETSTONE", 1}, {"DAGGER", 1}});
    // The altar starts locked.
    EXPECT_EQ(plain(open_target(game, "ALTAR")), (Lines{"STONE ALTAR IS LOCKED."}));
    const CommandResult refused = put_item(game, "WHETSTONE", "ALTAR");
    // A whetstone is not a weapon, so it is refused and nothing moves.
    EXPECT_EQ(plain(refused), (Lines{"THE STONE ALTAR REQUIRES A WEAPON."}));
    EXPECT_FALSE(refused.consumed_time);
    // An item that is not held gets the general refusal.
    EXPECT_EQ(plain(put_item(game, "SWORD", "ALTAR")), (Lines{"YOU DO NOT HAVE SWORD."}));
}

TEST(Altar, AnOfferingOpensTheAltarOnWhatItKeeps) {
    Game game = shrine_game();
    fill_bag(game, {{"DAGGER", 1}, {"HERB", 1}});
    const CommandResult offered = put_item(game, "DAGGER", "STONE ALTAR");
    // The accepted offering opens and unlocks the altar and lists what it holds.
    EXPECT_EQ(plain(offered),
              (Lines{"YOU PLACE THE DAGGER UPON THE STONE ALTAR.", "THE OFFERING IS ACCEPTED.",
                     "THE ALTAR RELEASES:", "* x1 POTION", "* x2 OIL"}));
    EXPECT_TRUE(offered.consumed_time);
    const world::Container& altar = *game.world.containers.find("ALTAR_1");
    EXPECT_TRUE(altar.is_open);
    EXPECT_FALSE(altar.is_locked);
    EXPECT_TRUE(altar.sacrifice_complete);
    // The offered dagger does not stay in the altar, and HERB is all that is left in the bag.
    EXPECT_FALSE(altar.contents.contains("DAGGER"));
    EXPECT_EQ(stacks_of(game.world.bag().contents), (Stacks{{"HERB", 1}}));

    // From now on it is an ordinary open container.
    EXPECT_EQ(plain(put_item(game, "HERB", "ALTAR")),
              (Lines{"YOU PUT THE HERB IN THE STONE ALTAR."}));
    EXPECT_EQ(plain(objects::take_item(game, "POTION", "ALTAR")),
              (Lines{"YOU PUT THE POTION FROM THE STONE ALTAR IN THE BAG."}));
}

TEST(Altar, AnAltarOfAnyOtherTypeTakesAnything) {
    Game game = shrine_game();
    // With a sacrifice type other than the weapon type, a whetstone is accepted. The contents are
    // emptied, so no release lines follow.
    game.world.containers.find("ALTAR_1")->sacrifice_type = "BLOOD";
    game.world.containers.find("ALTAR_1")->contents.clear();
    fill_bag(game, {{"WHETSTONE", 1}});
    EXPECT_EQ(
        plain(put_item(game, "WHETSTONE", "ALTAR")),
        (Lines{"YOU PLACE THE WHETSTONE UPON THE STONE ALTAR.", "THE OFFERING IS ACCEPTED."}));
}

}  // namespace
}  // namespace korven::testing
