/*
 * Checks the answers of use_item, use_item_on, sharpen_weapon and enchant_weapon on the gear
 * fixture's game. Most cases are rows of kUseCases: each row builds a fresh game, runs its setup
 * and then one command, and compares the plain text lines, whether time was consumed, and the
 * bag's stacks afterwards. The setup builders (bag, hurt_with_bag, in_a_fight) and command
 * builders (use, use_on, sharpen, enchant) return lambdas, so each row stays a single expression.
 * Separate tests follow for cures, the two ropes, and how a new sharpening, enchantment or socket
 * replaces the earlier one.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/objects/item_use.h"
#include "engine/objects/sharpening.h"
#include "gear_fixture.h"

namespace korven::objects {
namespace {

using testing::bag_stacks;
using testing::fill_bag;
using Lines = std::vector<std::string>;
using Stacks = std::vector<std::pair<std::string, int>>;

// The player in the pit on floor g, where a skeleton fights them.
void in_a_fight(Game& game) {
    // Floor g's "deep" room is authored with a SKELETON. The player must be moved here before
    // start_fight_here, because it marks whichever room the player stands in.
    game.player.floor_id = "g";
    game.player.room_id = "deep";
    testing::start_fight_here(game);
}

// One table row. Its name becomes the gtest parameter name, so it must be unique and made only of
// letters, digits and underscores.
struct UseCase {
    const char* name;
    std::function<void(Game&)> setup;
    std::function<CommandResult(Game&)> command;
    Lines lines;
    bool spent;
    Stacks bag_after;  // the bag starts as the setup leaves it
};

// The lambdas capture the char pointers by value. Every row passes string literals, which live for
// the whole program.
auto use(const char* item) {
    return [=](Game& game) { return use_item(game, item); };
}
auto use_on(const char* tool, const char* target) {
    return [=](Game& game) { return use_item_on(game, tool, target); };
}
auto sharpen(const char* weapon) {
    return [=](Game& game) { return sharpen_weapon(game, weapon); };
}
auto enchant(const char* weapon, const char* element) {
    return [=](Game& game) { return enchant_weapon(game, weapon, element); };
}
// Copies the stacks into the lambda, so each row keeps its own list.
auto bag(Stacks stacks, bool open = true) {
    return [=](Game& game) { fill_bag(game, stacks, open); };
}
// max_hp is fixed at 30, so a row's hp sets how much room there is to heal: 28 leaves 2, which is
// why HERB's +5 recovers only +2.
auto hurt_with_bag(int hp, Stacks stacks) {
    return [=](Game& game) {
        fill_bag(game, stacks);
        game.player.hp = hp;
        game.player.max_hp = 30;
    };
}

class UseTable : public ::testing::TestWithParam<UseCase> {};

// A new game per row keeps one row's bag, hp or fight from reaching the next.
TEST_P(UseTable, Answers) {
    const UseCase& c = GetParam();
    Game game = testing::gear_game(testing::kGearWorld);
    c.setup(game);
    const CommandResult result = c.command(game);
    // The whole list of lines is compared, so an extra or a missing line fails the row.
    EXPECT_EQ(testing::plain(result), c.lines);
    EXPECT_EQ(result.consumed_time, c.spent);
    // Refused rows leave the bag exactly as the setup built it. Among the rows that succeed, only
    // HERB, POTION, HERB (LARGE) and BITTER ROOT lose a count; TORCH and every whetstone stay in
    // the bag.
    EXPECT_EQ(bag_stacks(game), c.bag_after);
}

// The order of checks shows in several rows. The whetstone is asked for before the weapon phrase,
// whether a weapon can be sharpened is checked before whether it is owned, and a missing element
// is asked for before any weapon lookup. Phrases match part of a name: HER fits both HERB and HERB
// (LARGE) and is refused as ambiguous. WHETSTONE FIRE without parentheses gets usage help from use
// but is accepted by use_on.
const UseCase kUseCases[] = {
    {"HerbGainsOnlyUpToTheMaximum",
     hurt_with_bag(28, {{"HERB", 2}}),
     use("HERB"),
     {"YOU MAKE MEDICINAL USE OF THE HERB AND RECOVER +2 HP."},
     true,
     {{"HERB", 1}}},
    {"HerbAtFullHpIsKept",
     hurt_with_bag(30, {{"HERB", 1}}),
     use("HERB"),
     {"YOU ARE ALREADY AT FULL HP."},
     false,
     {{"HERB", 1}}},
    {"PotionHasItsOwnWords",
     hurt_with_bag(10, {{"POTION", 1}}),
     use("POTION"),
     {"YOU DRINK THE POTION AND RECOVER +10 HP."},
     true,
     {}},
    {"OtherHealersUseTheGeneralWords",
     hurt_with_bag(10, {{"HERB (LARGE)", 1}}),
     use("HERB (LARGE)"),
     {"YOU USE HERB (LARGE) AND RECOVER +10 HP."},
     true,
     {}},
    // An authored negative amount heals nothing; it never wounds.
    {"NegativeHealingTakesNothing",
     hurt_with_bag(20, {{"BITTER ROOT", 1}}),
     use("BITTER ROOT"),
     {"YOU USE BITTER ROOT AND RECOVER +0 HP."},
     true,
     {}},
    {"BandageWithoutBleeding",
     bag({{"BANDAGE", 1}}),
     use("BANDAGE"),
     {"YOU ARE NOT SUFFERING FROM BLEED."},
     false,
     {{"BANDAGE", 1}}},
    {"TorchIsAPlainUseAndStays",
     bag({{"TORCH", 1}}),
     use("TORCH"),
     {"YOU USE TORCH."},
     true,
     {{"TORCH", 1}}},
    {"AccessoryEffectIsNotUsable",
     bag({{"CHAOS PENDANT", 1}}),
     use("CHAOS PENDANT"),
     {"YOU CANNOT USE CHAOS PENDANT NOW."},
     false,
     {{"CHAOS PENDANT", 1}}},
    {"UndefinedIdIsNotUsable",
     bag({{"MYSTERY", 1}}),
     use("MYSTERY"),
     {"YOU CANNOT USE MYSTERY NOW."},
     false,
     {{"MYSTERY", 1}}},
    {"ClosedBagOffersNothing",
     bag({{"HERB", 1}}, false),
     use("HERB"),
     {"YOU DO NOT HAVE HERB."},
     false,
     {{"HERB", 1}}},
    {"HeldButNotInTheBag",
     [](Game& game) {
         // The bag is open but empty, and the dagger is only in the left hand, so use_item finds
         // nothing: it searches the bag and not the equipped hands.
         fill_bag(game, {});
         game.player.eq_l = "DAGGER";
     },
     use("DAGGER"),
     {"YOU DO NOT HAVE DAGGER."},
     false,
     {}},
    {"NoPhrase", bag({}), use(""), {"USE WHAT?"}, false, {}},
    {"AmbiguousPhrase",
     bag({{"HERB", 1}, {"HERB (LARGE)", 1}}),
     use("HER"),
     {"BE MORE SPECIFIC."},
     false,
     {{"HERB", 1}, {"HERB (LARGE)", 1}}},
    {"WhetstoneWithoutParenthesesAsksHow",
     bag({{"WHETSTONE", 1}, {"WHETSTONE (FIRE)", 1}}),
     use("WHETSTONE FIRE"),
     {"HOW ARE YOU USING IT?", "* SHARPEN [WEAPON]", "* ENCHANT [WEAPON] WITH [ELEMENT]",
      "* SOCKET [ELEMENT] INTO [HAND]"},
     false,
     {{"WHETSTONE", 1}, {"WHETSTONE (FIRE)", 1}}},
    {"RetreatRopeOutsideAFight",
     bag({{"RETREAT ROPE", 1}}),
     use("RETREAT ROPE"),
     {"YOU CAN ONLY USE RETREAT ROPE DURING COMBAT."},
     false,
     {{"RETREAT ROPE", 1}}},
    {"RetreatRopeBeforeAnyAltar",
     [](Game& game) {
         // No last altar has been set on the player, so the retreat is refused and the rope kept.
         fill_bag(game, {{"RETREAT ROPE", 1}});
         in_a_fight(game);
     },
     use("RETREAT ROPE"),
     {"YOU HAVE NOT YET RECORDED YOUR PROGRESS AT AN ALTAR."},
     false,
     {{"RETREAT ROPE", 1}}},
    {"RetreatRopeToAnAltarThatIsGone",
     [](Game& game) {
         fill_bag(game, {{"RETREAT ROPE", 1}});
         in_a_fight(game);
         // The recorded altar names a room that floor f does not have, and the answer is the same
         // as having no altar at all.
         game.player.last_altar_floor_id = "f";
         game.player.last_altar_room_id = "nowhere";
     },
     use("RETREAT ROPE"),
     {"YOU HAVE NOT YET RECORDED YOUR PROGRESS AT AN ALTAR."},
     false,
     {{"RETREAT ROPE", 1}}},
    {"EscapeRopeDuringAFight",
     [](Game& game) {
         // Unlike the retreat rope, the escape rope is refused once the room is in combat.
         fill_bag(game, {{"ESCAPE ROPE", 1}});
         in_a_fight(game);
     },
     use("ESCAPE ROPE"),
     {"YOU CANNOT USE THE ESCAPE ROPE DURING COMBAT."},
     false,
     {{"ESCAPE ROPE", 1}}},
    {"EscapeRopeOnTheSurface",
     [](Game& game) {
         // On the floor named surface the escape rope is refused and stays in the bag.
         fill_bag(game, {{"ESCAPE ROPE", 1}});
         game.player.floor_id = "surface";
         game.player.room_id = "surface";
     },
     use("ESCAPE ROPE"),
     {"YOU ARE ALREADY AT THE SURFACE."},
     false,
     {{"ESCAPE ROPE", 1}}},

    // Sharpening and enchanting.
    {"SharpenFromAClosedBag",
     bag({{"DAGGER", 1}, {"WHETSTONE", 1}}, false),
     sharpen("DAGGER"),
     {"YOU HONE THE DAGGER WITH THE WHETSTONE.",
      "ITS EDGE WILL DEAL +1 DAMAGE FOR THE NEXT 5 HITS."},
     true,
     {{"DAGGER", 1}, {"WHETSTONE", 1}}},
    {"SharpenWithoutAWhetstoneNeedsNoWeaponPhrase",
     bag({{"DAGGER", 1}}),
     sharpen(""),
     {"YOU NEED A WHETSTONE."},
     false,
     {{"DAGGER", 1}}},
    {"SharpenWithoutAPhrase",
     bag({{"WHETSTONE", 1}}),
     sharpen(""),
     {"SHARPEN WHAT?"},
     false,
     {{"WHETSTONE", 1}}},
    {"SharpenWhatCannotBeSharpenedEvenUnowned",
     bag({{"WHETSTONE", 1}}),
     sharpen("GREATSWORD"),
     {"THE GREATSWORD CANNOT BE SHARPENED."},
     false,
     {{"WHETSTONE", 1}}},
    {"SharpenASharpenableWeaponNotOwned",
     bag({{"WHETSTONE", 1}}),
     sharpen("SHORT SWORD"),
     {"YOU DO NOT HAVE SHORT SWORD."},
     false,
     {{"WHETSTONE", 1}}},
    {"SharpenDuringAFight",
     [](Game& game) {
         // Sharpening, like enchanting below, is refused in a fight even with both items in an
         // open bag. Socketing further down is not refused.
         fill_bag(game, {{"DAGGER", 1}, {"WHETSTONE", 1}});
         in_a_fight(game);
     },
     sharpen("DAGGER"),
     {"YOU CANNOT SHARPEN A WEAPON DURING COMBAT."},
     false,
     {{"DAGGER", 1}, {"WHETSTONE", 1}}},
    {"EnchantWithoutAPhrase", bag({}), enchant("", "FIRE"), {"ENCHANT WHAT?"}, false, {}},
    {"EnchantWithoutAnElement",
     bag({}),
     enchant("DAGGER", ""),
     {"ENCHANT IT WITH WHICH ELEMENT?", "* FIRE", "* WATER", "* LIGHTNING", "* EARTH"},
     false,
     {}},
    {"EnchantWithoutTheElementsStone",
     bag({{"DAGGER", 1}, {"WHETSTONE", 1}}),
     enchant("DAGGER", "FIRE"),
     {"YOU NEED A WHETSTONE (FIRE)."},
     false,
     {{"DAGGER", 1}, {"WHETSTONE", 1}}},
    // damage_min alone is not a damage range: such an item cannot carry an enchantment.
    {"EnchantNeedsBothDamageKeys",
     bag({{"STICK", 1}, {"WHETSTONE (FIRE)", 1}}),
     enchant("STICK", "FIRE"),
     {"YOU DO NOT HAVE STICK."},
     false,
     {{"STICK", 1}, {"WHETSTONE (FIRE)", 1}}},
    {"EnchantAHeldWeaponWithAClosedBag",
     [](Game& game) {
         // A closed bag still supplies the stone, and the part phrase SWORD finds the weapon in
         // the right hand. The stone stays in the bag afterwards.
         fill_bag(game, {{"WHETSTONE (FIRE)", 1}}, false);
         game.player.eq_r = "SHORT SWORD";
     },
     enchant("SWORD", "FIRE"),
     {"YOU ENCHANT THE SHORT SWORD WITH FIRE.", "THE ENCHANTMENT WILL LAST FOR 5 HITS."},
     true,
     {{"WHETSTONE (FIRE)", 1}}},
    {"EnchantDuringAFight",
     [](Game& game) {
         // This is the same refusal as for sharpening, and the fire stone is not spent.
         fill_bag(game, {{"DAGGER", 1}, {"WHETSTONE (FIRE)", 1}});
         in_a_fight(game);
     },
     enchant("DAGGER", "FIRE"),
     {"YOU CANNOT ENCHANT A WEAPON DURING COMBAT."},
     false,
     {{"DAGGER", 1}, {"WHETSTONE (FIRE)", 1}}},

    // USE {tool} ON {target}.
    {"UseOnWithoutATool", bag({}), use_on("", "DAGGER"), {"USE WHAT?"}, false, {}},
    {"UseOnWithSomethingElse",
     bag({{"HERB", 1}}),
     use_on("HERB", "DAGGER"),
     {"YOU CANNOT USE HERB ON DAGGER."},
     false,
     {{"HERB", 1}}},
    {"UseOnWithoutATarget",
     bag({{"HERB", 1}}),
     use_on("HERB", ""),
     {"YOU CANNOT USE HERB ON THAT."},
     false,
     {{"HERB", 1}}},
    {"SocketNeedsAnEmptyHand",
     [](Game& game) {
         // LEFT names the hand. With the dagger held there, the socket is refused and the stone
         // kept.
         fill_bag(game, {{"WHETSTONE (FIRE)", 1}});
         game.player.eq_l = "DAGGER";
     },
     use_on("WHETSTONE FIRE", "LEFT"),
     {"YOUR LEFT HAND MUST BE EMPTY TO SOCKET IT."},
     false,
     {{"WHETSTONE (FIRE)", 1}}},
    {"SocketNeedsTheStone",
     bag({{"WHETSTONE", 1}}),
     use_on("WHETSTONE FIRE", "R-HAND"),
     {"YOU NEED A WHETSTONE (FIRE)."},
     false,
     {{"WHETSTONE", 1}}},
    {"SocketAnElementDuringAFight",
     [](Game& game) {
         // Socketing goes ahead during combat and from a closed bag. The full name with
         // parentheses works as well as the bare WHETSTONE FIRE.
         fill_bag(game, {{"WHETSTONE (FIRE)", 1}}, false);
         in_a_fight(game);
     },
     use_on("WHETSTONE (FIRE)", "RIGHT HAND"),
     {"YOU SOCKET FIRE INTO YOUR RIGHT HAND.", "THE ELEMENT WILL LAST FOR 5 HITS."},
     true,
     {{"WHETSTONE (FIRE)", 1}}},
    {"SocketThePlainStoneIntoTheFists",
     bag({{"WHETSTONE", 1}}),
     use_on("WHETSTONE", "FISTS"),
     {"YOU SOCKET THE WHETSTONE INTO YOUR LEFT HAND.",
      "ITS UNARMED BLOWS CAN INFLICT CONFUSE FOR 5 HITS."},
     true,
     {{"WHETSTONE", 1}}},
    {"PlainStoneOnAWeaponSharpens",
     bag({{"WHETSTONE", 1}, {"DAGGER", 1}}),
     use_on("WHETSTONE", "DAGGER"),
     {"YOU HONE THE DAGGER WITH THE WHETSTONE.",
      "ITS EDGE WILL DEAL +1 DAMAGE FOR THE NEXT 5 HITS."},
     true,
     {{"WHETSTONE", 1}, {"DAGGER", 1}}},
    {"ElementalStoneOnAWeaponEnchants",
     bag({{"WHETSTONE (FIRE)", 1}, {"DAGGER", 1}}),
     use_on("WHETSTONE FIRE", "DAGGER"),
     {"YOU ENCHANT THE DAGGER WITH FIRE.", "THE ENCHANTMENT WILL LAST FOR 5 HITS."},
     true,
     {{"WHETSTONE (FIRE)", 1}, {"DAGGER", 1}}},
};
// The generator turns each row's name into its test name, so a failure reports for example
// ItemUse/UseTable.Answers/HerbAtFullHpIsKept.
INSTANTIATE_TEST_SUITE_P(ItemUse, UseTable, ::testing::ValuesIn(kUseCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(ItemUse, CuresRemoveOnlyTheirStatus) {
    Game game = testing::gear_game(testing::kGearWorld);
    fill_bag(game, {{"BANDAGE", 1}, {"ANTIDOTE", 1}, {"SALVE", 1}});
    // The statuses are keyed upper-case, while SALVE's authored cure is lower-case burn.
    game.player.statuses = Json::parse(
        R"json({"POISON": {"damage": 1}, "BLEED": {"damage": 2}, "BURN": {"damage": 1, "duration": 2}})json");
    EXPECT_EQ(use_item(game, "BANDAGE").lines, Lines{"YOU USE THE BANDAGE AND STOP THE BLEEDING."});
    EXPECT_EQ(use_item(game, "ANTIDOTE").lines,
              Lines{"YOU DRINK THE ANTIDOTE AND NEUTRALIZE THE POISON."});
    // The status an item cures is compared upper-cased.
    EXPECT_EQ(use_item(game, "SALVE").lines, Lines{"YOU USE SALVE AND CURE BURN."});
    // Each cure removed only its own status and one item, so after three uses both the statuses
    // and the bag are empty.
    EXPECT_EQ(game.player.statuses, Json::object());
    EXPECT_TRUE(game.world.bag().contents.empty());
}

TEST(ItemUse, RetreatRopeEndsTheFightAndCarriesThePlayerToTheAltar) {
    Game game = testing::gear_game(testing::kGearWorld);
    fill_bag(game, {{"RETREAT ROPE", 2}});
    in_a_fight(game);
    game.player.last_altar_floor_id = "f";
    game.player.last_altar_room_id = "altar";
    const CommandResult result = use_item(game, "RETREAT ROPE");
    const Lines lines = testing::plain(result);
    // Only the first two lines are checked; the ASSERT keeps the indexing below from running past
    // a shorter answer.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "YOU USE THE RETREAT ROPE AND RETREAT TO THE LAST ALTAR.");
    EXPECT_EQ(lines[1], "ALTAR ROOM");
    EXPECT_TRUE(result.consumed_time);
    EXPECT_EQ(testing::where(game), "f/altar");
    // Travelling by rope closes the bag, and one of the two ropes is spent.
    EXPECT_FALSE(game.world.bag().is_open);
    EXPECT_EQ(bag_stacks(game), (Stacks{{"RETREAT ROPE", 1}}));
    // The fight is over, its enemies stay behind as they are.
    const world::Room& pit = *game.world.find_room("g", "deep");
    // The fight ended in the room the player left, not in the altar room.
    EXPECT_FALSE(pit.state.contains("combat"));
    EXPECT_EQ(pit.enemies, std::vector<std::string>{"SKELETON"});
}

TEST(ItemUse, EscapeRopeReturnsToTheStartingRoomAndClosesTheBag) {
    Game game = testing::gear_game(testing::kGearWorld);
    fill_bag(game, {{"ESCAPE ROPE", 1}, {"HERB", 1}});
    game.player.floor_id = "f";
    game.player.room_id = "d3";
    // ESCAPE is only part of the name, but it is enough to pick the one rope in the bag.
    const CommandResult result = use_item(game, "ESCAPE");
    const Lines lines = testing::plain(result);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "YOU USE THE ESCAPE ROPE AND RETURN TO THE SURFACE.");
    EXPECT_EQ(lines[1], "YARD");
    EXPECT_EQ(lines[2], "OPEN SKY.");
    // Although the message speaks of the surface, the player lands in f/start, the YARD, not on
    // the floor named surface.
    EXPECT_EQ(testing::where(game), "f/start");
    EXPECT_FALSE(game.world.bag().is_open);
    EXPECT_EQ(bag_stacks(game), (Stacks{{"HERB", 1}}));
}

TEST(ItemUse, SharpeningAndEnchantingReplaceTheEarlierOne) {
    Game game = testing::gear_game(testing::kGearWorld);
    fill_bag(game, {{"WHETSTONE", 1}, {"WHETSTONE (FIRE)", 1}, {"DAGGER", 1}, {"GREAT AXE", 1}});
    // The dagger's earlier sharpening with 2 hits left is overwritten, not stacked, and the axe
    // gets a fresh 5.
    game.player.sharpened_weapon = "DAGGER";
    game.player.sharpened_hits_left = 2;
    EXPECT_TRUE(sharpen_weapon(game, "AXE").consumed_time);
    EXPECT_EQ(game.player.sharpened_weapon, "GREAT AXE");
    EXPECT_EQ(game.player.sharpened_hits_left, 5);
    // One fire stone serves both enchantments, and the second one replaces the first one's weapon.
    EXPECT_TRUE(enchant_weapon(game, "DAGGER", "FIRE").consumed_time);
    EXPECT_TRUE(enchant_weapon(game, "GREAT AXE", "FIRE").consumed_time);
    EXPECT_EQ(game.player.enchanted_weapon, "GREAT AXE");
    EXPECT_EQ(game.player.enchanted_element, "FIRE");
    EXPECT_EQ(game.player.enchanted_hits_left, 5);
}

TEST(ItemUse, ASocketReplacesTheHandsEarlierOne) {
    Game game = testing::gear_game(testing::kGearWorld);
    fill_bag(game, {{"WHETSTONE", 1}, {"WHETSTONE (FIRE)", 1}});
    // The left hand already holds CONFUSE with 1 hit left. The fire socket replaces both values
    // and resets the hits to 5, and L is accepted as the left hand.
    game.player.hand_elements = Json{{"LEFT", "CONFUSE"}};
    game.player.hand_element_hits = Json{{"LEFT", 1}};
    use_item_on(game, "WHETSTONE FIRE", "L");
    EXPECT_EQ(game.player.hand_elements, (Json{{"LEFT", "FIRE"}}));
    EXPECT_EQ(game.player.hand_element_hits, (Json{{"LEFT", 5}}));
}

// A socket map of the wrong shape (a damaged save) holds no socket; the new one still goes in.
TEST(ItemUse, ASocketMapOfTheWrongShapeIsReplaced) {
    Game game = testing::gear_game(testing::kGearWorld);
    fill_bag(game, {{"WHETSTONE", 1}});
    // An array instead of an object keyed by hand, together with a null hit map.
    game.player.hand_elements = Json::array({"FIRE"});
    game.player.hand_element_hits = nullptr;
    // The plain stone socketed into the right hand gives CONFUSE, matching the fists row of the
    // table.
    EXPECT_TRUE(use_item_on(game, "WHETSTONE", "RIGHT").consumed_time);
    EXPECT_EQ(game.player.hand_elements, (Json{{"RIGHT", "CONFUSE"}}));
    EXPECT_EQ(game.player.hand_element_hits, (Json{{"RIGHT", 5}}));
}

}  // namespace
}  // namespace korven::objects
