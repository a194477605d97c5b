/*
 * Tests how typed phrases resolve to names within the player's reach. This covers the word
 * matcher, resolve_name over plain pools, item stacks and the game's default pool, and container
 * ordinals with the numbered question that follows an ambiguous container. It also covers
 * barriers, found by route, kind, name or alias, and vendors found by id or name. kStoreroom gives
 * the rooms, containers and vendors as three JSON texts. Most tests start in "start", and place
 * moves the player to another room of floor "f". The pending container question lives in
 * room.state["pending_container_action"] and stays until cleared.
 */
#include <gtest/gtest.h>

#include "engine/world/container_question.h"
#include "engine/world/name_resolution.h"
#include "navigation_fixture.h"

namespace korven::world {
namespace {

using Lines = std::vector<std::string>;

// "start" holds three CRATEs defined in the order CRATE_1, CRATE_2, CRATE_3, with other containers
// between them. "market" lists SMITH, whose own record places him in "start". "twin" uses one
// barrier id on two routes, "gates" holds two GATE-kind barriers, and "thicket" has an OVERGROWTH.
const testing::FixtureWorld kStoreroom{
    R"({
  "f": {"name": "FIRST", "rooms": {
    "start": {"name": "STOREROOM", "desc": "SHELVES.",
      "containers": ["CRATE_1", "BARREL_1", "CRATE_2", "IRON_CHEST", "CRATE_3"],
      "items": {"HERB": 1}, "vendors": ["SMITH"], "enemies": ["PLAGUE BAT", "SKELETON"],
      "exits": {"north": "market", "east": "twin", "se": "gates"},
      "stair_down": ["f", "market"],
      "barriers": {
        "north": {"name": "OAK DOOR"},
        "down": {"kind": "GATE", "name": "IRON GATE", "aliases": ["PORTCULLIS"]}}},
    "market": {"name": "MARKET", "desc": "STALLS.", "vendors": ["BAKER", "COOK", "SMITH"],
               "containers": ["BARREL_9"], "exits": {"south": "start"}},
    "twin": {"name": "TWIN GATES", "desc": "TWO ARCHES.",
             "exits": {"west": "start", "gap": "start"},
             "barriers": {"west": {"id": "TWIN_GATE", "kind": "GATE"},
                          "gap": {"id": "TWIN_GATE"}}},
    "gates": {"name": "GATEHOUSE", "desc": "IRON EVERYWHERE.",
              "exits": {"nw": "start", "north": "market"},
              "barriers": {"nw": {"kind": "GATE", "name": "OLD GATE"},
                           "north": {"kind": "GATE", "name": "NEW GATE"}}},
    "thicket": {"name": "THICKET", "desc": "THORNS.", "exits": {"ne": "start"},
                "barriers": {"ne": {"kind": "OVERGROWTH", "name": "BRAMBLES"}}}
  }}
})",
    R"({
  "CRATE_1": {"name": "CRATE", "floor_id": "f", "room_id": "start", "contents": {"OIL": 1}},
  "BARREL_1": {"name": "BARREL", "floor_id": "f", "room_id": "start"},
  "CRATE_2": {"name": "CRATE", "floor_id": "f", "room_id": "start"},
  "IRON_CHEST": {"name": "IRON CHEST", "kind": "CHEST", "floor_id": "f", "room_id": "start",
                 "contents": {"CHEST KEY": 1}},
  "BARREL_9": {"name": "BARREL", "floor_id": "f", "room_id": "market"},
  "CRATE_3": {"name": "CRATE", "floor_id": "f", "room_id": "start"}
})",
    R"({
  "SMITH": {"name": "OLD SMITH", "greeting": "HM.", "repeat_greeting": "HM.", "farewell": "HM.",
            "inventory": {}, "floor_id": "f", "room_id": "start"},
  "BAKER": {"name": "ROSA THE BAKER", "greeting": "HI.", "repeat_greeting": "HI.",
            "farewell": "BYE.", "inventory": {}, "floor_id": "f", "room_id": "market"},
  "COOK": {"name": "COOK", "greeting": "HI.", "repeat_greeting": "HI.", "farewell": "BYE.",
           "inventory": {}, "floor_id": "f", "room_id": "market"}
})"};

