// BREAK / SMASH: walls, crates, the crate question, gold draws and creatures that burst out.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/objects/breaking.h"
#include "support/scripted_rng.h"
#include "unit/world/navigation_fixture.h"

namespace korven::objects {
namespace {

using Lines = std::vector<std::string>;

// There are four rooms. start holds two CRATEs and a CHEST, plus a breakable north wall shared
// with vault through the id CRUMBLE, plus THORNS that only burn. vault holds CRATE_3 with two
// coins, an OIL and a gold range of 0 to 4, and also a breakable door with no break_text. nest
// holds two crates that release enemies beside a SKELETON already there. CRATE_1's gold range is
// 15 to 15.
const testing::FixtureWorld kStoreroom{
    R"({
  "f": {"name": "FIRST", "rooms": {
    "start": {"name": "STOREROOM", "desc": "CRATES.",
              "containers": ["CRATE_1", "CRATE_2", "CHEST_1"],
              "exits": {"north": "vault", "east": "nest", "west": "thicket"},
              "barriers": {
                "north": {"id": "CRUMBLE", "kind": "WALL", "name": "CRUMBLING WALL",
                          "breakable": true, "break_text": "the mortar gives."},
                "west": {"kind": "OVERGROWTH", "name": "THORNS", "burn_tool": "TORCH"}}},
    "vault": {"name": "VAULT", "desc": "DUST.", "containers": ["CRATE_3"],
              "exits": {"south": "start", "east": "nest"},
              "barriers": {"south": {"id": "CRUMBLE"},
                           "east": {"kind": "DOOR", "name": "OLD DOOR", "breakable": true}}},
    "nest": {"name": "NEST", "desc": "DROPPINGS.", "containers": ["CRATE_4", "CRATE_5"],
             "items": {"OIL": 1}, "enemies": ["SKELETON"],
             "exits": {"west": "start"}},
    "thicket": {"name": "THICKET", "desc": "THORNS.", "exits": {"east": "start"}}
  }}
})",
    R"({
  "CRATE_1": {"name": "CRATE", "floor_id": "f", "room_id": "start",
              "contents": {"HERB": 1}, "gold_min": 15, "gold_max": 15},
  "CRATE_2": {"name": "CRATE", "floor_id": "f", "room_id": "start"},
  "CHEST_1": {"name": "CHEST", "floor_id": "f", "room_id": "start"},
  "CRATE_3": {"name": "CRATE", "floor_id": "f", "room_id": "vault",
              "contents": {"GOLD COIN": 2, "OIL": 1}, "gold_min": 0, "gold_max": 4},
  "CRATE_4": {"name": "CRATE", "floor_id": "f", "room_id": "nest",
              "released_enemies": ["BAT"],
              "released_enemy_drops": [{"enemy_index": 0, "items": {"HERB": 1}}]},
  "CRATE_5": {"name": "CRATE", "floor_id": "f", "room_id": "nest",
              "contents": {"OIL": 1}, "released_enemies": ["BAT", "GHOUL"]}
})"};

// The navigation fixture's items, with the coins that crates spill.
world::Game storeroom_game() {
    // Crates spill GOLD COIN, so it is added as a weightless item. The content is validated after
    // that addition, so a fixture mistake fails here rather than inside a test.
    Json content = testing::navigation_content(kStoreroom);
    content["items"]["GOLD COIN"] = Json{{"description", "A COIN."}, {"weight", 0}};
    content::validate_content(content);
    return world::Game(content::form_tables(std::move(content)));
}

// Each test gets a fresh game whose draws come from the scripted rng. Tests that need other draws
// point game.rng elsewhere.
class Breaking : public ::testing::Test {
  protected:
    world::Game game = storeroom_game();
    testing::ScriptedRng rng;

    // The game keeps only a pointer to rng. Both are members of the same fixture, so rng lives as
    // long as game does.
    void SetUp() override { game.rng = &rng; }
    void go_to(const std::string& room) { game.player.room_id = room; }
    // Follows player.room_id, so after go_to it is the new room.
    world::Room& room() { return game.world.current_room(game.player); }
    world::Container& container(const std::string& id) { return *game.world.containers.find(id); }
    // Lists the room's stacks in their stored order, in the same "xN NAME" form that the SPILLED
    // line uses.
    Lines floor() {
        Lines out;
        for (const auto& [item, quantity] : room().items)
            out.push_back("x" + std::to_string(quantity) + " " + item);
        return out;
    }
};

