/*
 * Tests how enemies are built from a room's authored list and kept in that room's saved state. It
 * also covers how they are labelled, given drops, ranges and definition-based stats, and how
 * encounter text turns them into intro blocks and a single presence line. Each test builds a game
 * from kLairs, which starts in "start" (OSSUARY); moving the player means setting player.room_id.
 * living_enemies stores records in room.state["combatants"], and each Combatant works on one
 * record. So set_hp on a returned Combatant shows up in the room state, while the recovery stock
 * is a per-enemy copy.
 */
#include <gtest/gtest.h>

#include "engine/combat/encounter_text.h"
#include "engine/world/combatants.h"
#include "engine/world/english.h"
#include "navigation_fixture.h"

namespace korven::world {
namespace {

using namespace combat;

using Lines = std::vector<std::string>;

// In "start", the drop entries attach by enemy_index: index 2 gets HERB, OIL and GOLDEN KEY (the
// released_from entry included), index 0 gets KEY, and the DAGGER entry with no index reaches none
// of the three. "crypt" mixes a defined enemy, a plain one and a label with no definition.
const testing::FixtureWorld kLairs{R"json({
  "f": {"name": "FIRST", "rooms": {
    "start": {"name": "OSSUARY", "desc": "BONES.", "enemies": ["SKELETON", "BAT", "SKELETON"],
      "enemy_drops": [{"enemy_index": 2, "items": {"HERB": 2, "OIL": 1}},
                      {"enemy_index": 0, "items": {"KEY": 1}},
                      {"items": {"DAGGER": 1}},
                      {"enemy_index": 2, "items": {"GOLDEN KEY": 1}, "released_from": "X"}]},
    "crypt": {"name": "CRYPT", "desc": "COLD.",
              "enemies": ["DIVER", "GHOUL", "MIMIC (FAKE CHEST)"]},
    "roost": {"name": "ROOST", "desc": "GUANO.", "enemies": ["PLAGUE BAT", "PLAGUE BAT"]},
    "empty": {"name": "EMPTY", "desc": "QUIET."}
  }}
})json"};

// The pointer from find_room is dereferenced directly, so callers pass only room ids that exist on
// floor "f" of kLairs.
Room& room(Game& game, const std::string& id) {
    return *game.world.find_room("f", id);
}

// Keeps list order, so comparing these vectors checks the order of the combatants as well as their
// text.
Lines labels(const std::vector<Combatant>& combatants) {
    Lines out;
    for (const Combatant& c : combatants)
        out.push_back(c.label());
    return out;
}

TEST(Combatants, ARecordHoldsEveryKeyInItsSavedOrder) {
    Game game = testing::navigation_game(kLairs);
    // living[2] is the second SKELETON: its label carries the number 2, and each authored item
    // becomes one entry with quantity and drop_chance 100.
    std::vector<Combatant> living = living_enemies(game);
    ASSERT_EQ(living.size(), 3u);
    // Ordered maps compare in order, so this pins the saved key order too.
    EXPECT_EQ(living[2].record(), Json::parse(R"({
      "name": "SKELETON", "display_name": "SKELETON", "label": "SKELETON 2", "range": "CLOSE",
      "hp": 6, "max_hp": 6, "prepared": null, "guard": 0, "disabled": {}, "statuses": {},
      "cooldowns": {}, "loot_resolved": false, "last_action": null,
      "authored_drops": [{"item": "HERB", "quantity": 2, "drop_chance": 100},
                         {"item": "OIL", "quantity": 1, "drop_chance": 100},
                         {"item": "GOLDEN KEY", "quantity": 1, "drop_chance": 100}],
      "recovery_items": [], "whetstones": [], "enchanted_element": null,
      "enchanted_hits_left": 0})"));
}

TEST(Combatants, LabelsNumberRepeatedIdsAndDropsFollowPositions) {
    Game game = testing::navigation_game(kLairs);
    const std::vector<Combatant> living = living_enemies(game);
    // Only the repeated SKELETON id is numbered, by position (1 and 2); the single BAT keeps its
    // plain name.
    EXPECT_EQ(labels(living), (Lines{"SKELETON 1", "BAT", "SKELETON 2"}));
    EXPECT_EQ(living[0].record()["authored_drops"],
              Json::parse(R"([{"item": "KEY", "quantity": 1, "drop_chance": 100}])"));
    // BAT sits at index 1, which no drop entry names, so its list is empty rather than missing.
    EXPECT_EQ(living[1].record()["authored_drops"], Json::array());
    EXPECT_EQ(living[1].range(), "FAR");
}

TEST(Combatants, DefinitionsGiveNamesStocksAndFallbacks) {
    Game game = testing::navigation_game(kLairs);
    game.player.room_id = "crypt";
    std::vector<Combatant> living = living_enemies(game);
    ASSERT_EQ(living.size(), 3u);
    const content::ContentTables& tables = game.tables();

    // DIVER's definition supplies HOLY DIVER as display name and label; with one diver in the room
    // no number is added.
    EXPECT_EQ(living[0].display_name(), "HOLY DIVER");
    EXPECT_EQ(living[0].label(), "HOLY DIVER");
    EXPECT_EQ(living[0].hp(), 40);
    EXPECT_EQ(living[0].range(), "CLOSE");
    EXPECT_EQ(living[0].recovery_items(),
              Json::parse(R"([{"item": "HERB", "quantity": 2, "hp": 5}])"));
    // The pronoun follows the definition: HIMSELF for the diver, the neutral ITSELF for the ghoul.
    EXPECT_EQ(enemy_reflexive_pronoun(tables, living[0]), "HIMSELF");
    EXPECT_EQ(enemy_reflexive_pronoun(tables, living[1]), "ITSELF");

    // An authored label without a definition fights with the fallback definition.
    EXPECT_EQ(living[2].name(), "MIMIC (FAKE CHEST)");
    EXPECT_EQ(enemy_display_name(tables, living[2]), "MIMIC (FAKE CHEST)");
    EXPECT_EQ(living[2].hp(), 1);
    EXPECT_EQ(living[2].max_hp(), 1);
    // The fallback definition is exactly these three fields: 1 hp and 1 to 1 damage.
    EXPECT_EQ(*enemy_def(tables, living[2]).raw,
              Json::parse(R"({"hp": 1, "damage_min": 1, "damage_max": 1})"));

    // A stock is the enemy's own copy: spending it leaves the definition alone.
    living[0].recovery_items()[0]["quantity"] = 0;
    EXPECT_EQ((*enemy_def(tables, living[0]).raw)["recovery_items"][0]["quantity"], 2);
}

// Worked cases: a slash-separated preference starts in its first band, after trimming ("MID /
// CLOSE" gives MID, " FAR/MID" gives FAR). Text that is not an uppercase band (VARIABLE,
// lower-case close, empty) gives MID. Only a definition with no preferred_range at all gives
// CLOSE.
TEST(Combatants, StartingRange) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"preferred_range": "MID / CLOSE"})", "MID"},
        {R"({"preferred_range": " FAR/MID"})", "FAR"},
        {R"({"preferred_range": "VARIABLE"})", "MID"},
        {R"({"preferred_range": "close"})", "MID"},
        {R"({"preferred_range": ""})", "MID"},
        {R"({})", "CLOSE"},
    };
    for (const auto& [definition, band] : cases) {
        SCOPED_TRACE(definition);
        EXPECT_EQ(starting_range(Json::parse(definition)), band);
    }
}

