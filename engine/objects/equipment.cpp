/*
 * Carries out EQUIP, UNEQUIP and SWAP HANDS over the player's two hands, three worn places and the
 * open bag. A two-handed item is stored as the same id in both eq_l and eq_r. Equipping finds the
 * item in the open bag, works out what it pushes out and asks bag_can_exchange_equipment whether
 * the bag can take that exchange before anything moves. Unequipping stows the item through
 * stow_unequipped_item before its place is emptied. A lit torch blocks any change that would take
 * it from its hand.
 */
#include "engine/objects/equipment.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/text/words.h"
#include "engine/world/answer.h"
#include "engine/world/bag.h"
#include "engine/world/name_resolution.h"
#include "engine/world/torch_light.h"

namespace korven::objects {
namespace {

using content::HandRule;
using world::answer;
using world::kTorch;
using world::Player;
using world::refuse;
using world::Time;

constexpr std::string_view kLitTorch = "YOU MUST PUT OUT THE TORCH FIRST.";
constexpr std::string_view kBagTooFull = "YOUR BAG CANNOT HOLD THAT MUCH.";

std::string put_in_bag_line(std::string_view id) {
    return "YOU PUT THE " + std::string(id) + " IN YOUR BAG.";
}

std::string hand_word(Hand hand) {
    return std::string(world::hand_name(hand));
}

// A worn place holds one item, so at most one item is displaced, and the exchange is checked
// before the new item leaves the bag.
CommandResult equip_worn(Game& game, const std::string& id, world::WornSlot slot) {
    std::optional<std::string>& place = world::worn_place(game.player, slot);
    std::vector<std::string> displaced;
    if (place) displaced.push_back(*place);
    if (!world::bag_can_exchange_equipment(game, id, displaced))
        return refuse(std::string(kBagTooFull));
    world::Container& bag = game.world.bag();
    world::remove_one(bag.contents, id);
    place = id;
    std::vector<std::string> lines = {"YOU EQUIP THE " + id + "."};
    for (const std::string& out : displaced) {
        world::add_one(bag.contents, out);
        lines.push_back(put_in_bag_line(out));
    }
    return answer(std::move(lines));
}

// What an equipment change pushes out of the hands, in the order it goes into the bag. The
// two-handed item that fills both hands is one item; two single-handed units of one id, one in
// each hand, are two.
std::vector<std::string> displaced_from_hands(const Game& game, bool two_handed, Hand selected) {
    const Player& p = game.player;
    std::vector<std::string> out;
    auto push = [&](const std::optional<std::string>& held, bool other_half_of_listed) {
        if (held && !other_half_of_listed) out.push_back(*held);
    };
    const std::optional<std::string>& first =
        world::hand_place(p, two_handed ? Hand::Left : selected);
    const std::optional<std::string>& second =
        world::hand_place(p, two_handed ? Hand::Right : world::other_hand(selected));
    const bool second_is_two_handed = second && world::is_two_handed(game, *second);
    push(first, false);
    if (two_handed)
        push(second, second_is_two_handed && second == first);
    else if (second_is_two_handed)
        push(second, second == first);
    return out;
}

CommandResult equip_in_hand(Game& game, const std::string& id, std::optional<Hand> given) {
    const HandRule rule = game.tables().item_or_undefined(id).hands;
    if (rule == HandRule::None) return refuse("YOU CANNOT EQUIP " + id + ".");
    const bool two_handed = rule == HandRule::Both;
    // With no hand given, a right-only item goes right and everything else left. A left-only item
    // given RIGHT is refused below.
    const Hand selected = given.value_or(rule == HandRule::RightOnly ? Hand::Right : Hand::Left);

    const Player& p = game.player;
    // Equipping the torch itself is exempt. Otherwise a lit torch blocks a two-handed item, or a
    // one-handed item aimed at the torch's hand.
    if (p.torch_lit && id != kTorch) {
        const std::optional<Hand> torch = world::torch_hand(p);
        if (torch && (two_handed || *torch == selected)) return refuse(std::string(kLitTorch));
    }
    if (rule == HandRule::LeftOnly && selected == Hand::Right)
        return refuse("THE " + id + " CAN ONLY BE EQUIPPED IN YOUR LEFT HAND.");
    if (rule == HandRule::RightOnly && selected == Hand::Left)
        return refuse("THE " + id + " CAN ONLY BE EQUIPPED IN YOUR RIGHT HAND.");

    const std::vector<std::string> displaced = displaced_from_hands(game, two_handed, selected);
    if (!world::bag_can_exchange_equipment(game, id, displaced))
        return refuse(std::string(kBagTooFull));

    // Nothing has moved until here. The hands aimed at let go, and so does every hand that held
    // a displaced two-handed item, even one that a save left in that hand alone: it goes into
    // the bag once and stays nowhere else. A single-handed twin in the other hand stays.
    Player& player = game.player;
    for (Hand hand : {Hand::Left, Hand::Right}) {
        const std::optional<std::string>& held = world::hand_place(player, hand);
        if (!held) continue;
        const bool aimed_at = two_handed || hand == selected;
        const bool displaced_two_handed =
            world::is_two_handed(game, *held) &&
            std::find(displaced.begin(), displaced.end(), *held) != displaced.end();
        if (aimed_at || displaced_two_handed) world::clear_hand(game, hand);
    }
    world::Container& bag = game.world.bag();
    // The new item leaves the bag only after the hands are cleared, and displaced items then go
    // in, in displaced order.
    world::remove_one(bag.contents, id);
    std::vector<std::string> lines;
    for (const std::string& out : displaced) {
        world::add_one(bag.contents, out);
        lines.push_back(put_in_bag_line(out));
    }
    // A two-handed item writes its id into both hands; held_items and swap_hands rely on that
    // equality.
    if (two_handed) {
        player.eq_l = id;
        player.eq_r = id;
        lines.push_back("YOU GRIP THE " + id + " WITH BOTH HANDS.");
    } else {
        world::hand_place(player, selected) = id;
        lines.push_back("YOU EQUIP THE " + id + " IN YOUR " + hand_word(selected) + " HAND.");
    }
    return answer(std::move(lines));
}

// Stows the item and, only once it is in the bag, empties its place.
CommandResult unequip_place(Game& game, std::optional<std::string>& place) {
    const std::string id = *place;
    // stow_unequipped_item returns a refusal line on failure, and the place is then left as it
    // was.
    if (std::optional<std::string> refusal = world::stow_unequipped_item(game, id))
        return refuse(std::move(*refusal));
    place.reset();
    return answer({"YOU UNEQUIP THE " + id + ".", put_in_bag_line(id)});
}

CommandResult unequip_hand(Game& game, Hand hand) {
    // The id is copied before clear_hand empties the hand it was read from.
    const std::string id = *world::hand_place(game.player, hand);
    if (std::optional<std::string> refusal = world::stow_unequipped_item(game, id))
        return refuse(std::move(*refusal));
    world::clear_hand(game, hand);
    return answer({"YOU UNEQUIP THE " + id + ".", put_in_bag_line(id)});
}

// The distinct items in the hands, left first.
std::vector<std::string> held_items(const Player& p) {
    std::vector<std::string> out;
    if (p.eq_l) out.push_back(*p.eq_l);
    // A two-handed item sits in both hands under one id, so it appears only once.
    if (p.eq_r && p.eq_r != p.eq_l) out.push_back(*p.eq_r);
    return out;
}

// This runs before any other unequip rule. With a hand given, that hand must hold the torch. With
// a phrase, only whether the phrase matches TORCH counts. With neither, the torch must be the only
// held item. For example, a lit torch on the left and a sword on the right with a bare UNEQUIP
// gives two held items, so this is false and the question is asked.
bool unequip_would_take_lit_torch(const Game& game, const std::string& phrase,
                                  std::optional<Hand> hand) {
    const Player& p = game.player;
    if (!p.torch_lit) return false;
    if (hand) return world::hand_place(p, *hand) == kTorch;
    if (!phrase.empty()) return world::phrase_matches_name(phrase, kTorch);
    const std::vector<std::string> held = held_items(p);
    return held.size() == 1 && held.front() == kTorch;
}

CommandResult unequip_named(Game& game, const std::string& phrase) {
    Player& p = game.player;
    std::vector<std::string> worn;
    // Worn places are searched before the hands, so a phrase matching both unequips the worn item.
    for (const std::optional<std::string>* place : {&p.head, &p.body, &p.acc})
        if (*place) worn.push_back(**place);
    const world::NameMatch worn_match = world::resolve_name(phrase, worn);
    if (worn_match.ambiguous) return refuse("BE MORE SPECIFIC.");
    if (worn_match.name) {
        for (std::optional<std::string>* place : {&p.head, &p.body, &p.acc})
            if (*place == worn_match.name) return unequip_place(game, *place);
    }

    const world::NameMatch held_match = world::resolve_name(phrase, held_items(p));
    if (held_match.ambiguous) return refuse("BE MORE SPECIFIC.");
    if (!held_match.name) return refuse("YOU DO NOT HAVE " + phrase + " EQUIPPED.");
    // Left is chosen when it holds the match, which also covers a two-handed grip.
    return unequip_hand(game, p.eq_l == held_match.name ? Hand::Left : Hand::Right);
}

}  // namespace

CommandResult equip_item(Game& game, std::string_view item, std::optional<Hand> hand) {
    const std::string phrase = text::normalize_phrase(item);
    if (phrase.empty()) {
        if (!hand) return refuse("EQUIP WHAT?");
        return refuse("EQUIP WHAT IN YOUR " + hand_word(*hand) + " HAND?");
    }
    // A closed bag gives an empty match, so the answer is YOU DO NOT HAVE. A given hand is ignored
    // for a wearable item.
    const ItemStacks* stacks = world::open_bag_stacks(game);
    const world::NameMatch match =
        stacks != nullptr ? world::resolve_name(phrase, *stacks) : world::NameMatch{};
    if (match.ambiguous) return refuse("BE MORE SPECIFIC.");
    if (!match.name) return refuse("YOU DO NOT HAVE " + phrase + ".");
    const std::string& id = *match.name;
    if (const std::optional<world::WornSlot> slot = world::wearable_slot(game, id))
        return equip_worn(game, id, *slot);
    return equip_in_hand(game, id, hand);
}

CommandResult unequip_item(Game& game, std::string_view item, std::optional<Hand> hand) {
    const std::string phrase = text::normalize_phrase(item);
    // The lit-torch check runs before the empty-hand check.
    if (unequip_would_take_lit_torch(game, phrase, hand)) return refuse(std::string(kLitTorch));
    Player& p = game.player;
    if (hand) {
        if (!world::hand_place(p, *hand))
            return refuse("YOUR " + hand_word(*hand) + " HAND IS ALREADY EMPTY.");
        return unequip_hand(game, *hand);
    }
    if (!phrase.empty()) return unequip_named(game, phrase);
    const std::vector<std::string> held = held_items(p);
    if (held.empty()) return refuse("YOU HAVE NOTHING EQUIPPED IN YOUR HANDS.");
    // Two distinct held items means both eq_l and eq_r are set, and the question spends no time.
    if (held.size() > 1)
        return answer({"UNEQUIP WHAT?", "* LEFT: " + *p.eq_l, "* RIGHT: " + *p.eq_r}, Time::Free);
    // A single held item may be a two-handed grip, in which case the left hand is unequipped.
    return unequip_hand(game, p.eq_l ? Hand::Left : Hand::Right);
}

CommandResult swap_hands(Game& game) {
    Player& p = game.player;
    // A two-handed grip cannot be swapped. Otherwise each hand's item is checked against the hand
    // it would move into, before anything changes.
    if (p.eq_l && p.eq_l == p.eq_r && world::is_two_handed(game, *p.eq_l))
        return refuse("YOU ALREADY HOLD THE " + *p.eq_l + " WITH BOTH HANDS.");
    if (!world::item_allows_hand(game, p.eq_l, Hand::Right))
        return refuse("THE " + *p.eq_l + " CANNOT BE MOVED TO YOUR RIGHT HAND.");
    if (!world::item_allows_hand(game, p.eq_r, Hand::Left))
        return refuse("THE " + *p.eq_r + " CANNOT BE MOVED TO YOUR LEFT HAND.");
    std::swap(p.eq_l, p.eq_r);
    return answer({"YOU SWAP YOUR HELD OBJECTS.", "LEFT HAND: " + p.eq_l.value_or("EMPTY HAND"),
                   "RIGHT HAND: " + p.eq_r.value_or("EMPTY HAND")});
}

}  // namespace korven::objects