// In vault there is no north exit, so NORTH falls through to the container lookup. THORNS is a
// barrier that burns but cannot be broken.
TEST_F(Breaking, BarrierRefusalsSpendNoTime) {
    struct Case {
        const char* room;
        const char* phrase;
        const char* line;
    } cases[] = {
        {"start", "", "BREAK WHAT?"},
        {"start", "THORNS", "THE THORNS CANNOT BE BROKEN."},
        {"start", "BARREL", "NO SUCH CONTAINER."},
        {"start", "BAG", "NO SUCH CONTAINER."},
        {"start", "CHEST", "THE CHEST IS NOT MEANT TO BE BROKEN."},
        {"vault", "NORTH", "NO SUCH CONTAINER."},
    };
    // One game serves every case. go_to only moves the player, and each refusal is expected to
    // spend no time.
    for (const Case& c : cases) {
        go_to(c.room);
        const world::CommandResult result = break_target(game, c.phrase);
        EXPECT_EQ(result.lines, (Lines{c.line})) << c.phrase;
        EXPECT_FALSE(result.consumed_time) << c.phrase;
    }
}

TEST_F(Breaking, BreakableBarrierIsSmashedForGoodFromBothSides) {
    // WALL picks the north barrier by its kind. Its break_text comes back upper-cased.
    const world::CommandResult smashed = break_target(game, "WALL");
    EXPECT_EQ(smashed.lines, (Lines{"THE MORTAR GIVES."}));
    EXPECT_TRUE(smashed.consumed_time);
    // Barrier state is read by id, so BROKEN here also holds for vault's south side.
    world::Barrier wall = testing::barrier(game, "CRUMBLE");
    EXPECT_EQ(wall.state(), "BROKEN");
    EXPECT_TRUE(wall.state_known());

    go_to("vault");
    // From vault, SOUTH names the same CRUMBLE barrier by direction. Breaking it again spends no
    // time.
    const world::CommandResult again = break_target(game, "SOUTH");
    EXPECT_EQ(again.lines, (Lines{"THE CRUMBLING WALL IS ALREADY BROKEN."}));
    EXPECT_FALSE(again.consumed_time);
    // A breakable door without its own text.
    EXPECT_EQ(break_target(game, "DOOR").lines, (Lines{"YOU SMASH THROUGH THE OLD DOOR."}));
}

TEST_F(Breaking, CrateSpillsItsContentsAndItsGoldOntoTheFloor) {
    // One draw is scripted as low, high and result, matching CRATE_1's range of 15 to 15 and
    // yielding 15 coins. draws_left at the end shows that the second crate drew nothing.
    rng.add_draw(15, 15, 15);
    const world::CommandResult smashed = break_target(game, "CRATE 1");
    EXPECT_EQ(smashed.lines, (Lines{"YOU SMASH THE CRATE.", "SPILLED: x1 HERB, x15 GOLD COIN"}));
    EXPECT_TRUE(smashed.consumed_time);
    // The crate's contents are spilled before its gold.
    EXPECT_EQ(floor(), (Lines{"x1 HERB", "x15 GOLD COIN"}));
    const world::Container& crate = container("CRATE_1");
    EXPECT_TRUE(crate.is_broken);
    EXPECT_FALSE(crate.is_open);
    EXPECT_TRUE(crate.contents.empty());
    // The smashed crate leaves the room's list but still exists in world.containers.
    EXPECT_EQ(room().containers, (std::vector<std::string>{"CRATE_2", "CHEST_1"}));

    // The other crate no longer needs a number; the smashed one is still CRATE 1.
    EXPECT_EQ(break_target(game, "CRATE 1").lines, (Lines{"THE CRATE IS ALREADY BROKEN."}));
    // CRATE now matches only CRATE_2, which has no contents and no gold range, so nothing spills
    // and no draw is made.
    EXPECT_EQ(break_target(game, "CRATE").lines,
              (Lines{"YOU SMASH THE CRATE.", "NOTHING SPILLS OUT."}));
    EXPECT_EQ(rng.draws_left(), 0u);
}

// The crate holds 2 coins and the draw gives 3. The 3 replace the crate's 2 in their place before
// OIL, and the 1 coin already on the floor joins them: 1 + 3 = 4.
TEST_F(Breaking, GoldDrawReplacesTheCratesCoinsInTheirPlace) {
    go_to("vault");
    room().items.set("GOLD COIN", 1);
    rng.add_draw(0, 4, 3);
    EXPECT_EQ(break_target(game, "CRATE").lines,
              (Lines{"YOU SMASH THE CRATE.", "SPILLED: x3 GOLD COIN, x1 OIL"}));
    // Spilled stacks join what already lies there.
    EXPECT_EQ(floor(), (Lines{"x4 GOLD COIN", "x1 OIL"}));
}

