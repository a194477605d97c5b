/*
 * Tests for how enemies come out of a container and how a crate ambush opens a fight.
 * release_container_enemies adds the container's enemies to the room's combatant records and its
 * enemy list, and gives each released enemy its drops. Those drops use the released enemy's index
 * plus the number of records already in the room. It then empties the container, so a second call
 * releases nobody. crate_ambush starts the fight on the enemies' turn without any initiative draw,
 * lets them act, and then hands the turn to the player.
 */
#include <gtest/gtest.h>

#include "engine/combat/container_release.h"
#include "engine/combat/crate_ambush.h"
#include "tests/support/room_definition.h"
#include "unit/combat/fight_fixture.h"

namespace korven::testing {
namespace {

using world::RoomState;

// The fixture's sarcophagus in the yard, which holds a MUMMY and a SKELETON and a drop of 2 OIL
// for its enemy at index 1.
world::Container& sarcophagus(world::Game& game) {
    return *game.world.containers.find("SARC");
}

TEST(Release, IntoARoomWhoseFightersExistKeepsEveryRecordAndAppendsTheNewcomers) {
    world::Game game = fight_game();
    place(game, "start", {"SKELETON", "GHOUL"});
    // This drop belongs to enemy index 0, the first SKELETON in the room.
    testing::own_definition(room(game, "start")).enemy_drops =
        Json::parse(R"([{"enemy_index": 0, "items": {"CHEST KEY": 1}}])");
    // The records are cleared so that living_enemies builds them again from the enemy list.
    RoomState(room(game, "start")).forget_combatants();
    std::vector<world::Combatant> before = world::living_enemies(game);
    before[0].set_hp(0);  // the skeleton lies dead, its key already dropped
    before[0].set_loot_resolved(true);
    before[1].set_hp(2);  // the ghoul is hurt
    // A bat that followed the player in stands third, beyond the authored enemies.
    room(game, "start")
        .state["combatants"]
        .push_back(world::build_combatant_record(game.tables(), "BAT", "BAT", Json::array()));

    EXPECT_EQ(combat::release_container_enemies(game, sarcophagus(game)),
              (std::vector<std::string>{"MUMMY", "SKELETON"}));

    const Json& list = room(game, "start").state["combatants"];
    // Five records: the two authored enemies, the BAT that followed, and the two released enemies.
    ASSERT_EQ(list.size(), 5u);
    std::vector<std::string> names, labels_now;
    std::vector<int> hps;
    for (const Json& record : list) {
        names.push_back(record["name"].get<std::string>());
        labels_now.push_back(record["label"].get<std::string>());
        hps.push_back(record["hp"].get<int>());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"SKELETON", "GHOUL", "BAT", "MUMMY", "SKELETON"}));
    // With two SKELETONs now in the records, both are numbered. The slain one becomes SKELETON 1
    // and the released one SKELETON 2, while GHOUL and BAT stay unnumbered.
    EXPECT_EQ(labels_now,
              (std::vector<std::string>{"SKELETON 1", "GHOUL", "BAT", "MUMMY", "SKELETON 2"}));
    // The dead SKELETON and the hurt GHOUL keep their HP. The BAT and the two released enemies
    // start at full HP.
    EXPECT_EQ(hps, (std::vector<int>{0, 2, 2, 8, 6}));
    EXPECT_TRUE(list[0]["loot_resolved"].get<bool>());
    // The released skeleton brings its own loot by the shifted index; the slain one keeps its.
    EXPECT_EQ(list[4]["authored_drops"],
              Json::parse(R"([{"item": "OIL", "quantity": 2, "drop_chance": 100}])"));
    // The container's drop at index 1 lands at record 3 + 1 = 4, so the MUMMY at record 3 gets
    // nothing.
    EXPECT_EQ(list[3]["authored_drops"], Json::array());
    // The BAT appears only among the combatant records, never in the room's enemy list, so this
    // list has four names.
    EXPECT_EQ(room(game, "start").enemies,
              (std::vector<std::string>{"SKELETON", "GHOUL", "MUMMY", "SKELETON"}));
    // They come out once.
    EXPECT_TRUE(sarcophagus(game).released_enemies.empty());
    EXPECT_TRUE(combat::release_container_enemies(game, sarcophagus(game)).empty());
}

// With no records yet, everyone is built from the enemy list, and the container's index-1 drop
// lands at 1 + 1 = 2.
TEST(Release, IntoARoomNeverFoughtBuildsEveryoneFromTheEnemyList) {
    world::Game game = fight_game();
    place(game, "start", {"GHOUL"});
    combat::release_container_enemies(game, sarcophagus(game));
    EXPECT_EQ(labels(game, "start"), (std::vector<std::string>{"GHOUL", "MUMMY", "SKELETON"}));
    EXPECT_EQ(room(game, "start").state["combatants"][2]["authored_drops"],
              Json::parse(R"([{"item": "OIL", "quantity": 2, "drop_chance": 100}])"));
}

// Both SWIFTs start at CLOSE, prefer FAR, and step back without drawing. SWIFT 2 moves before
// SWIFT 1, as equal speeds are ordered by label descending.
TEST(CrateAmbush, TheFightOpensOnTheEnemiesTurnWithoutInitiativeAndTheyActAtOnce) {
    world::Game game = fight_game();
    place(game, "start", {"SWIFT", "SWIFT"});
    for (world::Combatant& swift : world::living_enemies(game))
        swift.set_range("CLOSE");
    ScriptedRng rng;  // no initiative; both step back toward FAR, drawing nothing
    game.rng = &rng;
    const std::vector<std::string> lines = combat::crate_ambush(game);
    EXPECT_EQ(first_lines(lines, 3), (std::vector<std::string>{"THE SWIFTS ARE APPROACHING.",
                                                               "THE SWIFT 2 MOVES TO MID RANGE.",
                                                               "THE SWIFT 1 MOVES TO MID RANGE."}));
    // After the enemies act, the turn returns to the player.
    EXPECT_TRUE(world::CombatState(room(game, "start")).is_players_turn());
}

}  // namespace
}  // namespace korven::testing