// Moves the player without walking, so the test needs no exits or barriers to reach a room.
void place(Game& game, const std::string& room) {
    game.player.floor_id = "f";
    game.player.room_id = room;
}

TEST(PhraseMatchesName, WordsAndBeginnings) {
    struct Case {
        const char* phrase;
        const char* name;
        bool matches;
    };
    const Case cases[] = {
        {"IRON CHEST", "IRON CHEST", true},
        {"KEY", "CHEST KEY", true},               // any whole word
        {"BAR", "BARREL", true},                  // three characters begin a word
        {"CHE", "IRON CHEST", true},              // ... any word
        {"BA", "BARREL", false},                  // two are too few
        {"BA", "BA", true},                       // unless the word is exactly that
        {"IRO CHE", "IRON CHEST", true},          // word by word
        {"IR CHEST", "IRON CHEST", false},        // every word needs three characters to be short
        {"CHEST IRON", "IRON CHEST", false},      // in order
        {"IRON CHEST", "IRON CHEST KEY", false},  // several words need as many in the name
        {"IRON", "IRON CHEST KEY", true},
        {"IRON CHEST", "CHEST", false},
        {"BARREL TAP", "BARREL_TAP", true},  // a name with underscores is spoken with blanks
        {"TAP", "BARREL_TAP", true},
        {"BARREL_TAP", "BARREL_TAP", true},
        {"", "BARREL", false},
        {"ÉPÉ", "ÉPÉE", true},  // characters, not bytes, are counted
    };
    // Together the cases mean: a one-word phrase may match any word of the name. A longer phrase
    // needs as many words as the name, matched pair by pair in order. Each word must equal the
    // name's word or begin it with at least three characters.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.phrase) + " / " + c.name);
        EXPECT_EQ(phrase_matches_name(c.phrase, c.name), c.matches);
    }
}

// Worked cases: an exact name beats partial matches, so KEY wins over CHEST KEY. Two distinct
// partial matches leave no name and set ambiguous. The phrase is trimmed and upper-cased first. No
// match, an empty phrase or an empty pool give neither a name nor ambiguity.
TEST(ResolveName, AnExactNameWinsAndSeveralMatchesAreAmbiguous) {
    struct Case {
        std::vector<std::string> pool;
        const char* phrase;
        std::optional<std::string> name;
        bool ambiguous;
    };
    const Case cases[] = {
        {{"CHEST KEY", "KEY"}, "KEY", "KEY", false},
        {{"CHEST KEY", "GOLDEN KEY"}, "KEY", std::nullopt, true},
        {{"CHEST KEY", "GOLDEN KEY"}, "GOL", "GOLDEN KEY", false},
        {{"CHEST KEY", "GOLDEN KEY"}, "  golden key ", "GOLDEN KEY", false},
        {{"BARREL", "BAG"}, "BA", std::nullopt, false},
        {{"BARREL", "BAG"}, "BAR", "BARREL", false},
        {{"HERB", "HERB"}, "HER", "HERB", false},  // one name twice is still one name
        {{"HERB"}, "", std::nullopt, false},
        {{}, "HERB", std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phrase);
        // The pool is passed as a span, so the vector's names are read in place with no container
        // type of their own.
        const NameMatch found = resolve_name(c.phrase, std::span<const std::string>(c.pool));
        EXPECT_EQ(found.name, c.name);
        EXPECT_EQ(found.ambiguous, c.ambiguous);
    }
}

TEST(ResolveName, OverItemStacks) {
    ItemStacks stacks;
    stacks.set("CHEST KEY", 1);
    stacks.set("GOLDEN KEY", 2);
    // Over stacks the item names form the pool, so both keys match KEY; once a stack named KEY
    // exists, the exact name wins.
    EXPECT_TRUE(resolve_name("KEY", stacks).ambiguous);
    EXPECT_EQ(resolve_name("CHE", stacks).name, "CHEST KEY");
    stacks.set("KEY", 1);
    EXPECT_EQ(resolve_name("KEY", stacks).name, "KEY");
}