TEST(Combatants, TheListIsBuiltOnceAndKeepsTheDead) {
    Game game = testing::navigation_game(kLairs);
    Room& ossuary = room(game, "start");
    // The Combatant is a temporary, yet the change lands in the saved record, and hp -4 is stored
    // as 0.
    living_enemies(game)[0].set_hp(-4);
    EXPECT_EQ(ossuary.state["combatants"][0]["hp"], 0);
    // The dead SKELETON 1 is skipped from the returned list, but its record stays, so the saved
    // list still holds three.
    EXPECT_EQ(labels(living_enemies(game)), (Lines{"BAT", "SKELETON 2"}));
    EXPECT_EQ(ossuary.state["combatants"].size(), 3u);

    // Something other than a list is replaced by a fresh one.
    ossuary.state["combatants"] = "broken";
    EXPECT_EQ(living_enemies(game).size(), 3u);

    // A room with no enemies gets an empty array stored rather than no key.
    game.player.room_id = "empty";
    EXPECT_TRUE(living_enemies(game).empty());
    EXPECT_EQ(room(game, "empty").state["combatants"], Json::array());
}

TEST(Combatants, RelabellingNumbersByDisplayName) {
    Game game = testing::navigation_game(kLairs);
    Json list = Json::array();
    for (const char* id : {"PLAGUE BAT", "SKELETON", "PLAGUE BAT", "BAT"})
        list.push_back(build_combatant_record(game.tables(), id, "X", Json::array()));
    std::vector<Combatant> combatants;
    for (Json& record : list)
        combatants.emplace_back(record);
    relabel_combatants(game.tables(), combatants);
    // Numbering is by display name across non-adjacent positions: the two PLAGUE BATs become 1 and
    // 2, while SKELETON and BAT stay unnumbered. display_name keeps the bare name.
    EXPECT_EQ(labels(combatants), (Lines{"PLAGUE BAT 1", "SKELETON", "PLAGUE BAT 2", "BAT"}));
    EXPECT_EQ(combatants[0].display_name(), "PLAGUE BAT");
}

