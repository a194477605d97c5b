/*
 * Tests the open and close commands on doors, gates, overgrowth, crates, chests, barrels, the bag
 * and containers that hold enemies. A table of cases runs each command on a fresh carry_game. Each
 * case applies its own setup, issues one command, and checks the plain text lines and whether time
 * was spent. Separate tests check that one door is shared by two rooms and that a failed try on a
 * locked gate teaches nothing. Others check that enemies released from a sarcophagus or coffin
 * join the room's fighters, with their drops and initiative draws scripted through ScriptedRng.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/explore/container_view.h"
#include "engine/objects/containers.h"
#include "engine/world/combatants.h"
#include "support/scripted_rng.h"
#include "unit/objects/carry_fixture.h"

namespace korven::testing {
namespace {

using objects::close_target;
using objects::open_target;
using world::Barrier;
using world::CommandResult;
using world::Game;
using Lines = std::vector<std::string>;

// One table row: what labels a failure, setup changes the fresh game before the command, act runs
// exactly one command, lines is the expected plain text and time is the expected consumed_time.
struct Case {
    std::string what;
    std::function<void(Game&)> setup;
    std::function<CommandResult(Game&)> act;
    Lines lines;
    bool time;
};

// Setup for rows that use the fixture exactly as carry_game builds it.
void nothing(Game&) {}

// Thin wrappers so the table lambdas stay on one line; both pass the phrase straight to the
// objects command.
CommandResult open(Game& game, const char* phrase) {
    return open_target(game, phrase);
}
CommandResult close(Game& game, const char* phrase) {
    return close_target(game, phrase);
}

TEST(Containers, OpenAndCloseAnswers) {
    // Phrases may be a partial word ("OAK", "OVER", "BAR") or a direction ("NORTH", "WEST",
    // "SOUTH") that resolves to the barrier on that exit. Successful opens and closes spend time,
    // and so do tries on a locked gate or a locked chest. Answers that change nothing and reveal
    // nothing, such as already open, broken, ambiguous or not found, spend none. Breaking a crate
    // also spends none.
    const std::vector<Case> cases = {
        {"open nothing", nothing, [](Game& g) { return open(g, ""); }, {"OPEN WHAT?"}, false},
        {"close nothing", nothing, [](Game& g) { return close(g, ""); }, {"CLOSE WHAT?"}, false},
        {"two gates", nothing, [](Game& g) { return open(g, "GATE"); }, {"WHICH BARRIER?"}, false},
        {"two gates to close",
         nothing,
         [](Game& g) { return close(g, "GATE"); },
         {"WHICH BARRIER?"},
         false},
        {"a door",
         nothing,
         [](Game& g) { return open(g, "DOOR"); },
         {"YOU OPEN THE OAK DOOR."},
         true},
        {"a door already open",
         [](Game& g) { barrier(g, "OAK_DOOR").set_state("OPEN"); },
         [](Game& g) { return open(g, "NORTH"); },
         {"THE OAK DOOR IS ALREADY OPEN."},
         false},
        {"an open door closes",
         [](Game& g) { barrier(g, "OAK_DOOR").set_state("OPEN"); },
         [](Game& g) { return close(g, "OAK"); },
         {"YOU CLOSE THE OAK DOOR."},
         true},
        {"a closed door",
         nothing,
         [](Game& g) { return close(g, "DOOR"); },
         {"THE OAK DOOR IS ALREADY CLOSED."},
         false},
        {"a locked gate is closed",
         nothing,
         [](Game& g) { return close(g, "CELL GATE"); },
         {"THE CELL GATE IS ALREADY CLOSED."},
         false},
        {"a locked gate never examined",
         nothing,
         [](Game& g) { return open(g, "CELL GATE"); },
         {"THE CELL GATE DOES NOT OPEN."},
         true},
        {"a locked gate examined",
         [](Game& g) { barrier(g, "CELL_GATE").set_state_known(true); },
         [](Game& g) { return open(g, "WEST"); },
         {"THE CELL GATE IS LOCKED."},
         true},
        {"a broken door",
         [](Game& g) { barrier(g, "OAK_DOOR").set_state("BROKEN"); },
         [](Game& g) { return open(g, "DOOR"); },
         {"THE OAK DOOR IS BROKEN OPEN."},
         false},
        {"a broken door to close",
         [](Game& g) { barrier(g, "OAK_DOOR").set_state("BROKEN"); },
         [](Game& g) { return close(g, "DOOR"); },
         {"THE OAK DOOR CANNOT BE CLOSED. IT IS BROKEN."},
         false},
        {"overgrowth",
         nothing,
         [](Game& g) { return open(g, "THORNS"); },
         {"THE THORNS CANNOT BE OPENED."},
         false},
        {"overgrowth to close",
         nothing,
         [](Game& g) { return close(g, "OVER"); },
         {"THE THORNS CANNOT BE CLOSED."},
         false},
        {"burned overgrowth",
         [](Game& g) {
             // Marks every OVERGROWTH barrier BROKEN rather than one by id, so whichever one the
             // SOUTH phrase resolves to reads as burned.
             for (auto& [id, record] : g.world.barriers.items())
                 if (Barrier(record).kind() == "OVERGROWTH") Barrier(record).set_state("BROKEN");
         },
         [](Game& g) { return open(g, "SOUTH"); },
         {"ONLY BURNED FOLIAGE REMAINS. THE PATH IS CLEAR."},
         false},
        {"no such thing",
         nothing,
         [](Game& g) { return open(g, "WARDROBE"); },
         {"NO SUCH CONTAINER."},
         false},
        {"two crates",
         nothing,
         [](Game& g) { return open(g, "CRATE"); },
         {"WHICH CRATE?", "1. CRATE 1", "2. CRATE 2"},
         false},
        {"a crate",
         nothing,
         [](Game& g) { return open(g, "SECOND CRATE"); },
         {"YOU DO NOT OPEN THE CRATE. YOU BREAK IT."},
         false},
        {"a broken crate",
         [](Game& g) { g.world.containers.find("CRATE_1")->is_broken = true; },
         [](Game& g) { return open(g, "CRATE 1"); },
         {"CRATE IS BROKEN."},
         false},
        {"a crate does not close",
         nothing,
         [](Game& g) { return close(g, "CRATE 2"); },
         {"THE CRATE DOES NOT CLOSE."},
         false},
        {"a locked chest",
         nothing,
         [](Game& g) { return open(g, "BONE CHEST"); },
         {"BONE CHEST IS LOCKED."},
         true},
        {"an open chest",
         nothing,
         [](Game& g) { return open(g, "OAK CHEST"); },
         {"OAK CHEST IS ALREADY OPEN."},
         false},
        {"a closed barrel to close",
         nothing,
         [](Game& g) { return close(g, "BAR"); },
         {"BARREL IS ALREADY CLOSED."},
         false},
        {"an open chest closes",
         nothing,
         [](Game& g) { return close(g, "OAK CHEST"); },
         {"YOU CLOSE THE OAK CHEST."},
         true},
        {"one stack",
         nothing,
         [](Game& g) { return open(g, "BARREL"); },
         {"YOU OPEN THE BARREL.", "INSIDE IS x1 DAGGER."},
         true},
        {"the bag with two stacks",
         [](Game& g) {
             // The third argument is the bag's open flag, so the bag starts closed here and open
             // has something to do; the two stacks yield the list form with "INSIDE ARE:".
             fill_bag(g, {{"HERB", 2}, {"TORCH", 1}}, false);
         },
         [](Game& g) { return open(g, "BAG"); },
         {"YOU OPEN THE BAG.", "INSIDE ARE:", "* x2 HERB", "* x1 TORCH"},
         true},
        {"the empty bag",
         [](Game& g) { fill_bag(g, {}, false); },
         [](Game& g) { return open(g, "BAG"); },
         {"YOU OPEN THE BAG.", "IT IS EMPTY."},
         true},
        {"the bag closes",
         [](Game& g) { fill_bag(g, {}, true); },
         [](Game& g) { return close(g, "BAG"); },
         {"YOU CLOSE THE BAG."},
         true},
    };
    // Each row builds its own game, so one row's setup or state change never reaches the next.
    for (const Case& c : cases) {
        Game game = carry_game();
        // The script holds no draws, so these rows run with an empty roll script.
        ScriptedRng no_draws;
        game.rng = &no_draws;
        c.setup(game);
        const CommandResult result = c.act(game);
        // Streaming c.what names the failing row, since all rows share one test.
        EXPECT_EQ(plain(result), c.lines) << c.what;
        EXPECT_EQ(result.consumed_time, c.time) << c.what;
    }
}

// The oak door is one barrier seen from both start and hall, so its state set on one side is what
// the other side reports.
TEST(Containers, ADoorOpenedOnOneSideIsOpenFromTheOther) {
    Game game = carry_game();
    // ASSERT stops the test if the open was refused, since every later step assumes the door is
    // open.
    ASSERT_TRUE(open_target(game, "OAK DOOR").consumed_time);
    go_to(game, "hall");
    EXPECT_EQ(plain(open_target(game, "DOOR")), (Lines{"THE OAK DOOR IS ALREADY OPEN."}));
    // From the hall the door lies SOUTH, so the direction phrase reaches the same barrier.
    EXPECT_EQ(plain(close_target(game, "SOUTH")), (Lines{"YOU CLOSE THE OAK DOOR."}));
    go_to(game, "start");
    // Reading the state directly confirms the close from the hall changed the shared record, not
    // just the answer text.
    EXPECT_EQ(barrier(game, "OAK_DOOR").state(), "CLOSED");
    EXPECT_EQ(plain(close_target(game, "OAK DOOR")), (Lines{"THE OAK DOOR IS ALREADY CLOSED."}));
}

// An open attempt on a gate whose state is not known answers "DOES NOT OPEN". The state stays
// unknown and LOCKED, so the table's "IS LOCKED" answer needs state_known set first.
TEST(Containers, TryingALockedDoorTeachesNothing) {
    Game game = carry_game();
    EXPECT_EQ(plain(open_target(game, "CELL GATE")), (Lines{"THE CELL GATE DOES NOT OPEN."}));
    EXPECT_FALSE(barrier(game, "CELL_GATE").state_known());
    EXPECT_EQ(barrier(game, "CELL_GATE").state(), "LOCKED");
}

TEST(Containers, EnemiesRiseWithTheirLootAndNoContentsLine) {
    Game game = carry_game();
    go_to(game, "shrine");
    // Initiative: the player's die first, then the skeleton's and the mummy's.
    ScriptedRng rng{{1, 20, 20}, {1, 20, 1}, {1, 20, 1}};
    // game.rng points at the local rng, which must outlive every command that may draw from it.
    game.rng = &rng;
    const CommandResult opened = open_target(game, "SARCOPHAGUS");
    EXPECT_EQ(plain(opened),
              (Lines{"YOU OPEN THE SARCOPHAGUS.", "A MUMMY RISES FROM THE SARCOPHAGUS!",
                     "SKELETON AND MUMMY READY THEMSELVES.", "YOU ACT FIRST."}));
    EXPECT_TRUE(opened.consumed_time);
    const world::Room& shrine = game.world.current_room(game.player);
    EXPECT_EQ(shrine.enemies, (std::vector<std::string>{"SKELETON", "MUMMY"}));
    // The room's own definition keeps the skeleton's drop at index 0. The mummy's drop is released
    // under index 1, its position in the enemies list after the skeleton.
    EXPECT_EQ(shrine.def->enemy_drops, Json::parse(R"([{"enemy_index": 0, "items": {"OIL": 1}}])"));
    EXPECT_EQ(shrine.released_drops, Json::parse(R"([{"enemy_index": 1, "items": {"HERB": 2}}])"));
    const world::Container& sarcophagus = *game.world.containers.find("SARC_1");
    // The sarcophagus's release lists are emptied once moved into the room, which is why the
    // second open below finds nothing to release.
    EXPECT_TRUE(sarcophagus.released_enemies.empty());
    EXPECT_TRUE(sarcophagus.released_enemy_drops.empty());

    // Closed and opened again, it is only a sarcophagus.
    ASSERT_TRUE(close_target(game, "SARCOPHAGUS").consumed_time);
    EXPECT_EQ(plain(open_target(game, "SARCOPHAGUS")),
              (Lines{"YOU OPEN THE SARCOPHAGUS.", "IT IS EMPTY."}));
    // Reopening adds no enemy; the count stays at the skeleton plus the one mummy.
    EXPECT_EQ(shrine.enemies.size(), 2u);
}

// With more than one enemy the line becomes "ENEMIES RISE", the contents line comes before the
// readiness line, and same-named enemies are numbered. Four draws cover the player plus the three
// fighters in the readiness line.
TEST(Containers, SeveralEnemiesRiseAndTheContentsFollow) {
    Game game = carry_game();
    go_to(game, "shrine");
    ScriptedRng rng{{1, 20, 20}, {1, 20, 1}, {1, 20, 1}, {1, 20, 1}};
    game.rng = &rng;
    EXPECT_EQ(plain(open_target(game, "COFFIN")),
              (Lines{"YOU OPEN THE COFFIN.", "ENEMIES RISE FROM THE COFFIN!", "INSIDE IS x1 OIL.",
                     "SKELETON, BAT 1, AND BAT 2 READY THEMSELVES.", "YOU ACT FIRST."}));
    EXPECT_EQ(game.world.current_room(game.player).enemies,
              (std::vector<std::string>{"SKELETON", "BAT", "BAT"}));
}

// Existing combatant entries in room.state["combatants"] keep their hp and loot_resolved when
// released enemies are appended.
TEST(Containers, FightersAlreadyInTheRoomKeepTheirStateWhenNewcomersJoin) {
    Game game = carry_game();
    go_to(game, "shrine");
    world::Room& shrine = game.world.current_room(game.player);
    // The set_hp and set_loot_resolved calls below reach the room's stored state, as the checks on
    // fighters[0] show.
    std::vector<world::Combatant> before = world::living_enemies_in_room(game, shrine);
    ASSERT_EQ(before.size(), 1u);
    before.front().set_hp(0);  // the skeleton was slain and looted
    before.front().set_loot_resolved(true);
    ScriptedRng rng{{1, 20, 20}, {1, 20, 1}};  // initiative over the mummy alone
    game.rng = &rng;

    ASSERT_TRUE(open_target(game, "SARCOPHAGUS").consumed_time);
    // The combatants array keeps the old entry first and appends the mummy after it.
    const Json& fighters = shrine.state.at("combatants");
    ASSERT_EQ(fighters.size(), 2u);
    EXPECT_EQ(fighters[0].at("hp"), 0);
    EXPECT_EQ(fighters[0].at("loot_resolved"), true);
    EXPECT_EQ(fighters[1].at("name"), "MUMMY");
    // A fighter at 0 hp is left out of the living list, so only the mummy remains.
    const std::vector<world::Combatant> living = world::living_enemies_in_room(game, shrine);
    ASSERT_EQ(living.size(), 1u);
    EXPECT_EQ(living.front().label(), "MUMMY");
}

// Clearing is_locked does not open the chest: look still reports it closed, and only the open
// command shows its contents.
TEST(Containers, AnUnlockedChestStaysClosedUntilOpened) {
    Game game = carry_game();
    world::Container& chest = *game.world.containers.find("BONE_CHEST");
    chest.is_locked = false;
    EXPECT_EQ(plain(explore::look_container(game, "BONE_CHEST")), (Lines{"BONE CHEST IS CLOSED."}));
    EXPECT_EQ(plain(open_target(game, "BONE")),
              (Lines{"YOU OPEN THE BONE CHEST.", "INSIDE IS x2 POTION."}));
}

}  // namespace
}  // namespace korven::testing