TEST(ResolveName, TheDefaultPool) {
    Game game = testing::navigation_game(kStoreroom);
    game.player.eq_l = "DAGGER";
    // The default pool is sorted. It holds the bag, the current room's container ids and their
    // contents, its items, its enemies, its vendor ids and held equipment. BARREL_9 is absent
    // because it stands in another room.
    EXPECT_EQ(candidate_names(game),
              (Lines{"BAG", "BARREL_1", "CHEST KEY", "CRATE_1", "CRATE_2", "CRATE_3", "DAGGER",
                     "HERB", "IRON_CHEST", "OIL", "PLAGUE BAT", "SKELETON", "SMITH"}));
    game.world.bag().is_open = true;
    const Lines open = candidate_names(game);
    // Opening the bag brings its contents, such as TORCH, into the pool.
    EXPECT_NE(std::find(open.begin(), open.end(), "TORCH"), open.end());
    EXPECT_EQ(resolve_name(game, "PLAG").name, "PLAGUE BAT");
}

TEST(SplitContainerOrdinal, FrontBackAndDigits) {
    struct Case {
        const char* phrase;
        const char* base;
        std::optional<int> number;
    };
    // Worked cases: a word ordinal may come before or after the base, and digits work at the end.
    // The base is upper-cased ("crate 12" gives CRATE, 12). An ordinal alone leaves an empty base,
    // and "2B" is not a number, so the whole phrase stays as the base.
    const Case cases[] = {
        {"SECOND CRATE", "CRATE", 2},
        {"CRATE TWO", "CRATE", 2},
        {"TWO CRATE", "CRATE", 2},
        {"crate 12", "CRATE", 12},
        {"FIFTH", "", 5},
        {"IRON CHEST", "IRON CHEST", {}},
        {"  ", "", {}},
        {"CRATE 2B", "CRATE 2B", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phrase);
        const OrdinalPhrase split = split_container_ordinal(c.phrase);
        EXPECT_EQ(split.base, c.base);
        EXPECT_EQ(split.number, c.number);
    }
}

// The id of the container a phrase names, "?" when ambiguous, "" when none.
std::string named(Game& game, const char* phrase) {
    const ContainerMatch found = resolve_container_name(game, phrase);
    if (found.ambiguous) return "?";
    return found.container ? found.container->id : "";
}

TEST(ResolveContainer, OrdinalsCountInDefinitionOrder) {
    Game game = testing::navigation_game(kStoreroom);
    // Numbers count the current room's same-named containers in definition order, so CRATE 2 is
    // CRATE_2 even with BARREL_1 between. CRATE alone is ambiguous among three, and 4 or 0 find
    // nothing. BAG names the bag whatever the case, and an exact id works only in its own room.
    const std::pair<const char*, const char*> cases[] = {
        {"CRATE", "?"},
        {"CRATE 2", "CRATE_2"},
        {"SECOND CRATE", "CRATE_2"},
        {"CRATE TWO", "CRATE_2"},
        {"TWO CRATE", "CRATE_2"},
        {"CRATE 3", "CRATE_3"},
        {"CRATE 4", ""},
        {"CRATE 0", ""},
        {"BAR", "BARREL_1"},
        {"CHE", "IRON_CHEST"},
        {"IRON", "IRON_CHEST"},
        {"BAG", "BAG"},
        {"bag", "BAG"},
        {"IRON_CHEST", "IRON_CHEST"},  // an exact id
        {"BARREL_9", ""},              // ... only from its own room
        {"", ""},
    };
    for (const auto& [phrase, id] : cases) {
        SCOPED_TRACE(phrase);
        EXPECT_EQ(named(game, phrase), id);
    }
}

