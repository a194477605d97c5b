/*
 * Checks the movement layer against a small fixture world. Most cases put the player in a room and
 * may change a barrier, the inventory or room state. They then run move, ascend or descend and
 * compare the tag-free output lines and the final floor and room. Separate tests cover visited
 * marking, stairs that stay unlocked, resolving typed passage words, and upper-casing of accented
 * authored names. The movement_result tests check how a move's lines become presentation blocks,
 * including the encounter phases and fight opening after arriving in an occupied room. Every test
 * builds a fresh Game from a fixture, so no state carries from one test to the next.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/combat/encounter_text.h"
#include "engine/explore/movement.h"
#include "navigation_fixture.h"
#include "support/scripted_rng.h"

namespace korven::explore {
namespace {

using namespace world;

using testing::barrier;
using testing::plain;
using testing::where;

// Every kind of route out of one crossing, plus the stair rooms.
const testing::FixtureWorld kRoutes{R"({
  "f": {"name": "FIRST", "rooms": {
    "start": {"name": "CROSSING", "desc": "ROADS MEET.",
      "exits": {"north": "door_room", "east": "thicket", "west": "gate_room",
                "south": "wall_room", "ne": "lock_room", "se": "open_room",
                "sw": "broken_room", "pond": "pool", "tower": "tower",
                "northwest": "far_room", "down": ["g", "cellar"], "in": "den"},
      "passages": {"pond": {"name": "STILL WATER", "aliases": ["WATER TUNNEL"]},
                   "tower": {"name": "WATCHTOWER"}},
      "locked_exits": {"ne": {"key": "KEY"}},
      "barriers": {
        "north": {"id": "oak_door", "name": "OAK DOOR", "description": "A heavy oak door."},
        "east": {"kind": "OVERGROWTH", "name": "THORNBRUSH"},
        "west": {"kind": "GATE", "name": "IRON GATE", "state": "LOCKED", "key": "KEY"},
        "south": {"kind": "WALL", "name": "CRUMBLING WALL"},
        "se": {"state": "open"},
        "sw": {"name": "SPLIT DOOR", "state": "BROKEN"}}},
    "door_room": {"name": "HALL", "desc": "A HALL.", "exits": {"south": "start"},
                  "barriers": {"south": {"id": "OAK_DOOR"}}},
    "thicket": {"name": "THICKET", "desc": "BRAMBLES.", "exits": {"west": "start"}},
    "gate_room": {"name": "GATEHOUSE", "desc": "BARS.", "exits": {"east": "start"}},
    "wall_room": {"name": "BEHIND THE WALL", "desc": "DUST.", "exits": {"north": "start"}},
    "lock_room": {"name": "STRONGROOM", "desc": "SAFE.", "exits": {"sw": "start"}},
    "open_room": {"name": "OPEN ROOM", "desc": "AIRY.", "exits": {"nw": "start"}},
    "broken_room": {"name": "SPLINTERS", "desc": "WRECKED.", "exits": {"ne": "start"}},
    "pool": {"name": "POOL", "desc": "STILL WATER.", "exits": {"out": "start"}},
    "tower": {"name": "TOWER", "desc": "HIGH.", "exits": {"out": "start"}},
    "far_room": {"name": "FAR ROOM", "desc": "FAR.", "exits": {"se": "start"}},
    "den": {"name": "DEN", "desc": "BONES.", "exits": {"out": "start"},
            "enemies": ["DIVER", "GHOUL"]},
    "keyed_stair": {"name": "KEYED STAIR", "desc": "A GATED FLIGHT.",
                    "stair_up": ["g", "loft"], "stair_up_key": "STAIR KEY"},
    "unlock_stair": {"name": "LOW LANDING", "desc": "STEPS.",
                     "stair_up": ["g", "attic"], "stair_up_unlocks": ["g", "attic", "down"]},
    "gated_stair": {"name": "GATED STAIR", "desc": "STEPS DOWN.", "stair_down": ["g", "cellar"],
                    "barriers": {"down": {"kind": "GATE", "name": "STAIR GATE",
                                          "state": "LOCKED"}}},
    "dead_end": {"name": "DEAD END", "desc": "RUBBLE.", "stair_down": ["g", "unbuilt"],
                 "future_destination": true}
  }},
  "g": {"name": "SECOND", "rooms": {
    "cellar": {"name": "CELLAR", "desc": "DAMP.", "exits": {"up": ["f", "start"]}},
    "loft": {"name": "LOFT", "desc": "DRY.", "stair_down": ["f", "keyed_stair"]},
    "attic": {"name": "ATTIC", "desc": "DUSTY.", "stair_down": ["f", "unlock_stair"],
              "stair_down_locked": true, "stair_down_key": "STAIR KEY"}
  }}
})"};

// Writes the two ids directly, so no exit, barrier, stair or visited logic runs; the caller must
// name a room that exists on that floor.
void place(Game& game, const std::string& floor, const std::string& room) {
    game.player.floor_id = floor;
    game.player.room_id = room;
}

// Picks the movement call that act makes; only Go passes the direction on, so the other two ignore
// it.
enum class Verb { Go, Ascend, Descend };

// Keeps only the text lines of the outcome, so a table row can compare them with a plain vector of
// strings.
std::vector<std::string> act(Game& game, Verb verb, const std::string& direction) {
    switch (verb) {
        case Verb::Go:
            return move(game, direction).lines;
        case Verb::Ascend:
            return ascend(game).lines;
        case Verb::Descend:
            return descend(game).lines;
    }
    // Reached only if verb holds a value outside the three enumerators; returning an empty list
    // avoids flowing off the end of a non-void function.
    return {};
}

// One row of the table: what labels the row in failure output, setup runs after placement and
// before the verb, lines is the expected output once plain has removed the colour tags, and
// ends_in is the expected location.
struct MoveCase {
    const char* what;
    const char* from;  // room on floor f
    std::function<void(Game&)> setup;
    Verb verb;
    const char* direction;
    std::vector<std::string> lines;
    // Written as floor id, a slash, then room id, the form where(game) returns, for example
    // f/start or g/cellar.
    const char* ends_in;
};

// Setup for rows that use the fixture exactly as written.
void nothing(Game&) {}

// Barriers are looked up by id. A barrier with no authored id is reached as
// F_START_<DIRECTION>_BARRIER, as the east and west rows show. start's oak_door and the hall's
// OAK_DOOR are one door, so changing it from one side changes both. The rows show several rules:
// an unexamined barrier answers only YOU CANNOT PASS; a locked exit answers like a missing one;
// three or more letters can select the one route they begin; an exit keyed northwest is not
// reached by nw.
const std::vector<MoveCase> kMoveCases = {
    {"a closed door never examined keeps its state to itself",
     "start",
     nothing,
     Verb::Go,
     "north",
     {"YOU CANNOT PASS THE OAK DOOR."},
     "f/start"},
    {"an examined closed door names its state",
     "start",
     [](Game& g) { barrier(g, "OAK_DOOR").set_state_known(true); },
     Verb::Go,
     "north",
     {"THE OAK DOOR IS CLOSED."},
     "f/start"},
    {"a door opened from the other side lets the player through",
     "start",
     [](Game& g) { barrier(g, "OAK_DOOR").set_state("OPEN"); },
     Verb::Go,
     "north",
     {"YOU GO NORTH.", "HALL"},
     "f/door_room"},
    {"the shared door blocks from its far side too",
     "door_room",
     nothing,
     Verb::Go,
     "south",
     {"YOU CANNOT PASS THE OAK DOOR."},
     "f/door_room"},
    {"a locked gate never examined",
     "start",
     nothing,
     Verb::Go,
     "west",
     {"YOU CANNOT PASS THE IRON GATE."},
     "f/start"},
    {"an examined locked gate",
     "start",
     [](Game& g) { barrier(g, "F_START_WEST_BARRIER").set_state_known(true); },
     Verb::Go,
     "west",
     {"THE IRON GATE IS LOCKED."},
     "f/start"},
    {"intact overgrowth never reveals a state, even when known",
     "start",
     [](Game& g) { barrier(g, "F_START_EAST_BARRIER").set_state_known(true); },
     Verb::Go,
     "east",
     {"YOU CANNOT PASS THE THORNBRUSH."},
     "f/start"},
    {"burnt overgrowth lets the player through",
     "start",
     [](Game& g) { barrier(g, "F_START_EAST_BARRIER").set_state("BROKEN"); },
     Verb::Go,
     "east",
     {"YOU GO EAST.", "THICKET"},
     "f/thicket"},
    {"an intact wall",
     "start",
     nothing,
     Verb::Go,
     "south",
     {"YOU CANNOT PASS THE CRUMBLING WALL."},
     "f/start"},
    {"a door authored open",
     "start",
     nothing,
     Verb::Go,
     "se",
     {"YOU GO SE.", "OPEN ROOM"},
     "f/open_room"},
    {"a broken door",
     "start",
     nothing,
     Verb::Go,
     "sw",
     {"YOU GO SW.", "SPLINTERS"},
     "f/broken_room"},
    {"a locked exit answers like a missing one",
     "start",
     nothing,
     Verb::Go,
     "ne",
     {"YOU CANNOT GO THAT WAY."},
     "f/start"},
    {"a locked exit whose flag arrived with a save",
     "start",
     [](Game& g) { g.world.current_room(g.player).state["exit_ne_unlocked"] = true; },
     Verb::Go,
     "ne",
     {"YOU GO NE.", "STRONGROOM"},
     "f/lock_room"},
    {"no exit that way", "start", nothing, Verb::Go, "out", {"YOU CANNOT GO THAT WAY."}, "f/start"},
    {"a named route by its key",
     "start",
     nothing,
     Verb::Go,
     "pond",
     {"YOU GO POND.", "POOL"},
     "f/pool"},
    {"a passage name",
     "start",
     nothing,
     Verb::Go,
     "STILL WATER",
     {"YOU GO POND.", "POOL"},
     "f/pool"},
    {"a passage alias",
     "start",
     nothing,
     Verb::Go,
     "water tunnel",
     {"YOU GO POND.", "POOL"},
     "f/pool"},
    {"a beginning that fits one route",
     "start",
     nothing,
     Verb::Go,
     "WATE",
     {"YOU GO POND.", "POOL"},
     "f/pool"},
    {"a beginning that fits two routes",
     "start",
     nothing,
     Verb::Go,
     "WAT",
     {"YOU CANNOT GO THAT WAY."},
     "f/start"},
    {"two letters never match by beginning",
     "start",
     nothing,
     Verb::Go,
     "WA",
     {"YOU CANNOT GO THAT WAY."},
     "f/start"},
    {"a route key's own beginning",
     "start",
     nothing,
     Verb::Go,
     "TOW",
     {"YOU GO TOWER.", "TOWER"},
     "f/tower"},
    {"an exit keyed with the long word cannot be taken by its short form",
     "start",
     nothing,
     Verb::Go,
     "nw",
     {"YOU CANNOT GO THAT WAY."},
     "f/start"},
    {"an exit to another floor",
     "start",
     nothing,
     Verb::Go,
     "down",
     {"YOU GO DOWN.", "CELLAR"},
     "g/cellar"},
    {"DESCEND takes an exit named down",
     "start",
     nothing,
     Verb::Descend,
     "",
     {"YOU GO DOWN.", "CELLAR"},
     "g/cellar"},
    {"UP without an exit or a stair",
     "start",
     nothing,
     Verb::Go,
     "up",
     {"YOU CANNOT GO THAT WAY."},
     "f/start"},
    {"ASCEND without a stair",
     "start",
     nothing,
     Verb::Ascend,
     "",
     {"YOU CANNOT ASCEND HERE."},
     "f/start"},
    {"DESCEND without a stair",
     "keyed_stair",
     nothing,
     Verb::Descend,
     "",
     {"YOU CANNOT DESCEND HERE."},
     "f/keyed_stair"},
    {"UP takes a keyed stair only with its key",
     "keyed_stair",
     nothing,
     Verb::Go,
     "up",
     {"YOU CANNOT ASCEND."},
     "f/keyed_stair"},
    {"UP climbs the stair of a room without an exit up",
     "keyed_stair",
     [](Game& g) { g.player.inventory.set("STAIR KEY", 1); },
     Verb::Go,
     "up",
     {"YOU ASCEND.", "LOFT"},
     "g/loft"},
    {"DOWN takes the stair of a room without an exit down",
     "dead_end",
     nothing,
     Verb::Go,
     "down",
     {"THE WAY BEYOND HAS NOT YET BEEN OPENED."},
     "f/dead_end"},
    {"the key in the player's inventory opens the stair",
     "keyed_stair",
     [](Game& g) { g.player.inventory.set("STAIR KEY", 1); },
     Verb::Ascend,
     "",
     {"YOU ASCEND.", "LOFT"},
     "g/loft"},
    {"the bag does not count as the inventory",
     "keyed_stair",
     [](Game& g) { g.world.bag().contents.set("STAIR KEY", 1); },
     Verb::Ascend,
     "",
     {"YOU CANNOT ASCEND."},
     "f/keyed_stair"},
    {"a stair that unlocks the far side",
     "unlock_stair",
     nothing,
     Verb::Ascend,
     "",
     {"YOU UNLOCK THE GATE FROM THIS SIDE.", "YOU ASCEND.", "ATTIC"},
     "g/attic"},
    {"a locked stair down without its key",
     "attic",
     nothing,
     Verb::Descend,
     "",
     {"YOU CANNOT DESCEND."},
     "g/attic"},
    {"a gate across the stair",
     "gated_stair",
     nothing,
     Verb::Descend,
     "",
     {"YOU CANNOT PASS THE STAIR GATE."},
     "f/gated_stair"},
    {"DOWN takes a stair behind a gate the same way",
     "gated_stair",
     nothing,
     Verb::Go,
     "down",
     {"YOU CANNOT PASS THE STAIR GATE."},
     "f/gated_stair"},
    {"a stair to a room not built yet",
     "dead_end",
     nothing,
     Verb::Descend,
     "",
     {"THE WAY BEYOND HAS NOT YET BEEN OPENED."},
     "f/dead_end"},
};

// Each row gets a new game, so a door opened or a key given in one row cannot change a later row.
TEST(Movement, RoutesStairsAndBarriers) {
    for (const MoveCase& c : kMoveCases) {
        // All rows share one test, so the trace names the row that failed.
        SCOPED_TRACE(c.what);
        Game game = testing::navigation_game(kRoutes);
        // attic is the only starting room the table takes from floor g; every other row starts on
        // floor f.
        place(game, c.from == std::string("attic") ? "g" : "f", c.from);
        // Setup runs after placement because some lambdas act on current_room, such as the row
        // that sets the saved exit flag on start.
        c.setup(game);
        // On success the second line is the new room's name without its colour tags, for example
        // POOL after going pond.
        EXPECT_EQ(plain(act(game, c.verb, c.direction)), c.lines);
        EXPECT_EQ(where(game), c.ends_in);
    }
}

// Entering the pool sets its visited flag. The tower, never entered, has no visited key at all
// rather than one set to false.
TEST(Movement, EnteringMarksTheRoomVisited) {
    Game game = testing::navigation_game(kRoutes);
    move(game, "pond");
    EXPECT_EQ(game.world.find_room("f", "pool")->state.value("visited", false), true);
    EXPECT_FALSE(game.world.find_room("f", "tower")->state.contains("visited"));
}

// The player climbs with the key, drops it and comes back down. The second climb still works
// without the key, so the first climb's unlock is kept in state rather than checked against the
// inventory again.
TEST(Movement, AKeyedStairStaysOpenOnceUnlocked) {
    Game game = testing::navigation_game(kRoutes);
    place(game, "f", "keyed_stair");
    game.player.inventory.set("STAIR KEY", 1);
    ascend(game);
    game.player.inventory.erase("STAIR KEY");
    descend(game);
    // Stops here if the descent failed, since the final climb would otherwise start from the wrong
    // room.
    ASSERT_EQ(where(game), "f/keyed_stair");
    EXPECT_EQ(plain(ascend(game).lines), (std::vector<std::string>{"YOU ASCEND.", "LOFT"}));
}

// The attic's stair down is locked and needs STAIR KEY, which the player never holds. It opens
// only because climbing from unlock_stair unlocked g/attic down.
TEST(Movement, ClimbingAnUnlockingStairOpensTheWayBackDown) {
    Game game = testing::navigation_game(kRoutes);
    place(game, "f", "unlock_stair");
    ascend(game);
    // A stair answers YOU DESCEND., where taking an exit named down answers YOU GO DOWN.
    EXPECT_EQ(plain(descend(game).lines),
              (std::vector<std::string>{"YOU DESCEND.", "LOW LANDING"}));
}

// The resolver returns the exit key that a word selects. It accepts the key itself, a passage name
// in any case with spaces around it, or a beginning such as NORTHW for northwest.
TEST(Movement, PassageWordsSelectExitsButNeverStairs) {
    Game game = testing::navigation_game(kRoutes);
    const Room& start = game.world.current_room(game.player);
    EXPECT_EQ(resolve_passage_direction(start, "pond"), "pond");
    EXPECT_EQ(resolve_passage_direction(start, "  still water "), "pond");
    EXPECT_EQ(resolve_passage_direction(start, "NORTHW"), "northwest");
    // WAT begins both WATER TUNNEL and WATCHTOWER, so it selects nothing; WATE fits only the pond.
    EXPECT_EQ(resolve_passage_direction(start, "WAT"), std::nullopt);
    const Room& loft = *game.world.find_room("g", "loft");
    // The loft has a stair down but no exits, so neither down nor STAIRS resolves to a route.
    EXPECT_EQ(resolve_passage_direction(loft, "down"), std::nullopt);
    EXPECT_EQ(resolve_passage_direction(loft, "STAIRS"), std::nullopt);
}

// Authored names written in lower case with accents: they are upper-cased as Unicode does, as typed
// text is, so the phrase the parser makes of a typed name finds them and views show them in
// capitals.
const testing::FixtureWorld kAccentedNames{R"({
  "f": {"name": "FIRST", "rooms": {
    "start": {"name": "FORGE", "desc": "HOT.", "exits": {"east": "hall", "west": "yard"},
      "passages": {"east": {"name": "salle d'épée", "aliases": ["forêt"]}},
      "barriers": {"west": {"kind": "gate", "name": "grille forgée"}}},
    "hall": {"name": "HALL", "desc": "BLADES.", "exits": {"west": "start"}},
    "yard": {"name": "YARD", "desc": "MUD.", "exits": {"east": "start"}}
  }}
})"};

// Typed upper-case accented text finds the lower-case authored names, and the three-letter
// beginning FOR selects the route through its alias.
TEST(Movement, AuthoredNamesAreUpperCasedAsUnicodeDoes) {
    Game game = testing::navigation_game(kAccentedNames);
    const Room& start = game.world.current_room(game.player);
    EXPECT_EQ(resolve_passage_direction(start, "SALLE D'ÉPÉE"), "east");
    EXPECT_EQ(resolve_passage_direction(start, "FORÊT"), "east");
    EXPECT_EQ(resolve_passage_direction(start, "FOR"), "east");  // a beginning of FORÊT
    // The barrier's authored name grille forgée is shown in capitals, É included.
    EXPECT_EQ(plain(move(game, "west").lines),
              (std::vector<std::string>{"YOU CANNOT PASS THE GRILLE FORGÉE."}));
    move(game, "SALLE D'ÉPÉE");
    EXPECT_EQ(where(game), "f/hall");
}

// Each direction is refused for a different reason: an unexamined door, a locked exit, no exit,
// and an ambiguous beginning. Each still gives exactly one line, no presentation blocks, and a
// spent turn.
TEST(MovementResult, ARefusalIsItsLinesAloneAndSpendsTheTurn) {
    Game game = testing::navigation_game(kRoutes);
    for (const char* direction : {"north", "ne", "out", "WAT"}) {
        SCOPED_TRACE(direction);
        CommandResult result = movement_result(game, move(game, direction));
        EXPECT_EQ(result.lines.size(), 1u);
        EXPECT_TRUE(result.presentation.empty());
        EXPECT_TRUE(result.consumed_time);
    }
    // Once the door has been examined, the refusal names its state, but the result still carries
    // no blocks.
    barrier(game, "OAK_DOOR").set_state_known(true);
    CommandResult closed = movement_result(game, move(game, "north"));
    EXPECT_EQ(closed.lines, (std::vector<std::string>{"THE OAK DOOR IS CLOSED."}));
    EXPECT_TRUE(closed.presentation.empty());
}

// A successful move puts the action line and the full tagged view of the new room into the lines.
// The same lines form one Instant block.
TEST(MovementResult, AMoveShowsTheActionLineThenTheNewRoom) {
    Game game = testing::navigation_game(kRoutes);
    CommandResult result = movement_result(game, move(game, "pond"));
    const std::vector<std::string> expected = {"YOU GO POND.", "[ORANGE]POOL[/]",
                                               "[GOLD]STILL WATER.[/]", "YOU CAN SEE:", "* OUT"};
    EXPECT_EQ(result.lines, expected);
    ASSERT_EQ(result.presentation.size(), 1u);
    EXPECT_EQ(result.presentation[0].mode, content::BlockMode::Instant);
    EXPECT_EQ(result.presentation[0].lines, expected);
    EXPECT_TRUE(result.consumed_time);
}

// In the result, the unlock line takes the place of YOU ASCEND. that ascend itself returns, and
// the attic's view follows it.
TEST(MovementResult, TheUnlockLineStandsForTheClimb) {
    Game game = testing::navigation_game(kRoutes);
    place(game, "f", "unlock_stair");
    CommandResult result = movement_result(game, ascend(game));
    EXPECT_EQ(plain(result),
              (std::vector<std::string>{"YOU UNLOCK THE GATE FROM THIS SIDE.", "ATTIC", "DUSTY.",
                                        "YOU CAN SEE:", "* STAIRS DOWN"}));
}

// Unlike the refusals above, this message is followed by the view of dead_end, since the player
// has not moved.
TEST(MovementResult, AStairToNowhereShowsTheRoomThePlayerIsStillIn) {
    Game game = testing::navigation_game(kRoutes);
    place(game, "f", "dead_end");
    CommandResult result = movement_result(game, descend(game));
    EXPECT_EQ(plain(result),
              (std::vector<std::string>{"THE WAY BEYOND HAS NOT YET BEEN OPENED.", "DEAD END",
                                        "RUBBLE.", "YOU CAN SEE:", "* STAIRS DOWN"}));
}

// A stand-in for the combat layer's start of a fight: the encounter phases first, as the real
// one gives them, then what follows the initiative; nothing while a fight is stored.
std::vector<std::string> start_fight(Game& game) {
    // A stored combat entry means the fight has already begun, so a later arrival adds no fight
    // lines.
    Room& room = game.world.current_room(game.player);
    if (room.state.contains("combat")) return {};
    // The entry is stored before the lines are built, so the guard above stops any second call.
    room.state["combat"] = Json{{"turn", "player"}};
    // The encounter phases come first, as the third argument of movement_result expects them.
    std::vector<std::string> lines = combat::battle_intro_lines(game);
    lines.insert(lines.end(), {"HOLY DIVER AND GHOUL READY THEMSELVES.", "YOU ACT FIRST."});
    return lines;
}

// With start_fight passed in, the arrival view, one Instant phase, two Dialogue phases and the
// fight's opening each become a separate block.
TEST(MovementResult, EncounterPhasesThenTheFightAsTheirOwnBlocks) {
    Game game = testing::navigation_game(kRoutes);
    CommandResult result = movement_result(game, move(game, "in"), start_fight);

    ASSERT_EQ(result.presentation.size(), 5u);
    EXPECT_EQ(plain(result.presentation[0].lines),
              (std::vector<std::string>{"YOU GO IN.", "DEN", "BONES.",
                                        "YOU CAN SEE:", "* HOLY DIVER", "* GHOUL", "* OUT"}));
    EXPECT_EQ(result.presentation[1].mode, content::BlockMode::Instant);
    EXPECT_EQ(result.presentation[1].lines, (std::vector<std::string>{"THE WATER STIRS."}));
    EXPECT_EQ(result.presentation[2].mode, content::BlockMode::Dialogue);
    EXPECT_EQ(result.presentation[2].lines, (std::vector<std::string>{"I HAVE WAITED.", "COME."}));
    EXPECT_EQ(result.presentation[3].mode, content::BlockMode::Dialogue);
    EXPECT_EQ(result.presentation[3].lines,
              (std::vector<std::string>{"A GHOUL LURCHES OUT.", "IT SNIFFS THE AIR."}));
    EXPECT_EQ(result.presentation[4].mode, content::BlockMode::Instant);
    EXPECT_EQ(
        result.presentation[4].lines,
        (std::vector<std::string>{"HOLY DIVER AND GHOUL READY THEMSELVES.", "YOU ACT FIRST."}));

    // The lines hold everything once: the opening, then every line of the fight's start.
    std::vector<std::string> expected = result.presentation[0].lines;
    expected.insert(expected.end(), {"THE WATER STIRS.", "I HAVE WAITED.", "COME.",
                                     "A GHOUL LURCHES OUT.", "IT SNIFFS THE AIR.",
                                     "HOLY DIVER AND GHOUL READY THEMSELVES.", "YOU ACT FIRST."});
    EXPECT_EQ(result.lines, expected);
}

TEST(MovementResult, ReturningToARunningFightShowsThePhasesAgainAndNothingMore) {
    Game game = testing::navigation_game(kRoutes);
    movement_result(game, move(game, "in"), start_fight);
    // Leaves with move alone, so the room's stored combat entry stays in place.
    move(game, "out");
    CommandResult again = movement_result(game, move(game, "in"), start_fight);

    // The phases are shown again, but start_fight returns nothing because combat is stored, which
    // leaves four blocks.
    ASSERT_EQ(again.presentation.size(), 4u);
    EXPECT_EQ(again.presentation[1].lines, (std::vector<std::string>{"THE WATER STIRS."}));
    EXPECT_EQ(again.presentation[3].lines.back(), "IT SNIFFS THE AIR.");
    // The repeated phases appear only in the blocks; the lines hold just the arrival view.
    EXPECT_EQ(again.lines, again.presentation[0].lines);
}

// Without a third argument, movement_result opens the fight itself, drawing initiative from
// game.rng.
TEST(MovementResult, ArrivingAmongEnemiesOpensTheFightAfterTheirPhases) {
    Game game = testing::navigation_game(kRoutes);
    // The initiative dice: the hero's first, then each enemy's; the hero wins.
    testing::ScriptedRng rng{{1, 20, 20}, {1, 20, 1}, {1, 20, 1}};
    // game.rng points at this local object, which must outlive every call below that rolls dice.
    game.rng = &rng;
    CommandResult result = movement_result(game, move(game, "in"));

    ASSERT_EQ(result.presentation.size(), 5u);
    EXPECT_EQ(result.presentation[3].lines.back(), "IT SNIFFS THE AIR.");
    EXPECT_EQ(
        result.presentation[4].lines,
        (std::vector<std::string>{"HOLY DIVER AND GHOUL READY THEMSELVES.", "YOU ACT FIRST."}));
}

}  // namespace
}  // namespace korven::explore
