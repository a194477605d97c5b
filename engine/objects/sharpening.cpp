/*
 * Applies the three whetstone effects to the player's state. sharpen_weapon sets sharpened_weapon
 * with a hit count, and enchant_weapon sets enchanted_weapon and enchanted_element.
 * socket_whetstone writes an element and a hit count for a hand into the player's two JSON socket
 * maps. Each effect gets kCharges hits, and a new one replaces the old. whetstone_ids and
 * whetstone_spoken_name let callers find a whetstone by either of its names. Sharpening and
 * enchanting are refused during a fight; socketing is not.
 */
#include "engine/objects/sharpening.h"

#include <algorithm>

#include "engine/combat/item_use_in_fight.h"
#include "engine/text/words.h"
#include "engine/world/answer.h"
#include "engine/world/bag.h"
#include "engine/world/name_resolution.h"

namespace korven::objects {
namespace {

using world::answer;
using world::Player;
using world::refuse;
using world::Time;

// A honing, an enchantment and a socket each last this many hits.
constexpr int kCharges = 5;

// In the bag, open or closed, or in either hand.
bool whetstone_at_hand(const Game& game, std::string_view id) {
    // An equipped whetstone counts, so a stone held in either hand can still sharpen or socket.
    const Player& p = game.player;
    return world::carried_item_quantity(game, id) > 0 || p.eq_l == id || p.eq_r == id;
}

// Lists every defined id. It is used only to tell an unsharpenable item from one the player does
// not have.
std::vector<std::string> all_item_ids(const Game& game) {
    std::vector<std::string> ids;
    ids.reserve(game.tables().item_defs.size());
    for (const auto& [id, def] : game.tables().item_defs)
        ids.push_back(id);
    return ids;
}

}  // namespace

std::vector<std::string> whetstone_ids(const Game& game) {
    std::vector<std::string> ids;
    for (const auto& [id, def] : game.tables().item_defs)
        if (def.is_whetstone()) ids.push_back(id);
    // Sorted, so the first-match rule in resolve_whetstone picks the same stone on every run,
    // whatever order item_defs iterates in.
    std::sort(ids.begin(), ids.end());
    return ids;
}

std::string whetstone_spoken_name(std::string_view id) {
    std::string out;
    // Drops every parenthesis and keeps the rest, so WHETSTONE (FIRE) becomes WHETSTONE FIRE with
    // its single blank intact.
    for (char c : id)
        if (c != '(' && c != ')') out.push_back(c);
    return out;
}

std::vector<std::string> sharpenable_weapon_names(const Game& game) {
    std::vector<std::string> out;
    auto keep = [&](const std::string& id) {
        // Skips an id already kept, so a weapon both in the bag and in a hand appears once.
        if (std::find(out.begin(), out.end(), id) != out.end()) return;
        if (game.tables().item_or_undefined(id).sharpenable) out.push_back(id);
    };
    for (const auto& [id, quantity] : game.world.bag().contents)
        if (quantity > 0) keep(id);
    const Player& p = game.player;
    for (const std::optional<std::string>* hand : {&p.eq_l, &p.eq_r})
        if (*hand) keep(**hand);
    return out;
}

CommandResult sharpen_weapon(Game& game, std::string_view weapon, std::string_view whetstone) {
    if (combat::fight_under_way(game)) return refuse("YOU CANNOT SHARPEN A WEAPON DURING COMBAT.");
    const std::string stone(whetstone);
    if (!whetstone_at_hand(game, stone)) return refuse("YOU NEED A " + stone + ".");
    const std::string phrase = text::normalize_phrase(weapon);
    if (phrase.empty()) return refuse("SHARPEN WHAT?");

    const world::NameMatch match = world::resolve_name(phrase, sharpenable_weapon_names(game));
    if (match.ambiguous) return refuse("BE MORE SPECIFIC.");
    if (!match.name) {
        // Runs only when nothing sharpenable matched. The phrase is tried against all item ids to
        // tell a known but unsharpenable item from one simply not held.
        const world::NameMatch any = world::resolve_name(phrase, all_item_ids(game));
        if (any.name && !game.tables().item_or_undefined(*any.name).sharpenable)
            return refuse("THE " + *any.name + " CANNOT BE SHARPENED.");
        return refuse("YOU DO NOT HAVE " + phrase + ".");
    }
    Player& p = game.player;
    // Honing replaces whatever weapon was honed before and resets the count. The answer line
    // spells out five on its own.
    p.sharpened_weapon = *match.name;
    p.sharpened_hits_left = kCharges;
    return answer({"YOU HONE THE " + *match.name + " WITH THE " + stone + ".",
                   "ITS EDGE WILL DEAL +1 DAMAGE FOR THE NEXT 5 HITS."});
}

CommandResult enchant_weapon(Game& game, std::string_view weapon, std::string_view element_typed) {
    if (combat::fight_under_way(game)) return refuse("YOU CANNOT ENCHANT A WEAPON DURING COMBAT.");
    const std::string phrase = text::normalize_phrase(weapon);
    if (phrase.empty()) return refuse("ENCHANT WHAT?");
    const std::string element = text::normalize_phrase(element_typed);
    if (element.empty())
        return answer(
            {"ENCHANT IT WITH WHICH ELEMENT?", "* FIRE", "* WATER", "* LIGHTNING", "* EARTH"},
            Time::Free);
    // The stone is named from the typed element, so FIRE asks for WHETSTONE (FIRE). An element
    // with no such item is refused here as not possessed.
    const std::string stone = "WHETSTONE (" + element + ")";
    if (!world::player_possesses_item(game, stone)) return refuse("YOU NEED A " + stone + ".");

    // Only an item with a whole damage range can carry an enchantment into a hit.
    std::vector<std::string> weapons;
    // Any possessed item that strikes is a candidate, whether sharpenable or not.
    for (const std::string& id : world::possessed_items(game))
        if (game.tables().item_or_undefined(id).strikes()) weapons.push_back(id);
    const world::NameMatch match = world::resolve_name(phrase, weapons);
    if (match.ambiguous) return refuse("BE MORE SPECIFIC.");
    if (!match.name) return refuse("YOU DO NOT HAVE " + phrase + ".");

    Player& p = game.player;
    p.enchanted_weapon = *match.name;
    p.enchanted_element = element;
    p.enchanted_hits_left = kCharges;
    return answer({"YOU ENCHANT THE " + *match.name + " WITH " + element + ".",
                   "THE ENCHANTMENT WILL LAST FOR 5 HITS."});
}

CommandResult socket_whetstone(Game& game, const std::string& whetstone, Hand hand) {
    if (!whetstone_at_hand(game, whetstone)) return refuse("YOU NEED A " + whetstone + ".");
    const std::string hand_word(world::hand_name(hand));
    if (world::hand_place(game.player, hand))
        return refuse("YOUR " + hand_word + " HAND MUST BE EMPTY TO SOCKET IT.");
    const std::string& element = game.tables().item_or_undefined(whetstone).element;
    Player& p = game.player;
    // The socket maps are the player's own; anything else in their place holds no socket.
    if (!p.hand_elements.is_object()) p.hand_elements = Json::object();
    if (!p.hand_element_hits.is_object()) p.hand_element_hits = Json::object();
    // The plain whetstone has an empty element and is written as CONFUSE. The hand's name keys
    // both maps, so a new socket replaces any earlier one on that hand.
    p.hand_elements[hand_word] = element.empty() ? "CONFUSE" : element;
    p.hand_element_hits[hand_word] = kCharges;
    if (element.empty())
        return answer({"YOU SOCKET THE WHETSTONE INTO YOUR " + hand_word + " HAND.",
                       "ITS UNARMED BLOWS CAN INFLICT CONFUSE FOR 5 HITS."});
    return answer({"YOU SOCKET " + element + " INTO YOUR " + hand_word + " HAND.",
                   "THE ELEMENT WILL LAST FOR 5 HITS."});
}

}  // namespace korven::objects