TEST(ResolveContainer, ASmashedCrateKeepsItsNumber) {
    Game game = testing::navigation_game(kStoreroom);
    // A broken crate drops out of bare-name matches but keeps its number, so numbers are never
    // recounted.
    game.world.containers.find("CRATE_1")->is_broken = true;
    EXPECT_EQ(named(game, "CRATE"), "?");  // two whole crates remain
    EXPECT_EQ(named(game, "CRATE 1"), "CRATE_1");
    EXPECT_EQ(named(game, "FIRST CRATE"), "CRATE_1");
    // The display name adds the crate's fixed number because several containers share the name.
    EXPECT_EQ(container_display_name(game, *game.world.containers.find("CRATE_3")), "CRATE 3");
    game.world.containers.find("CRATE_2")->is_broken = true;
    // With two crates broken, CRATE_3 is the only whole crate, so the bare name resolves to it.
    EXPECT_EQ(named(game, "CRATE"), "CRATE_3");
}

TEST(ContainerQuestion, ListsTheWholeCandidatesByTheirNumbers) {
    Game game = testing::navigation_game(kStoreroom);
    // Only whole candidates are listed, each under its fixed number, so after CRATE_1 breaks the
    // list starts at 2. A partial phrase such as CRA works as well.
    EXPECT_EQ(container_ambiguity_lines(game, "CRATE"),
              (Lines{"WHICH CRATE?", "1. CRATE 1", "2. CRATE 2", "3. CRATE 3"}));
    game.world.containers.find("CRATE_1")->is_broken = true;
    EXPECT_EQ(container_ambiguity_lines(game, "CRA"),
              (Lines{"WHICH CRATE?", "2. CRATE 2", "3. CRATE 3"}));
    // An unknown or empty phrase gives a plain request instead of a numbered list.
    EXPECT_EQ(container_ambiguity_lines(game, "VASE"), (Lines{"BE MORE SPECIFIC."}));
    EXPECT_EQ(container_ambiguity_lines(game, ""), (Lines{"BE MORE SPECIFIC."}));
}

TEST(ContainerQuestion, ABareNumberAnswersThePendingQuestion) {
    Game game = testing::navigation_game(kStoreroom);
    Room& room = game.world.current_room(game.player);
    // With no question pending, a bare number is not an answer.
    EXPECT_EQ(numbered_container_answer(room, "2"), std::nullopt);

    set_pending_container_action(room, "break", "CRATE");
    const std::optional<PendingContainerAction> answer = numbered_container_answer(room, " 2 ");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->verb, "break");
    // The target is rebuilt as the stored phrase plus the number, so it resolves back to CRATE_2.
    EXPECT_EQ(answer->target, "CRATE 2");
    EXPECT_EQ(named(game, answer->target.c_str()), "CRATE_2");
    // The question stays, so a further number answers it again.
    EXPECT_TRUE(has_pending_container_action(room));
    // Only digits count, after trimming: 2X and an empty answer are refused.
    EXPECT_EQ(numbered_container_answer(room, "2X"), std::nullopt);
    EXPECT_EQ(numbered_container_answer(room, ""), std::nullopt);

    clear_pending_container_action(room);
    EXPECT_EQ(numbered_container_answer(room, "2"), std::nullopt);

    // A pending object without fields still accepts a number, falling back to verb "unknown" and
    // base CONTAINER.
    room.state["pending_container_action"] = Json::object();
    EXPECT_EQ(numbered_container_answer(room, "3")->verb, "unknown");
    EXPECT_EQ(numbered_container_answer(room, "3")->target, "CONTAINER 3");
}

