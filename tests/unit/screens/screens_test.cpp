/*
 * Checks the text of the inventory, status and help screens, and checks that showing them spends
 * no time. Each parameterised suite pairs a setup lambda, applied to a fresh fixture game, with
 * the exact lines expected, and names each test after its case. The status screen also drops
 * honing and enchantment from weapons the player neither holds nor carries, and two plain tests
 * check that this change to the player lasts. Help topics are checked by shape (title, first line
 * and length) rather than by their full text.
 */
#include "engine/session/screens.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "unit/screens/screens_fixture.h"

namespace korven::session {
namespace {

using world::Game;
using Lines = std::vector<std::string>;

// ---- inventory ---------------------------------------------------------------------------------

struct InventoryCase {
    // Serves both as the gtest case name and as PrintTo's output, so it must be unique and made
    // only of letters, digits and underscores.
    const char* name;
    std::function<void(Game&)> setup;
    Lines expected;
};

const InventoryCase kInventoryCases[] = {
    {"ClosedBagHidesItsContents",
     [](Game&) {},
     {"EQUIPPED:", "* L-HAND: EMPTY HAND", "* R-HAND: EMPTY HAND", "BAG: CLOSED"}},
    {"OpenBagListsStacksInBagOrder",
     [](Game& g) {
         g.world.bag().is_open = true;
         // Erasing and then setting HERB moves it behind OIL. The expected list puts x1 OIL before
         // x3 HERB, so the bag keeps insertion order rather than sorting.
         g.world.bag().contents.erase("HERB");
         g.world.bag().contents.set("HERB", 3);  // a refilled stack comes back at the end
     },
     {"EQUIPPED:", "* L-HAND: EMPTY HAND", "* R-HAND: EMPTY HAND", "BAG:", "* x1 OIL",
      "* x3 HERB"}},
    {"OpenEmptyBag",
     [](Game& g) {
         g.world.bag().is_open = true;
         // An open bag with no stacks still prints a line under BAG:, namely * EMPTY.
         g.world.bag().contents.clear();
     },
     {"EQUIPPED:", "* L-HAND: EMPTY HAND", "* R-HAND: EMPTY HAND", "BAG:", "* EMPTY"}},
    {"TwoHandedWeaponNamedInBothHands",
     [](Game& g) {
         // A two-handed weapon is stored in both hand slots, and the screen names it in each.
         g.player.eq_l = "GREAT AXE";
         g.player.eq_r = "GREAT AXE";
     },
     {"EQUIPPED:", "* L-HAND: GREAT AXE", "* R-HAND: GREAT AXE", "BAG: CLOSED"}},
    // Worn items belong to the status screen.
    {"WornItemsAreNotListed",
     [](Game& g) {
         g.player.eq_r = "SILVER SHIELD";
         g.player.head = "IRON HELM";
         g.player.acc = "MOTHER'S PENDANT";
     },
     {"EQUIPPED:", "* L-HAND: EMPTY HAND", "* R-HAND: SILVER SHIELD", "BAG: CLOSED"}},
};

// Lets gtest print a failing case by its name instead of dumping the lambda and the line vector.
void PrintTo(const InventoryCase& c, std::ostream* os) {
    *os << c.name;
}

class InventoryScreenTest : public ::testing::TestWithParam<InventoryCase> {};

// Each case starts from a fresh game, so no setup leaks into another case.
TEST_P(InventoryScreenTest, ShowsHandsAndTheOpenBag) {
    Game game = testing::screens_game();
    GetParam().setup(game);
    EXPECT_EQ(inventory_lines(game), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Screens, InventoryScreenTest, ::testing::ValuesIn(kInventoryCases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// ---- status ------------------------------------------------------------------------------------

Lines status_head(const std::string& hp, const std::string& atk, const std::string& def,
                  const std::string& spd) {
    // Builds the first eight lines shared by every status case. The name ASH and 12 G come from
    // the fixture, so only HP and the three totals vary.
    return {"NAME: ASH",   "HP: " + hp,   "GOLD: 12 G",  "-------",
            "ATK: " + atk, "DEF: " + def, "SPD: " + spd, "-------"};
}

// Takes a by value so the joined list can be built in that copy and returned without touching the
// caller's vector.
Lines concat(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const Lines kNothingEquipped = concat(status_head("25/30", "6", "5", "4"),
                                      {"L-HAND: EMPTY HAND", "R-HAND: EMPTY HAND", "-------",
                                       "HEAD: EMPTY", "BODY: EMPTY", "ACC: EMPTY"});

// DAGGER's attack 1 and speed 1 raise the base 6 and 4 to ATK 7 and SPD 5. It has no defense
// bonus, so DEF stays at 5.
const Lines kDaggerEquipped =
    concat(status_head("25/30", "7", "5", "5"), {"L-HAND: DAGGER", "R-HAND: EMPTY HAND", "-------",
                                                 "HEAD: EMPTY", "BODY: EMPTY", "ACC: EMPTY"});

struct StatusCase {
    const char* name;
    std::function<void(Game&)> setup;
    Lines expected;
};

const StatusCase kStatusCases[] = {
    {"NothingEquippedShowsBaseValues", [](Game&) {}, kNothingEquipped},
    // Statuses are not part of this screen.
    {"FullEquipmentWithStatuses",
     [](Game& g) {
         g.player.hp = 9;
         // The axe sits in both hands, but its bonuses count once. ATK is 6 + 3 axe + 1 pendant =
         // 10; DEF is 5 - 1 axe + 2 helm + 4 mail = 10; SPD is 4 - 2 axe - 1 helm - 2 mail = -1.
         g.player.eq_l = "GREAT AXE";
         g.player.eq_r = "GREAT AXE";
         g.player.head = "IRON HELM";
         g.player.body = "CHAIN MAIL";
         g.player.acc = "MOTHER'S PENDANT";
         g.player.statuses["POISON"] = {{"damage", 1}, {"duration", 3}};
     },
     concat(status_head("9/30", "10", "10", "-1"),
            {"L-HAND: GREAT AXE", "R-HAND: GREAT AXE", "-------", "HEAD: IRON HELM",
             "BODY: CHAIN MAIL", "ACC: MOTHER'S PENDANT"})},
    {"HoningWithOneHitLeftStaysPlural",
     [](Game& g) {
         g.player.eq_l = "DAGGER";
         g.player.sharpened_weapon = "DAGGER";
         // With one hit left, the line still reads 1 HITS; the count is never made singular.
         g.player.sharpened_hits_left = 1;
     },
     concat(kDaggerEquipped, {"-------", "HONED: DAGGER (1 HITS)"})},
    {"HonedThenEnchanted",
     [](Game& g) {
         g.player.eq_l = "DAGGER";
         g.player.sharpened_weapon = "DAGGER";
         g.player.sharpened_hits_left = 5;
         // When both edges are active, the honed section comes before the enchanted one, and each
         // follows its own separator.
         g.player.enchanted_weapon = "DAGGER";
         g.player.enchanted_element = "FIRE";
         g.player.enchanted_hits_left = 3;
     },
     concat(kDaggerEquipped,
            {"-------", "HONED: DAGGER (5 HITS)", "-------", "ENCHANTED: DAGGER — FIRE (3 HITS)"})},
    {"SpentHoningAndEnchantmentAreNotShown",
     [](Game& g) {
         g.player.eq_l = "DAGGER";
         // Neither hit count is set here. Left at the fixture game's values, the screen omits both
         // lines even though the dagger is held.
         g.player.sharpened_weapon = "DAGGER";
         g.player.enchanted_weapon = "DAGGER";
         g.player.enchanted_element = "WATER";
     },
     kDaggerEquipped},
    // Possession includes the closed bag.
    {"EnchantedWeaponInClosedBag",
     [](Game& g) {
         // Nothing is equipped, so the stat head stays at base values while the enchantment line
         // is appended.
         g.world.bag().contents.set("GREAT AXE", 1);
         g.player.enchanted_weapon = "GREAT AXE";
         g.player.enchanted_element = "EARTH";
         g.player.enchanted_hits_left = 2;
     },
     concat(kNothingEquipped, {"-------", "ENCHANTED: GREAT AXE — EARTH (2 HITS)"})},
    {"WeaponNoLongerPossessedShowsNothing",
     [](Game& g) {
         // The dagger is neither held nor in the bag, so both lines vanish despite four hits left
         // on each.
         g.player.sharpened_weapon = "DAGGER";
         g.player.sharpened_hits_left = 4;
         g.player.enchanted_weapon = "DAGGER";
         g.player.enchanted_element = "FIRE";
         g.player.enchanted_hits_left = 4;
     },
     kNothingEquipped},
};

void PrintTo(const StatusCase& c, std::ostream* os) {
    *os << c.name;
}

class StatusScreenTest : public ::testing::TestWithParam<StatusCase> {};

TEST_P(StatusScreenTest, ShowsStatisticsEquipmentAndActiveEdges) {
    Game game = testing::screens_game();
    GetParam().setup(game);
    EXPECT_EQ(status_lines(game), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Screens, StatusScreenTest, ::testing::ValuesIn(kStatusCases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(StatusScreen, StaleEnchantmentEndsForGoodEvenIfTheWeaponReturns) {
    Game game = testing::screens_game();
    auto& p = game.player;
    p.enchanted_weapon = "DAGGER";  // enchanted, then dropped: neither held nor in the bag
    p.enchanted_element = "LIGHTNING";
    p.enchanted_hits_left = 4;
    p.sharpened_weapon = "DAGGER";
    p.sharpened_hits_left = 4;

    // The screen call itself clears the stale edges. Its lines are discarded because only the
    // effect on the player is checked here.
    status_lines(game);
    EXPECT_EQ(p.enchanted_weapon, std::nullopt);
    EXPECT_EQ(p.enchanted_element, std::nullopt);
    EXPECT_EQ(p.enchanted_hits_left, 0);
    EXPECT_EQ(p.sharpened_weapon, std::nullopt);
    EXPECT_EQ(p.sharpened_hits_left, 0);

    // Once cleared, the edges do not come back: the dagger shows its plain stats with no honed or
    // enchanted line.
    p.eq_l = "DAGGER";  // picked up again
    EXPECT_EQ(status_lines(game), kDaggerEquipped);
}

TEST(StatusScreen, PossessedEdgesAreKept) {
    Game game = testing::screens_game();
    auto& p = game.player;
    // Possession counts either hand; here the dagger sits in the right one.
    p.eq_r = "DAGGER";
    p.sharpened_weapon = "DAGGER";
    p.sharpened_hits_left = 2;
    p.enchanted_weapon = "DAGGER";
    p.enchanted_element = "FIRE";
    p.enchanted_hits_left = 2;

    status_lines(game);
    EXPECT_EQ(p.sharpened_weapon, "DAGGER");
    EXPECT_EQ(p.sharpened_hits_left, 2);
    EXPECT_EQ(p.enchanted_weapon, "DAGGER");
    EXPECT_EQ(p.enchanted_element, "FIRE");
    EXPECT_EQ(p.enchanted_hits_left, 2);
}

// ---- help --------------------------------------------------------------------------------------

const Lines kBasicCommands = {
    "BASIC COMMANDS:",
    "LOOK / LOOK [OBJECT] / LOOK BAG",
    "OPEN [CONTAINER] / CLOSE [CONTAINER]",
    "BREAK [CRATE] / SMASH [CRATE]",
    "TAKE [ITEM] / TAKE [ITEM] FROM [CONTAINER]",
    "DROP [ITEM]",
    "EQUIP [ITEM] LEFT / EQUIP [ITEM] RIGHT",
    "UNEQUIP [ITEM] / UNEQUIP LEFT / UNEQUIP RIGHT",
    "ATTACK / FIGHT / ATT / ATK",
    "USE [ITEM]",
    "TALK [VENDOR] / WARES / BUY [ITEM]",
    "NORTH / SOUTH / EAST / WEST",
    "U / UP / ASCEND / D / DOWN / DESCEND",
    "STAT / STATUS / INV / INVENTORY",
    "SAVE / LOAD / HELP HELP / QUIT",
};

const Lines kAdvancedCommands = {
    "ADVANCED COMMANDS:",
    "UNLOCK [CONTAINER] WITH [KEY]",
    "PUT [ITEM] IN [CHEST/BARREL]",
    "THROW [EQUIPPED THROWABLE] AT [ENEMY]",
    "SWAP HANDS / SWAP LEFT FOR RIGHT / SWAP HELD OBJECTS",
    "OIL TORCH / LIGHT TORCH / PUT OUT TORCH",
    "ATTACK [ENEMY] WITH [WEAPON] / ATTACK [ENEMY] [LEFT/RIGHT]",
    "ATTACK [ENEMY] [LEFT/RIGHT] [NUMBER] / ATTACK [NUMBER] [LEFT/RIGHT]",
    "BLOCK / GUARD / DEFEND / DODGE / PARRY",
    "ADVANCE [ENEMY] / RETREAT [ENEMY]",
    "SHARPEN [WEAPON] / WHET [WEAPON] / USE WHET ON [WEAPON]",
    "USE WHETSTONE ON [WEAPON/HAND]",
    "SOCKET [ELEMENT] INTO [HAND] / SOCKET WHETSTONE INTO [HAND]",
    "ENCHANT [WEAPON] WITH [ELEMENT] / [ELEMENT] ENCHANT [WEAPON]",
    "ENC [WEAPON] WITH [ELEMENT] / [ELEMENT] ENC [WEAPON]",
    "SAVE GAME / SAVE PROGRESS / TRACK PROGRESS / DIARY",
    "LOAD GAME / CONTINUE / RESUME",
};

TEST(HelpScreen, CommandLists) {
    // No topic and an empty topic both give the basic list, while the single word HELP gives the
    // advanced one.
    EXPECT_EQ(help_lines(std::nullopt), kBasicCommands);
    EXPECT_EQ(help_lines(""), kBasicCommands);
    EXPECT_EQ(help_lines("HELP"), kAdvancedCommands);
}

// A topic's opening: its title and first explanation line, and how many lines it has in all.
struct TopicShape {
    const char* title;
    const char* first;
    // Number of lines the topic prints in all, title included.
    size_t size;
};

const TopicShape kLook = {
    "HELP — LOOK",
    "LOOK describes your current room and lists visible objects, creatures, vendors, and routes.",
    5};
const TopicShape kMove = {"HELP — MOVE",
                          "Move with NORTH, SOUTH, EAST, WEST, IN, or OUT. The shortest forms N, "
                          "S, E, and W also work.",
                          5};
const TopicShape kBag = {
    "HELP — BAG / INVENTORY",
    "INV or INVENTORY shows equipped items and whether your bag is open or closed.", 6};
const TopicShape kDoors = {"HELP — DOORS / LOCKS / CHESTS / BARRELS",
                           "LOOK [DOOR/GATE/CHEST/BARREL] reveals its condition. OPEN and CLOSE "
                           "operate it when possible.",
                           6};
const TopicShape kCombat = {"HELP — COMBAT",
                            "ATTACK or FIGHT strikes the sole enemy. Name or number a target "
                            "when several enemies are present.",
                            7};
const TopicShape kTips = {"HELP — TIPS / TRICKS",
                          "LOOK whenever you enter a room, and inspect unfamiliar objects before "
                          "interacting with them.",
                          7};

struct TopicCase {
    const char* typed;
    const TopicShape* topic;
};

// Matching is by whole word, and slashes and hyphens split the typed text, so CHEST-BARREL and
// BAG/INVENTORY find their topics. By the same rule, LOOKING in the unknown-topic test does not
// match LOOK.
const TopicCase kTopicCases[] = {
    {"LOOK", &kLook},
    {"EXAMINE", &kLook},
    {"INSPECT", &kLook},
    {"ME LOOK", &kLook},  // extra words are ignored
    {"LOOK HELP", &kLook},
    {"MOVE", &kMove},
    {"MOVEMENT", &kMove},
    {"TRAVEL", &kMove},
    {"WALK", &kMove},
    {"BAG", &kBag},
    {"INV", &kBag},
    {"INVENTORY", &kBag},
    {"BAG/INVENTORY", &kBag},
    {"DOORS/LOCKS/CHESTS/BARRELS", &kDoors},
    {"CHEST-BARREL", &kDoors},
    {"LOCK", &kDoors},
    {"CONTAINERS", &kDoors},
    {"COMBAT", &kCombat},
    {"ATTACK", &kCombat},
    {"BATTLE", &kCombat},
    {"COMBAT TIPS", &kCombat},  // the earlier topic wins
    {"TIPS/TRICKS", &kTips},
    {"ADVICE", &kTips},
    {"SURVIVAL", &kTips},
    {"TRICK", &kTips},
};

void PrintTo(const TopicCase& c, std::ostream* os) {
    *os << "HELP " << c.typed;
}

class HelpTopicTest : public ::testing::TestWithParam<TopicCase> {};

TEST_P(HelpTopicTest, SelectsTheFirstTopicSharingAWord) {
    const Lines lines = help_lines(GetParam().typed);
    const TopicShape& topic = *GetParam().topic;
    // ASSERT stops the case when the size differs, since the next two lines read indexes 0 and 1.
    ASSERT_EQ(lines.size(), topic.size);
    EXPECT_EQ(lines[0], topic.title);
    EXPECT_EQ(lines[1], topic.first);
    // The explanations are sentence case, unlike every other message.
    for (size_t i = 1; i < lines.size(); ++i)
        EXPECT_NE(lines[i].find_first_of("abcdefghijklmnopqrstuvwxyz"), std::string::npos)
            << lines[i];
}

// No name generator is given, so these cases are numbered, and PrintTo supplies the HELP text
// shown in failure output.
INSTANTIATE_TEST_SUITE_P(Screens, HelpTopicTest, ::testing::ValuesIn(kTopicCases));

TEST(HelpScreen, CombatTopicEndsWithTheCures) {
    // FIGHT is not among kTopicCases, yet it still selects combat, whose last line names the
    // cures.
    EXPECT_EQ(help_lines("FIGHT").back(),
              "BLEED persists until BANDAGE cures it. POISON persists until ANTIDOTE cures it.");
}

TEST(HelpScreen, UnknownTopicEchoesWhatWasTyped) {
    const char* kTry =
        "TRY: HELP LOOK, HELP MOVE, HELP BAG, HELP DOORS, HELP COMBAT, OR HELP TIPS.";
    // HELP is not a topic word, so HELP HELP falls through to the unknown answer and is echoed
    // whole.
    EXPECT_EQ(help_lines("HELP HELP"), (Lines{"NO HELP TOPIC NAMED HELP HELP.", kTry}));
    EXPECT_EQ(help_lines("FOO/BAR"), (Lines{"NO HELP TOPIC NAMED FOO/BAR.", kTry}));
    // LOOKING does not match LOOK, so a topic word must stand on its own.
    EXPECT_EQ(help_lines("LOOKING"), (Lines{"NO HELP TOPIC NAMED LOOKING.", kTry}));
}

// ---- the actions -------------------------------------------------------------------------------

TEST(ScreenActions, NoScreenTakesTime) {
    Game game = testing::screens_game();
    game.player.sharpened_weapon = "DAGGER";  // stale: the action clears it like the screen does
    game.player.sharpened_hits_left = 3;

    const world::CommandResult inventory = show_inventory(game);
    EXPECT_FALSE(inventory.consumed_time);
    EXPECT_EQ(inventory.lines, inventory_lines(game));

    const world::CommandResult status = show_status(game);
    EXPECT_FALSE(status.consumed_time);
    // The lines already leave out the honed line, so the clearing happens before the lines are
    // built.
    EXPECT_EQ(status.lines, kNothingEquipped);
    EXPECT_EQ(game.player.sharpened_weapon, std::nullopt);

    const world::CommandResult help = show_help(game, std::string("TIPS"));
    EXPECT_FALSE(help.consumed_time);
    EXPECT_EQ(help.lines, help_lines("TIPS"));
    // Help answers carry no presentation blocks, only plain lines.
    EXPECT_TRUE(help.presentation.empty());
}

}  // namespace
}  // namespace korven::session
