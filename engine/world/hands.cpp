/*
 * Maps hands and worn places to the Player's optional-string slots and applies each item's hand
 * rule from the content tables. hand_place and worn_place answer references into the Player,
 * through which callers read and write slots; clear_hand uses them to take a two-handed item out
 * of both hands at once.
 */
#include "engine/world/hands.h"

#include "engine/world/torch_light.h"

namespace korven::world {
namespace {

using content::HandRule;

HandRule hand_rule(const Game& game, std::string_view id) {
    return game.tables().item_or_undefined(id).hands;
}

}  // namespace

std::string_view hand_name(Hand hand) {
    return hand == Hand::Left ? "LEFT" : "RIGHT";
}

std::optional<Hand> hand_from_name(std::string_view name) {
    if (name == "LEFT") return Hand::Left;
    if (name == "RIGHT") return Hand::Right;
    return std::nullopt;
}

Hand other_hand(Hand hand) {
    return hand == Hand::Left ? Hand::Right : Hand::Left;
}

// Answers a reference to the slot itself, so assigning through it changes the player.
std::optional<std::string>& hand_place(Player& player, Hand hand) {
    return hand == Hand::Left ? player.eq_l : player.eq_r;
}

const std::optional<std::string>& hand_place(const Player& player, Hand hand) {
    return hand == Hand::Left ? player.eq_l : player.eq_r;
}

bool is_two_handed(const Game& game, std::string_view id) {
    return hand_rule(game, id) == HandRule::Both;
}

std::optional<std::string> clear_hand(Game& game, Hand hand) {
    std::optional<std::string>& place = hand_place(game.player, hand);
    // Moving out of an optional leaves it engaged with an unspecified string, so the reset on the
    // next line is what empties the hand.
    std::optional<std::string> held = std::move(place);
    place.reset();
    if (!held) return held;
    std::optional<std::string>& other = hand_place(game.player, other_hand(hand));
    // The other hand is emptied only when it holds the same id and that item is two-handed; two
    // one-handed items of the same id stay in the other hand.
    if (other == held && is_two_handed(game, *held)) other.reset();
    return held;
}

bool item_allows_hand(const Game& game, const std::optional<std::string>& id, Hand hand) {
    if (!id) return true;
    switch (hand_rule(game, *id)) {
        case HandRule::LeftOnly:
            return hand == Hand::Left;
        case HandRule::RightOnly:
            return hand == Hand::Right;
        case HandRule::Either:
            return true;
        case HandRule::Both:
        case HandRule::None:
            return false;
    }
    // Reached only for a hand rule value outside the listed cases.
    return false;
}

std::optional<WornSlot> wearable_slot(const Game& game, std::string_view id) {
    const content::ItemDef* item = game.tables().item(id);
    if (item == nullptr) return std::nullopt;
    switch (item->category) {
        case content::ItemCategory::Helms:
            return WornSlot::Head;
        case content::ItemCategory::Armors:
            return WornSlot::Body;
        case content::ItemCategory::Accessories:
            return WornSlot::Accessory;
        default:
            return std::nullopt;
    }
}

std::optional<std::string>& worn_place(Player& player, WornSlot slot) {
    switch (slot) {
        case WornSlot::Head:
            return player.head;
        case WornSlot::Body:
            return player.body;
        case WornSlot::Accessory:
            break;
    }
    // Accessory, and any value not listed, lands in the accessory slot.
    return player.acc;
}

std::optional<Hand> torch_hand(const Player& player) {
    // Left is checked first, so a torch in each hand answers Left.
    if (player.eq_l == kTorch) return Hand::Left;
    if (player.eq_r == kTorch) return Hand::Right;
    return std::nullopt;
}

}  // namespace korven::world