TEST(ResolveBarrier, TermsRoutesAndStairs) {
    Game game = testing::navigation_game(kStoreroom);
    // Worked cases in "start": the down route answers to GATE (or GAT), DOWN, STAIRS, its name,
    // its alias, and pairs of these. The north door has no kind but answers to DOOR. OR is too
    // short, and the name with a route added (IRON GATE DOWN) finds nothing.
    const std::pair<const char*, const char*> cases[] = {
        {"STAIRS", "down"},
        {"GATE", "down"},
        {"GAT", "down"},
        {"DOWN", "down"},
        {"GATE AT STAIRS", "down"},
        {"STAIRS DOWN", "down"},
        {"DOWN GATE", "down"},
        {"GATE DOWN", "down"},
        {"PORTCULLIS", "down"},
        {"IRON GATE", "down"},
        {"DOOR", "north"},
        {"NORTH", "north"},
        {"NOR", "north"},
        {"OAK DOOR", "north"},
        {"OR", ""},
        {"IRON GATE DOWN", ""},
        {"", ""},
    };
    for (const auto& [phrase, route] : cases) {
        SCOPED_TRACE(phrase);
        const BarrierMatch found = resolve_barrier(game, phrase);
        EXPECT_FALSE(found.ambiguous);
        EXPECT_EQ(found.route, route);
        // A barrier is found exactly when a route is returned.
        EXPECT_EQ(found.barrier != nullptr, *route != '\0');
    }
}

TEST(ResolveBarrier, OneBarrierOnTwoRoutesCountsOnce) {
    Game game = testing::navigation_game(kStoreroom);
    place(game, "twin");
    // The shared TWIN_GATE id counts as one barrier even though two routes name it.
    ASSERT_EQ(current_room_barriers(game).size(), 1u);
    const BarrierMatch found = resolve_barrier(game, "GATE");
    EXPECT_FALSE(found.ambiguous);
    EXPECT_EQ(found.route, "west");
    // Listed once, under its first route, it answers to that route's words only.
    EXPECT_EQ(resolve_barrier(game, "GAP").barrier, nullptr);
}

TEST(ResolveBarrier, TwoGatesMakeGateAmbiguous) {
    Game game = testing::navigation_game(kStoreroom);
    place(game, "gates");
    // Two GATE-kind barriers make the kind word ambiguous, while OLD, a word of one name, picks
    // the nw route.
    EXPECT_TRUE(resolve_barrier(game, "GATE").ambiguous);
    EXPECT_EQ(resolve_barrier(game, "OLD").route, "nw");
}

TEST(ResolveBarrier, OvergrowthAnswersToItsHalves) {
    Game game = testing::navigation_game(kStoreroom);
    place(game, "thicket");
    // The OVERGROWTH kind answers to each half of the word and to prefixes of the whole, alone or
    // with the route, and to its name.
    for (const char* phrase : {"OVER", "GROWTH", "OVER NE", "GROWTH NE", "BRAMBLES", "OVERG"}) {
        SCOPED_TRACE(phrase);
        EXPECT_NE(resolve_barrier(game, phrase).barrier, nullptr);
    }
}

TEST(AccessibleVendor, PhrasesAndTheOnlyVendor) {
    Game game = testing::navigation_game(kStoreroom);
    // With no phrase, the room's only present vendor is returned.
    ASSERT_NE(accessible_vendor(game), nullptr);
    EXPECT_EQ(accessible_vendor(game)->id, "SMITH");

    // The market lists the smith too, but he stands elsewhere.
    place(game, "market");
    // The market has BAKER and COOK present, so no single vendor answers without a phrase. SMITH
    // is listed there, but his record places him in "start".
    EXPECT_EQ(accessible_vendor(game), nullptr);
    // Phrases match a vendor's id or its name words, with three-character prefixes and any case.
    // SMITH is not reachable from the market, and CO is too short.
    const std::pair<const char*, const char*> cases[] = {
        {"COOK", "COOK"},
        {"BAKER", "BAKER"},
        {"ROSA", "BAKER"},
        {"ros", "BAKER"},
        {"ROSA THE BAKER", "BAKER"},
        {"SMITH", ""},
        {"OLD SMITH", ""},
        {"CO", ""},
    };
    for (const auto& [phrase, id] : cases) {
        SCOPED_TRACE(phrase);
        const Vendor* vendor = accessible_vendor(game, phrase);
        EXPECT_EQ(vendor ? vendor->id : "", id);
    }
}

}  // namespace
}  // namespace korven::world