// A draw of 0 leaves the crate's own 2 coins as they were.
TEST_F(Breaking, GoldDrawOfNothingSpillsNoCoinsAndKeepsTheCratesOwn) {
    go_to("vault");
    rng.add_draw(0, 4, 0);
    EXPECT_EQ(break_target(game, "CRATE").lines,
              (Lines{"YOU SMASH THE CRATE.", "SPILLED: x2 GOLD COIN, x1 OIL"}));
    EXPECT_EQ(floor(), (Lines{"x2 GOLD COIN", "x1 OIL"}));
}

// In start, SECOND CRATE selects CRATE_2 directly.
TEST_F(Breaking, SeveralCratesAskWhichAndRememberTheQuestion) {
    const world::CommandResult asked = break_target(game, "SECOND CRATE");
    // An ordinal picks at once.
    EXPECT_EQ(asked.lines, (Lines{"YOU SMASH THE CRATE.", "NOTHING SPILLS OUT."}));
    EXPECT_TRUE(container("CRATE_2").is_broken);

    go_to("nest");
    // CRA matches both nest crates. Nothing is broken or spent, and the verb and the phrase as
    // typed are saved so that a numbered answer can finish the action.
    const world::CommandResult question = break_target(game, "CRA");
    EXPECT_EQ(question.lines, (Lines{"WHICH CRATE?", "1. CRATE 1", "2. CRATE 2"}));
    EXPECT_FALSE(question.consumed_time);
    EXPECT_EQ(room().state["pending_container_action"],
              (Json{{"verb", "break"}, {"target", "CRA"}}));
    EXPECT_FALSE(container("CRATE_4").is_broken);
}

// The enemies' turn that an ambush runs draws as the enemies' rules say; these tests are about
// what the smash itself answers before it, so any draw gets its lowest value.
class LowestDraws : public world::Rng {
  public:
    // Always returns the low end of the range, so any later enemy draws stay predictable.
    int randint(int low, int /*high*/) override { return low; }
};

// The first lines of an answer (all of them when there are fewer).
Lines first(const Lines& lines, size_t count) {
    // min keeps the end iterator in range when the answer has fewer lines than count.
    return Lines(lines.begin(),
                 lines.begin() + static_cast<std::ptrdiff_t>(std::min(count, lines.size())));
}

// Clearing the SKELETON means no fight is running. CRATE_4's drop entry moves to the room's
// released_drops and combat starts. The crate's released list is emptied, so the BAT cannot be
// released twice.
TEST_F(Breaking, CreatureBurstsOutAndAmbushesWhenNoFightRuns) {
    LowestDraws draws;
    game.rng = &draws;
    go_to("nest");
    room().enemies.clear();
    const world::CommandResult smashed = break_target(game, "CRATE 1");
    // The enemies' turn follows in the same answer: the player does not get the first move.
    EXPECT_EQ(first(smashed.lines, 3),
              (Lines{"YOU SMASH THE CRATE.", "A BAT BURSTS OUT!", "THE BAT SWOOPS TOWARD YOU."}));
    EXPECT_TRUE(smashed.consumed_time);
    EXPECT_EQ(room().enemies, (std::vector<std::string>{"BAT"}));
    EXPECT_EQ(room().released_drops, Json::parse(R"([{"enemy_index": 0, "items": {"HERB": 1}}])"));
    EXPECT_TRUE(room().state.contains("combat"));
    EXPECT_TRUE(container("CRATE_4").released_enemies.empty());
}

// The newcomers are appended after the SKELETON, and the turn stays with the player. The crate's
// OIL joins the OIL already in nest: 1 + 1 = 2.
TEST_F(Breaking, NewcomersJoinARunningFightWithoutAnAmbush) {
    go_to("nest");
    room().state["combat"] = Json{{"turn", "player"}};
    const world::CommandResult smashed = break_target(game, "CRATE 2");
    EXPECT_EQ(smashed.lines,
              (Lines{"YOU SMASH THE CRATE.", "SPILLED: x1 OIL", "ENEMIES BURST OUT!"}));
    EXPECT_EQ(room().enemies, (std::vector<std::string>{"SKELETON", "BAT", "GHOUL"}));
    EXPECT_EQ(room().state["combat"]["turn"], "player");
    EXPECT_EQ(floor(), (Lines{"x2 OIL"}));
}

// The SKELETON is present but no combat is set, so all three enemies are named in one approaching
// line.
TEST_F(Breaking, SeveralCreaturesOutsideAFightAreAnnouncedTogether) {
    LowestDraws draws;
    game.rng = &draws;
    go_to("nest");
    const world::CommandResult smashed = break_target(game, "CRATE 2");
    EXPECT_EQ(first(smashed.lines, 4),
              (Lines{"YOU SMASH THE CRATE.", "SPILLED: x1 OIL", "ENEMIES BURST OUT!",
                     "SKELETON, BAT, AND GHOUL ARE APPROACHING."}));
}

}  // namespace
}  // namespace korven::objects
