/*
 * Tests the equip, unequip and swap commands on the hands, head, body, accessory slot and bag.
 * Each row of EquipmentTable gives a starting Loadout, one command, the expected lines, whether
 * time was spent and the Loadout after. The parameterised test builds gear_game with a 24-unit
 * bag, applies the row's loadout, bag-open flag and torch state, then runs the command. A row that
 * spends no time must leave everything as before. Two standalone tests cover body armour and
 * accessory slots, and a two-handed starting weapon.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "engine/objects/equipment.h"
#include "gear_fixture.h"

namespace korven::objects {
namespace {

using testing::bag_stacks;
using testing::fill_bag;
using Lines = std::vector<std::string>;
using Stacks = std::vector<std::pair<std::string, int>>;
using Held = std::optional<std::string>;

// The hands, the head and the bag before and after one equipment command.
struct Loadout {
    // An empty optional is an empty slot; a two-handed item is held as the same name in both left
    // and right.
    Held left;
    Held right;
    Held head;
    // Stacks are compared in order, so a row's bag lists items in the order the command leaves
    // them.
    Stacks bag;
};

// name becomes the gtest parameter name, so it must be a valid identifier and unique within its
// suite.
struct EquipmentCase {
    const char* name;
    Loadout before;
    std::function<CommandResult(Game&)> command;
    Lines lines;
    Loadout after;  // ignored (everything must stay as before) when the answer spends no time
    bool spent;
    // Rows that test a closed bag set this to false; rows that test a lit torch also set
    // torch_lit.
    bool bag_open = true;
    bool torch_lit = false;
};

// Writes the slots directly, bypassing the equip rules, so a row can start from states such as a
// two-handed item in one hand only.
void apply(Game& game, const Loadout& loadout, bool bag_open) {
    game.player.eq_l = loadout.left;
    game.player.eq_r = loadout.right;
    game.player.head = loadout.head;
    fill_bag(game, loadout.bag, bag_open);
}

// Bag order matters. In ExchangeExactlyAtCapacityIsAllowed the old dagger goes back in after the
// OIL, so the bag ends as OIL 22 then DAGGER 1.
void expect_loadout(Game& game, const Loadout& expected) {
    EXPECT_EQ(game.player.eq_l, expected.left);
    EXPECT_EQ(game.player.eq_r, expected.right);
    EXPECT_EQ(game.player.head, expected.head);
    EXPECT_EQ(bag_stacks(game), expected.bag);
}

// Each builder returns a lambda capturing the literal and hand by value. An empty hand lets the
// item's own rule pick the side, as the either-hand and right-only rows show.
auto equip(const char* item, std::optional<Hand> hand = {}) {
    return [=](Game& game) { return equip_item(game, item, hand); };
}
auto unequip(const char* item, std::optional<Hand> hand = {}) {
    return [=](Game& game) { return unequip_item(game, item, hand); };
}
auto swap() {
    return [](Game& game) { return swap_hands(game); };
}

// Short aliases keep the hand argument readable inside the table rows.
constexpr auto L = Hand::Left;
constexpr auto R = Hand::Right;

class EquipmentTable : public ::testing::TestWithParam<EquipmentCase> {};

TEST_P(EquipmentTable, AnswersAndMovesAsTheRulesSay) {
    const EquipmentCase& c = GetParam();
    Game game = testing::gear_game(testing::kGearWorld);
    // A fixed capacity makes the row arithmetic hold. With OIL 24 the bag is full, so unequipping
    // a dagger fails; with OIL 22 and a dagger going out for a dagger coming back, the total stays
    // exactly 24 and the swap is allowed.
    game.world.bag().capacity = 24;
    apply(game, c.before, c.bag_open);
    game.player.torch_lit = c.torch_lit;
    const CommandResult result = c.command(game);
    EXPECT_EQ(result.lines, c.lines);
    EXPECT_EQ(result.consumed_time, c.spent);
    // Refused commands are checked against the starting loadout, so a partial move before a
    // refusal would fail here.
    expect_loadout(game, c.spent ? c.after : c.before);
}

// Equip rows: a two-handed item sends the left hand's item to the bag before the right's. A
// one-handed item pushes a two-handed one out of both hands. Side-restricted items refuse the
// wrong hand, and a lit torch blocks only the hand holding it. Identical daggers merge into one
// bag stack.
const EquipmentCase kEquipCases[] = {
    {"TwoHandedPushesBothHandsIntoTheBagLeftFirst",
     {"DAGGER", "SILVER SHIELD", {}, {{"GREAT AXE", 1}}},
     equip("GREAT AXE"),
     {"YOU PUT THE DAGGER IN YOUR BAG.", "YOU PUT THE SILVER SHIELD IN YOUR BAG.",
      "YOU GRIP THE GREAT AXE WITH BOTH HANDS."},
     {"GREAT AXE", "GREAT AXE", {}, {{"DAGGER", 1}, {"SILVER SHIELD", 1}}},
     true},
    {"OneHandedItemPushesOutATwoHandedOneFromBothHands",
     {"GREAT AXE", "GREAT AXE", {}, {{"DAGGER", 1}}},
     equip("DAGGER", R),
     {"YOU PUT THE GREAT AXE IN YOUR BAG.", "YOU EQUIP THE DAGGER IN YOUR RIGHT HAND."},
     {{}, "DAGGER", {}, {{"GREAT AXE", 1}}},
     true},
    // A save or an older build may have left a two-handed item in one hand only: the change
    // that pushes it out empties the hand that held it, not only the hand aimed at.
    {"TwoHandedItemInOneHandLeavesThatHandWhenPushedOut",
     {{}, "GREAT AXE", {}, {{"DAGGER", 1}}},
     equip("DAGGER"),
     {"YOU PUT THE GREAT AXE IN YOUR BAG.", "YOU EQUIP THE DAGGER IN YOUR LEFT HAND."},
     {"DAGGER", {}, {}, {{"GREAT AXE", 1}}},
     true},
    {"TwoHandedItemInTheLeftHandOnlyLeavesItForAShieldOnTheRight",
     {"GREAT AXE", {}, {}, {{"SILVER SHIELD", 1}}},
     equip("SILVER SHIELD"),
     {"YOU PUT THE GREAT AXE IN YOUR BAG.", "YOU EQUIP THE SILVER SHIELD IN YOUR RIGHT HAND."},
     {{}, "SILVER SHIELD", {}, {{"GREAT AXE", 1}}},
     true},
    {"OneOfTwinDaggersLeavesAndTheOtherStays",
     {"DAGGER", "DAGGER", {}, {{"SHORT SWORD", 1}}},
     equip("SHORT SWORD", L),
     {"YOU PUT THE DAGGER IN YOUR BAG.", "YOU EQUIP THE SHORT SWORD IN YOUR LEFT HAND."},
     {"SHORT SWORD", "DAGGER", {}, {{"DAGGER", 1}}},
     true},
    {"EitherHandItemGoesLeftWithoutAHand",
     {"SHORT SWORD", {}, {}, {{"DAGGER", 2}}},
     equip("DAG"),
     {"YOU PUT THE SHORT SWORD IN YOUR BAG.", "YOU EQUIP THE DAGGER IN YOUR LEFT HAND."},
     {"DAGGER", {}, {}, {{"DAGGER", 1}, {"SHORT SWORD", 1}}},
     true},
    {"RightOnlyItemGoesRightWithoutAHand",
     {{}, {}, {}, {{"SILVER SHIELD", 1}}},
     equip("SILVER SHIELD"),
     {"YOU EQUIP THE SILVER SHIELD IN YOUR RIGHT HAND."},
     {{}, "SILVER SHIELD", {}, {}},
     true},
    {"RightOnlyItemAimedLeftIsRefused",
     {{}, {}, {}, {{"SILVER SHIELD", 1}}},
     equip("SILVER SHIELD", L),
     {"THE SILVER SHIELD CAN ONLY BE EQUIPPED IN YOUR RIGHT HAND."},
     {},
     false},
    {"LeftOnlyItemAimedRightIsRefused",
     {{}, {}, {}, {{"BUCKLER", 1}}},
     equip("BUCKLER", R),
     {"THE BUCKLER CAN ONLY BE EQUIPPED IN YOUR LEFT HAND."},
     {},
     false},
    // 24 - 2 (the dagger leaves) + 6 (the sword comes back) = 28 > 24.
    {"ExchangeThatWouldOverfillTheBagMovesNothing",
     {"SHORT SWORD", {}, {}, {{"DAGGER", 1}, {"OIL", 22}}},
     equip("DAGGER", L),
     {"YOUR BAG CANNOT HOLD THAT MUCH."},
     {},
     false},
    // 24 - 2 + 2 = 24: exactly at the limit is allowed.
    {"ExchangeExactlyAtCapacityIsAllowed",
     {"DAGGER", {}, {}, {{"DAGGER", 1}, {"OIL", 22}}},
     equip("DAGGER", L),
     {"YOU PUT THE DAGGER IN YOUR BAG.", "YOU EQUIP THE DAGGER IN YOUR LEFT HAND."},
     {"DAGGER", {}, {}, {{"OIL", 22}, {"DAGGER", 1}}},
     true},
    {"HelmSwapsThroughTheBagAndIgnoresTheHand",
     {{}, {}, "LEATHER CAP", {{"IRON HELM", 1}}},
     equip("IRON HELM", L),
     {"YOU EQUIP THE IRON HELM.", "YOU PUT THE LEATHER CAP IN YOUR BAG."},
     {{}, {}, "IRON HELM", {{"LEATHER CAP", 1}}},
     true},
    {"ItemThatCannotBeHeldIsRefused",
     {{}, {}, {}, {{"CHEST KEY", 1}}},
     equip("CHEST KEY"),
     {"YOU CANNOT EQUIP CHEST KEY."},
     {},
     false},
    {"ClosedBagOffersNothing",
     {{}, {}, {}, {{"DAGGER", 1}}},
     equip("DAGGER"),
     {"YOU DO NOT HAVE DAGGER."},
     {},
     false,
     false},
    {"NoItemNoHand", {}, equip(""), {"EQUIP WHAT?"}, {}, false},
    {"NoItemWithAHand", {}, equip("", R), {"EQUIP WHAT IN YOUR RIGHT HAND?"}, {}, false},
    {"AmbiguousPhrase",
     {{}, {}, {}, {{"GREAT AXE", 1}, {"GREATSWORD", 1}}},
     equip("GREAT"),
     {"BE MORE SPECIFIC."},
     {},
     false},
    {"LitTorchHandCannotBeTaken",
     {"TORCH", {}, {}, {{"DAGGER", 1}}},
     equip("DAGGER"),
     {"YOU MUST PUT OUT THE TORCH FIRST."},
     {},
     false,
     true,
     true},
    {"LitTorchBlocksATwoHandedItem",
     {{}, "TORCH", {}, {{"GREAT AXE", 1}}},
     equip("GREAT AXE"),
     {"YOU MUST PUT OUT THE TORCH FIRST."},
     {},
     false,
     true,
     true},
    {"LitTorchLeavesTheOtherHandFree",
     {"TORCH", {}, {}, {{"DAGGER", 1}}},
     equip("DAGGER", R),
     {"YOU EQUIP THE DAGGER IN YOUR RIGHT HAND."},
     {"TORCH", "DAGGER", {}, {}},
     true,
     true,
     true},
    // Two single-handed units are two items: neither may vanish when both hands are cleared.
    {"TwoDaggersBothGoToTheBag",
     {"DAGGER", "DAGGER", {}, {{"GREAT AXE", 1}}},
     equip("GREAT AXE"),
     {"YOU PUT THE DAGGER IN YOUR BAG.", "YOU PUT THE DAGGER IN YOUR BAG.",
      "YOU GRIP THE GREAT AXE WITH BOTH HANDS."},
     {"GREAT AXE", "GREAT AXE", {}, {{"DAGGER", 2}}},
     true},
};
// The name generator uses each row's name, so failures show the row rather than an index.
INSTANTIATE_TEST_SUITE_P(Equip, EquipmentTable, ::testing::ValuesIn(kEquipCases),
                         [](const auto& row) { return std::string(row.param.name); });

// Unequip rows: a bare unequip takes the only held item, or the left of two identical ones, and
// asks when the hands differ. A two-handed item leaves as one unit. Names match worn items too
// ("HELM") and partial words ("TOR"). A closed or full bag keeps the item equipped.
const EquipmentCase kUnequipCases[] = {
    {"TwoHandedLeavesBothHandsAsOneUnit",
     {"GREAT AXE", "GREAT AXE", {}, {}},
     unequip(""),
     {"YOU UNEQUIP THE GREAT AXE.", "YOU PUT THE GREAT AXE IN YOUR BAG."},
     {{}, {}, {}, {{"GREAT AXE", 1}}},
     true},
    {"BareUnequipWithTwoDaggersTakesTheLeftOne",
     {"DAGGER", "DAGGER", {}, {}},
     unequip(""),
     {"YOU UNEQUIP THE DAGGER.", "YOU PUT THE DAGGER IN YOUR BAG."},
     {{}, "DAGGER", {}, {{"DAGGER", 1}}},
     true},
    {"BareUnequipWithTwoItemsAsks",
     {"DAGGER", "SILVER SHIELD", {}, {}},
     unequip(""),
     {"UNEQUIP WHAT?", "* LEFT: DAGGER", "* RIGHT: SILVER SHIELD"},
     {},
     false},
    {"NothingInTheHands",
     {{}, {}, "IRON HELM", {}},
     unequip(""),
     {"YOU HAVE NOTHING EQUIPPED IN YOUR HANDS."},
     {},
     false},
    {"EmptyHandNamed",
     {"DAGGER", {}, {}, {}},
     unequip("", R),
     {"YOUR RIGHT HAND IS ALREADY EMPTY."},
     {},
     false},
    {"HandNamed",
     {"DAGGER", "SILVER SHIELD", {}, {}},
     unequip("", R),
     {"YOU UNEQUIP THE SILVER SHIELD.", "YOU PUT THE SILVER SHIELD IN YOUR BAG."},
     {"DAGGER", {}, {}, {{"SILVER SHIELD", 1}}},
     true},
    {"WornItemByName",
     {"DAGGER", {}, "IRON HELM", {}},
     unequip("HELM"),
     {"YOU UNEQUIP THE IRON HELM.", "YOU PUT THE IRON HELM IN YOUR BAG."},
     {"DAGGER", {}, {}, {{"IRON HELM", 1}}},
     true},
    {"HeldItemByName",
     {"DAGGER", "SILVER SHIELD", {}, {}},
     unequip("SHIELD"),
     {"YOU UNEQUIP THE SILVER SHIELD.", "YOU PUT THE SILVER SHIELD IN YOUR BAG."},
     {"DAGGER", {}, {}, {{"SILVER SHIELD", 1}}},
     true},
    {"NameNotEquipped",
     {"DAGGER", {}, {}, {{"SHORT SWORD", 1}}},
     unequip("SHORT SWORD"),
     {"YOU DO NOT HAVE SHORT SWORD EQUIPPED."},
     {},
     false},
    {"ClosedBagKeepsTheItemEquipped",
     {"DAGGER", {}, {}, {}},
     unequip("DAGGER"),
     {"OPEN YOUR BAG FIRST."},
     {},
     false,
     false},
    {"FullBagKeepsTheItemEquipped",
     {"DAGGER", {}, {}, {{"OIL", 24}}},
     unequip("DAGGER"),
     {"YOUR BAG CANNOT HOLD THAT MUCH."},
     {},
     false},
    {"LitTorchByHand",
     {"TORCH", {}, {}, {}},
     unequip("", L),
     {"YOU MUST PUT OUT THE TORCH FIRST."},
     {},
     false,
     true,
     true},
    {"LitTorchByName",
     {"DAGGER", "TORCH", {}, {}},
     unequip("TOR"),
     {"YOU MUST PUT OUT THE TORCH FIRST."},
     {},
     false,
     true,
     true},
    {"LitTorchAsTheOnlyHeldItem",
     {{}, "TORCH", {}, {}},
     unequip(""),
     {"YOU MUST PUT OUT THE TORCH FIRST."},
     {},
     false,
     true,
     true},
    {"UnlitTorchComesOff",
     {"TORCH", {}, {}, {}},
     unequip(""),
     {"YOU UNEQUIP THE TORCH.", "YOU PUT THE TORCH IN YOUR BAG."},
     {{}, {}, {}, {{"TORCH", 1}}},
     true},
};
INSTANTIATE_TEST_SUITE_P(Unequip, EquipmentTable, ::testing::ValuesIn(kUnequipCases),
                         [](const auto& row) { return std::string(row.param.name); });

// Swap rows: a two-handed grip cannot swap, and a right-only or left-only item blocks the swap
// even when the other hand holds something movable. Unlike equip and unequip, a lit torch may
// swap. The answer lists both hands, naming an empty one "EMPTY HAND".
const EquipmentCase kSwapCases[] = {
    {"ExchangesTheHands",
     {"DAGGER", {}, {}, {}},
     swap(),
     {"YOU SWAP YOUR HELD OBJECTS.", "LEFT HAND: EMPTY HAND", "RIGHT HAND: DAGGER"},
     {{}, "DAGGER", {}, {}},
     true},
    {"TwoHandedCannotSwap",
     {"GREAT AXE", "GREAT AXE", {}, {}},
     swap(),
     {"YOU ALREADY HOLD THE GREAT AXE WITH BOTH HANDS."},
     {},
     false},
    {"RightOnlyShieldCannotGoLeft",
     {{}, "SILVER SHIELD", {}, {}},
     swap(),
     {"THE SILVER SHIELD CANNOT BE MOVED TO YOUR LEFT HAND."},
     {},
     false},
    {"RightOnlyShieldWithADaggerLeft",
     {"DAGGER", "SILVER SHIELD", {}, {}},
     swap(),
     {"THE SILVER SHIELD CANNOT BE MOVED TO YOUR LEFT HAND."},
     {},
     false},
    {"LeftOnlyBucklerCannotGoRight",
     {"BUCKLER", {}, {}, {}},
     swap(),
     {"THE BUCKLER CANNOT BE MOVED TO YOUR RIGHT HAND."},
     {},
     false},
    {"LitTorchMaySwap",
     {"TORCH", "DAGGER", {}, {}},
     swap(),
     {"YOU SWAP YOUR HELD OBJECTS.", "LEFT HAND: DAGGER", "RIGHT HAND: TORCH"},
     {"DAGGER", "TORCH", {}, {}},
     true,
     true,
     true},
};
// All three suites share EquipmentTable and its single test body.
INSTANTIATE_TEST_SUITE_P(Swap, EquipmentTable, ::testing::ValuesIn(kSwapCases),
                         [](const auto& row) { return std::string(row.param.name); });

// A worn item goes in after the new one comes out; the place names follow the category, not
// the hand word.
TEST(Equipment, BodyArmourAndAccessoryFillTheirOwnPlaces) {
    // Body armour goes to the body slot, and the pendant goes to the accessory slot even with R
    // given. When a slot was filled, the new item is equipped before the old one goes into the
    // bag, and the lines follow that order.
    Game game = testing::gear_game(testing::kGearWorld);
    fill_bag(game, {{"CHAIN MAIL", 1}, {"CHAOS PENDANT", 1}});
    game.player.acc = "MOTHER'S PENDANT";
    EXPECT_EQ(equip_item(game, "CHAIN MAIL", {}).lines, Lines{"YOU EQUIP THE CHAIN MAIL."});
    EXPECT_EQ(equip_item(game, "CHAOS", R).lines,
              (Lines{"YOU EQUIP THE CHAOS PENDANT.", "YOU PUT THE MOTHER'S PENDANT IN YOUR BAG."}));
    EXPECT_EQ(game.player.body, "CHAIN MAIL");
    EXPECT_EQ(game.player.acc, "CHAOS PENDANT");
    // Both new items left the bag and only the displaced pendant went in, so the bag ends with one
    // stack.
    EXPECT_EQ(bag_stacks(game), (Stacks{{"MOTHER'S PENDANT", 1}}));
}

// A two-handed starting weapon is gripped with both hands, so nothing a later change does can
// leave a copy of it behind in one hand.
TEST(Equipment, TwoHandedStartingWeaponFillsBothHandsAndLeavesThemTogether) {
    // Only right_hand is set in the content, yet forming the tables puts the axe in both hands, as
    // the next two checks show.
    Json content = testing::gear_content(testing::kGearWorld);
    content["settings"]["starting_equipment"]["right_hand"] = "GREAT AXE";
    content["settings"]["starting_inventory"] = {{"DAGGER", 1}};
    // Content is validated before form_tables builds the game from it.
    content::validate_content(content);
    Game game(content::form_tables(std::move(content)));
    EXPECT_EQ(game.player.eq_l, "GREAT AXE");
    EXPECT_EQ(game.player.eq_r, "GREAT AXE");

    // The bag is opened so the exchange can put the axe away.
    game.world.bag().is_open = true;
    EXPECT_EQ(
        equip_item(game, "DAGGER", {}).lines,
        (Lines{"YOU PUT THE GREAT AXE IN YOUR BAG.", "YOU EQUIP THE DAGGER IN YOUR LEFT HAND."}));
    EXPECT_EQ(game.player.eq_l, "DAGGER");
    // The right hand is emptied too, and the bag holds one axe, not two: the two-handed item left
    // as a single unit.
    EXPECT_EQ(game.player.eq_r, std::nullopt);
    EXPECT_EQ(bag_stacks(game), (Stacks{{"GREAT AXE", 1}}));
}

}  // namespace
}  // namespace korven::objects