TEST(EncounterText, PhasesComeFromTheSequenceElseTheIntro) {
    Game game = testing::navigation_game(kLairs);
    game.player.room_id = "crypt";
    // Crypt's authored sequence gives three blocks in order, each with its mode and lines.
    const std::vector<PresentationBlock> blocks = battle_sequence_blocks(game);
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_EQ(blocks[0].mode, content::BlockMode::Instant);
    EXPECT_EQ(blocks[0].lines, (Lines{"THE WATER STIRS."}));
    EXPECT_EQ(blocks[1].mode, content::BlockMode::Dialogue);  // authored as TYPEWRITER
    EXPECT_EQ(blocks[1].lines, (Lines{"I HAVE WAITED.", "COME."}));
    EXPECT_EQ(blocks[2].mode, content::BlockMode::Dialogue);
    EXPECT_EQ(blocks[2].lines, (Lines{"A GHOUL LURCHES OUT.", "IT SNIFFS THE AIR."}));
    // battle_intro_lines flattens the same blocks into one list, keeping block order and the line
    // order within each block.
    EXPECT_EQ(battle_intro_lines(game), (Lines{"THE WATER STIRS.", "I HAVE WAITED.", "COME.",
                                               "A GHOUL LURCHES OUT.", "IT SNIFFS THE AIR."}));

    game.player.room_id = "start";
    // The ossuary has no authored sequence, so no blocks are produced.
    EXPECT_TRUE(battle_sequence_blocks(game).empty());
}

// Cases cover enemy-specific lines (BAT), generic ones (MUMMY), and the definition's pronoun
// (DIVER). Repeated names are pluralised with S, or ES after H or X, and NEMESIS becomes
// NEMESISES. Mixed names are joined as an English list without THE.
TEST(EncounterText, PresenceLines) {
    Game game = testing::navigation_game(kLairs);
    struct Case {
        std::vector<const char*> enemies;
        InitiativeWinner winner;
        const char* line;
    };
    const Case cases[] = {
        {{"BAT"}, InitiativeWinner::Enemies, "THE BAT SWOOPS TOWARD YOU."},
        {{"BAT"}, InitiativeWinner::Player, "THE BAT FLUTTERS ERRATICALLY."},
        {{"MUMMY"}, InitiativeWinner::Enemies, "THE MUMMY IS APPROACHING."},
        {{"MUMMY"}, InitiativeWinner::Player, "THE MUMMY READIES ITSELF."},
        {{"DIVER"}, InitiativeWinner::Player, "THE HOLY DIVER READIES HIMSELF."},
        {{"PLAGUE BAT", "PLAGUE BAT"},
         InitiativeWinner::Player,
         "THE PLAGUE BATS READY THEMSELVES."},
        {{"PLAGUE BAT", "PLAGUE BAT"},
         InitiativeWinner::Enemies,
         "THE PLAGUE BATS ARE APPROACHING."},
        {{"WITCH", "WITCH"}, InitiativeWinner::Player, "THE WITCHES READY THEMSELVES."},
        {{"FOX", "FOX", "FOX"}, InitiativeWinner::Enemies, "THE FOXES ARE APPROACHING."},
        {{"NEMESIS", "NEMESIS"}, InitiativeWinner::Player, "THE NEMESISES READY THEMSELVES."},
        {{"SKELETON", "BAT"}, InitiativeWinner::Player, "SKELETON AND BAT READY THEMSELVES."},
        {{"SKELETON", "BAT", "MUMMY"},
         InitiativeWinner::Enemies,
         "SKELETON, BAT, AND MUMMY ARE APPROACHING."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Json list = Json::array();
        for (const char* id : c.enemies)
            list.push_back(build_combatant_record(game.tables(), id, id, Json::array()));
        std::vector<Combatant> combatants;
        for (Json& record : list)
            combatants.emplace_back(record);
        EXPECT_EQ(enemy_presence_lines(game, combatants, c.winner), (Lines{c.line}));
    }
    // No combatants give no lines at all, not an empty line.
    EXPECT_TRUE(enemy_presence_lines(game, {}, InitiativeWinner::Player).empty());
}

TEST(EncounterText, TheLabelsOfAMixedRoom) {
    Game game = testing::navigation_game(kLairs);
    // In a real room the labels are used, so the numbered skeletons appear as SKELETON 1 and
    // SKELETON 2.
    EXPECT_EQ(enemy_presence_lines(game, living_enemies(game), InitiativeWinner::Enemies),
              (Lines{"SKELETON 1, BAT, AND SKELETON 2 ARE APPROACHING."}));
}

TEST(FormatEnglishList, CommasBeforeAndFromThreeOn) {
    EXPECT_EQ(format_english_list({}), "");
    EXPECT_EQ(format_english_list({"FAERIE"}), "FAERIE");
    EXPECT_EQ(format_english_list({"FAERIE", "HARPIE"}), "FAERIE AND HARPIE");
    // The comma before AND appears only from three items on; two items take AND alone and an empty
    // list gives an empty string.
    EXPECT_EQ(format_english_list({"A", "B", "C", "D"}), "A, B, C, AND D");
}

}  // namespace
}  // namespace korven::world
