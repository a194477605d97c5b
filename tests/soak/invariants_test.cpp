// The invariant checks themselves: a sound game passes, and each way of breaking the game is
// named. Runs on the shipped world, choosing its examples by what they are rather than by name.

#include "tests/support/invariants.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/content/content_tables.h"
#include "engine/world/barrier_state.h"
#include "engine/world/game.h"

namespace korven::testing {
namespace {

using content::HandRule;
using content::ItemCategory;
using world::Game;

// Builds the shipped content tables on the first call only; every Game in these tests then shares
// them through the returned pointer, so each case can start from a fresh game cheaply.
std::shared_ptr<const content::ContentTables> shipped() {
    static auto tables = content::start_up(KORVEN_SHIPPED_CONTENT_DIR);
    return tables;
}

// Returns the first item id, in ITEM_DEFS order, whose definition satisfies is. With no match it
// records a non-fatal failure and returns an empty id, so the calling test keeps running.
std::string first_item(const Game& game, const std::function<bool(const content::ItemDef&)>& is) {
    for (const auto& [id, definition] : game.tables().ITEM_DEFS.items())
        if (const content::ItemDef* item = game.tables().item(id); item && is(*item)) return id;
    ADD_FAILURE() << "the shipped world has no such item";
    return "";
}

// Returns the first barrier whose permanence equals permanent; the cases below pass false for a
// door and true for a wall. No match is a non-fatal failure with an empty id.
std::string first_barrier(const Game& game, bool permanent) {
    for (const auto& [id, record] : game.world.barriers.items())
        if (world::is_permanent_obstruction(record) == permanent) return id;
    ADD_FAILURE() << "the shipped world has no such barrier";
    return "";
}

// A fresh game must pass the default check. A tick, 1 hp (inside 0..max) and an open bag in the
// same room must then also pass the stricter comparison with the baseline and items_only_move.
TEST(Invariants, ANewGameAndOneThatHasPlayedAWhileBreakNothing) {
    Game game(shipped());
    EXPECT_TRUE(check_invariants(game).empty());
    const InvariantBaseline before = take_baseline(game);
    game.world.tick();
    game.player.hp = 1;
    game.world.bag().is_open = true;
    EXPECT_TRUE(check_invariants(game, {.before = &before, .items_only_move = true}).empty());
}

// One way to break a game: what labels the trace, change applies it to a fresh game, and named
// must occur in the first problem line.
struct Breakage {
    const char* what;
    std::function<void(Game&)> change;
    const char* named;  // a part of the problem line
};

// Each case gets its own game, so no breakage hides or adds to another; only the first problem
// line is matched, so each change must be the first thing the check reports.
TEST(Invariants, EachWayOfBreakingTheGameIsNamed) {
    const std::vector<Breakage> cases = {
        {"a room that does not exist", [](Game& g) { g.player.room_id = "NOWHERE"; },
         "stands in no room"},
        {"hp over the maximum", [](Game& g) { g.player.hp = g.player.max_hp + 1; }, "outside 0.."},
        {"hp below 0", [](Game& g) { g.player.hp = -1; }, "outside 0.."},
        {"dead and still playing", [](Game& g) { g.player.hp = 0; }, "0 hp and still playing"},
        {"an empty stack on a floor",
         [](Game& g) { g.world.current_room(g.player).items.set("HERB", 0); }, "a stack of 0"},
        {"a negative stack in the bag", [](Game& g) { g.world.bag().contents.set("HERB", -2); },
         "a stack of -2"},
        {"a two-handed weapon in one hand",
         [](Game& g) {
             // The left hand alone holds a two-handed item; AnItemInBothHandsIsOneUnit shows the
             // same item in both hands passing.
             g.player.eq_l =
                 first_item(g, [](const content::ItemDef& i) { return i.hands == HandRule::Both; });
         },
         "alone"},
        {"a right-hand item in the left hand",
         [](Game& g) {
             g.player.eq_l = first_item(
                 g, [](const content::ItemDef& i) { return i.hands == HandRule::RightOnly; });
         },
         "may not be held in the LEFT hand"},
        {"a helm worn on the body",
         [](Game& g) {
             // Items are chosen by hand rule or category rather than by id, so the cases hold for
             // whatever the shipped world defines.
             g.player.body = first_item(
                 g, [](const content::ItemDef& i) { return i.category == ItemCategory::Helms; });
         },
         "does not fit"},
        {"a door in a state no rule makes",
         [](Game& g) { g.world.barriers[first_barrier(g, false)]["state"] = "AJAR"; },
         "has the state AJAR"},
        {"a wall standing open",
         [](Game& g) { g.world.barriers[first_barrier(g, true)]["state"] = "OPEN"; },
         "has the state OPEN"},
        {"a torch burning in the bag", [](Game& g) { g.player.torch_lit = true; },
         "no hand holds it"},
        {"a stun with no turns left",
         [](Game& g) {
             // A STUN whose duration has reached 0 is expected to be gone; one that stays is the
             // fault named.
             g.player.statuses["STUN"] = Json{{"damage", 0}, {"duration", 0}};
         },
         "STUN stays with 0 turns"},
        {"a lower-case state",
         [](Game& g) { g.world.barriers[first_barrier(g, false)]["state"] = "open"; },
         "has the state open"},
    };
    for (const Breakage& breakage : cases) {
        SCOPED_TRACE(breakage.what);
        Game game(shipped());
        breakage.change(game);
        const std::vector<std::string> problems =
            check_invariants(game, {.save_round_trip = false});
        // ASSERT ends the whole test at the first case that reports nothing, so later cases go
        // unchecked until it passes; the trace names the case.
        ASSERT_FALSE(problems.empty());
        EXPECT_NE(problems.front().find(breakage.named), std::string::npos) << problems.front();
    }
}

// Rules about change need the game as it was before the command.
TEST(Invariants, WhatMayNotChangeIsComparedWithTheStateBefore) {
    // Each of these states is legal on its own and wrong only against the baseline.
    const std::vector<Breakage> cases = {
        {"the turn counter falls", [](Game& g) { g.world.turns -= 1; }, "turn counter fell"},
        {"a broken barrier mends",
         [](Game& g) { g.world.barriers[first_barrier(g, false)]["state"] = "CLOSED"; },
         "was broken"},
        {"the bag grows over its capacity",
         [](Game& g) {
             // With capacity 0, 40 HERB leaves the bag over its capacity, and the first problem
             // line must say so.
             g.world.bag().capacity = 0;
             g.world.bag().contents.set("HERB", 40);
         },
         "over its capacity"},
        {"a walk with the bag open",
         [](Game& g) {
             // The bag is opened and room_id reassigned within the player's floor, as a walk would
             // do.
             g.world.bag().is_open = true;
             for (const auto& [room_id, room] : g.world.floors.find(g.player.floor_id)->rooms)
                 if (room_id != g.player.room_id) g.player.room_id = room_id;
         },
         "with the bag open"},
        {"an item appears while only moving things",
         [](Game& g) { g.world.bag().contents.set("HERB", 7); }, "units of HERB"},
    };
    for (const Breakage& breakage : cases) {
        SCOPED_TRACE(breakage.what);
        Game game(shipped());
        // Set before the baseline, so the turn counter has room to fall and there is a BROKEN door
        // for the mending case to close.
        game.world.turns = 5;
        game.world.barriers[first_barrier(game, false)]["state"] = "BROKEN";
        const InvariantBaseline before = take_baseline(game);
        breakage.change(game);
        const std::vector<std::string> problems = check_invariants(
            game, {.before = &before, .items_only_move = true, .save_round_trip = false});
        ASSERT_FALSE(problems.empty());
        EXPECT_NE(problems.front().find(breakage.named), std::string::npos) << problems.front();
        // Without the before, after a LOAD or a new game, the same state may stand.
        EXPECT_TRUE(check_invariants(game, {.save_round_trip = false}).empty());
    }
}

// Capacity 1 puts the starting bag over its capacity, and the baseline records that; the check
// passes while the bag stays the same and after HERB leaves it, since it never grows.
TEST(Invariants, ABagThatStartsOverItsCapacityMayStaySoButNotGrow) {
    Game game(shipped());
    game.world.bag().capacity = 1;
    const InvariantBaseline before = take_baseline(game);
    EXPECT_TRUE(check_invariants(game, {.before = &before}).empty());
    game.world.bag().contents.erase("HERB");
    EXPECT_TRUE(check_invariants(game, {.before = &before}).empty());
}

// One unit leaves the bag for both hands; counting the two-handed item once keeps the total at
// one, so nothing seems to appear.
TEST(Invariants, AnItemInBothHandsIsOneUnit) {
    Game game(shipped());
    const std::string axe =
        first_item(game, [](const content::ItemDef& i) { return i.hands == HandRule::Both; });
    game.world.bag().contents.set(axe, 1);
    const InvariantBaseline before = take_baseline(game);
    game.world.bag().contents.erase(axe);
    game.player.eq_l = axe;
    game.player.eq_r = axe;
    EXPECT_TRUE(check_invariants(game, {.before = &before, .items_only_move = true}).empty());
}

// A baseline taken without counting items cannot vouch for a command that only moves them.
TEST(Invariants, MovingItemsOnlyNeedsTheUnitsCountedBefore) {
    Game game(shipped());
    const InvariantBaseline before = take_baseline(game, false);
    EXPECT_TRUE(check_invariants(game, {.before = &before}).empty());
    // Exactly one problem is expected: the missing unit counts. Nothing else in the fresh game is
    // wrong.
    EXPECT_EQ(check_invariants(game, {.before = &before, .items_only_move = true}).size(), 1U);
}

}  // namespace
// A check scoped to some rooms sees what is wrong in them, their containers and their barriers,
// and nothing elsewhere; the whole check sees everything.
TEST(Invariants, AScopedCheckLooksOnlyInItsRooms) {
    // Takes the first room, on a floor other than the start's, that has both a barrier and a
    // container; the far guard stops later rooms from replacing that choice.
    Game game(shipped());
    const world::RoomRef start{game.player.floor_id, game.player.room_id};
    std::optional<world::RoomRef> far;
    std::string barrier, container;
    for (const auto& [floor_id, floor] : game.world.floors) {
        if (floor_id == start.floor_id) continue;
        for (const auto& [room_id, room] : floor.rooms) {
            if (far || room.def->barriers.empty() || room.containers.empty()) continue;
            far = world::RoomRef{floor_id, room_id};
            barrier = room.def->barriers.begin()->at("id").get<std::string>();
            container = room.containers.front();
        }
    }
    ASSERT_TRUE(far) << "the shipped world has no room with a barrier and a container";
    // Two faults in the far room only: an AJAR door and a stack of -1. The whole check finds 2,
    // the start room none, and the far room both.
    game.world.barriers[barrier]["state"] = "AJAR";
    game.world.containers.find(container)->contents.set("HERB", -1);
    const InvariantCheck whole{.save_round_trip = false};
    const std::vector<world::RoomRef> here{start}, there{*far};
    EXPECT_EQ(check_invariants(game, whole).size(), 2U);
    EXPECT_TRUE(check_invariants(game, {.save_round_trip = false, .rooms = here}).empty());
    EXPECT_EQ(check_invariants(game, {.save_round_trip = false, .rooms = there}).size(), 2U);
}

}  // namespace korven::testing
