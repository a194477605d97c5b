/*
 * Handles the vendor verbs: talking, asking, listing wares, buying and giving. Each verb finds its
 * vendor through accessible_vendor; room_vendors is used only to offer a choice when TALK names no
 * one. Buying spends gold and adds one unit to the bag after the price and capacity checks. Giving
 * finds the first exchange whose give matches the item and reads it with defaults. It checks the
 * once mark kept in the vendor's state, the quantity held and the bag load after the swap, and
 * only then moves items.
 */
#include "engine/objects/trade.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/json_fields.h"
#include "engine/presentation/ui.h"
#include "engine/text/case.h"
#include "engine/text/words.h"
#include "engine/world/answer.h"
#include "engine/world/bag.h"
#include "engine/world/name_resolution.h"

namespace korven::objects {
namespace {

using world::answer;
using world::refuse;
using world::Time;
using world::Vendor;

std::string gold_line(const Game& game) {
    return "GOLD: " + std::to_string(game.player.gold) + " G";
}

// The vendors standing in the player's room, in the order the room lists them.
std::vector<Vendor*> room_vendors(Game& game) {
    std::vector<Vendor*> out;
    for (const std::string& id : game.world.current_room(game.player).vendors) {
        Vendor* vendor = game.world.vendors.find(id);
        // A vendor id the world does not know, or a vendor the player cannot reach, is left out
        // rather than refused.
        if (vendor != nullptr && world::vendor_is_accessible(game.player, *vendor))
            out.push_back(vendor);
    }
    return out;
}

// One exchange of a vendor's list, read with the defaults of an absent key.
struct Exchange {
    std::string give;
    int quantity = 1;
    bool once = true;
    // Points into the vendor's entry, so an Exchange must not outlive the entry it was read from.
    const Json* receive = nullptr;  // the map of received items, or nullptr for none
    std::string success;
    std::string repeat;
};

Exchange read_exchange(const Json& entry, const Vendor& vendor) {
    Exchange exchange;
    exchange.give = text::upper(content::optional_text(entry, "give").value_or(""));
    // A saved vendor may carry a quantity the content rules never saw; a hand-over of nothing
    // would make the offer free, so at least one unit is always asked.
    exchange.quantity = std::max(1, content::as_int(content::find_member(entry, "quantity"), 1));
    const Json* once = content::find_member(entry, "once");
    // An absent once field means once; a present one counts by its truthiness.
    exchange.once = once == nullptr || content::is_truthy(*once);
    const Json* receive = content::find_member(entry, "receive");
    if (receive != nullptr && receive->is_object()) exchange.receive = receive;
    exchange.success = content::optional_text(entry, "success")
                           .value_or("YOU GIVE " + exchange.give + " TO " + vendor.name + ".");
    exchange.repeat = content::optional_text(entry, "repeat")
                          .value_or(vendor.name + " HAS ALREADY ACCEPTED THAT OFFER.");
    return exchange;
}

// What an exchange hands back: each item with a whole positive number of units. A quantity that
// is not an integer counts as none, and so does one below 1 (only a save can carry such).
std::vector<std::pair<std::string, int>> received_items(const Exchange& exchange) {
    std::vector<std::pair<std::string, int>> out;
    if (exchange.receive == nullptr) return out;
    for (const auto& [item, quantity] : exchange.receive->items()) {
        const int units = content::as_int(quantity, 0);
        if (units > 0) out.emplace_back(item, units);
    }
    return out;
}

std::string completed_key(size_t index) {
    // Keyed by the exchange's position in the vendor's full list, so index 2 gives
    // exchange_2_completed. Reordering the list would move the completion marks.
    return "exchange_" + std::to_string(index) + "_completed";
}

}  // namespace

CommandResult talk_to_vendor(Game& game, std::string_view phrase) {
    Vendor* vendor = world::accessible_vendor(game, phrase);
    if (vendor == nullptr) {
        const std::vector<Vendor*> present = room_vendors(game);
        // A choice list is offered only when the phrase is empty and several vendors are present;
        // every other miss answers NO VENDOR HERE.
        if (text::normalize_phrase(phrase).empty() && present.size() > 1) {
            std::vector<std::string> lines = {"TALK TO WHOM?"};
            for (const Vendor* each : present)
                lines.push_back("* " + each->name);
            return answer(std::move(lines), Time::Free);
        }
        return refuse("NO VENDOR HERE.");
    }
    // The first talk gives the greeting and marks the vendor greeted; each later one gives
    // repeat_greeting.
    std::string line = vendor->has_greeted ? vendor->repeat_greeting : vendor->greeting;
    vendor->has_greeted = true;
    return refuse(std::move(line));
}

CommandResult ask_vendor(Game& game, std::string_view phrase) {
    const Vendor* vendor = world::accessible_vendor(game, phrase);
    if (vendor == nullptr) return refuse("NO VENDOR HERE.");
    const std::string& name = vendor->name;
    const size_t blank = name.find_last_of(' ');
    // The speaker is the last word of the vendor's name, so OLD TRADER speaks as TRADER. A
    // one-word name is used whole.
    const std::string speaker = blank == std::string::npos ? name : name.substr(blank + 1);
    return answer({speaker + ": \"I HAVE SOME BOOKS AND TEXTS HERE ON DUNGEON SURVIVAL.",
                   "ARE YOU INTERESTED IN THESE?\"", "[CORNFLOWER]* HELP LOOK[/]",
                   "[CORNFLOWER]* HELP MOVE[/]", "[CORNFLOWER]* HELP BAG/INVENTORY[/]",
                   "[CORNFLOWER]* HELP DOORS/LOCKS/CHESTS/BARRELS[/]",
                   "[CORNFLOWER]* HELP COMBAT[/]", "[CORNFLOWER]* HELP TIPS/TRICKS[/]"},
                  Time::Free);
}

CommandResult show_wares(Game& game, std::string_view phrase) {
    const Vendor* vendor = world::accessible_vendor(game, phrase);
    if (vendor == nullptr) return refuse("NO VENDOR HERE.");
    std::vector<std::string> lines = {vendor->name + " WARES:"};
    for (const auto& [item, ware] : vendor->inventory.items()) {
        // The price is read as an integer for each ware, and the effect text is appended only when
        // it is non-empty.
        std::string line = item + " - " +
                           std::to_string(content::as_int(content::find_member(ware, "price"))) +
                           " G";
        const std::string effect = content::optional_text(ware, "effect").value_or("");
        if (!effect.empty()) line += " | " + effect;
        lines.push_back(std::move(line));
    }
    lines.push_back(gold_line(game));
    return answer(std::move(lines), Time::Free);
}

CommandResult buy_item(Game& game, std::string_view item_phrase, std::string_view vendor_phrase) {
    if (text::normalize_phrase(item_phrase).empty()) return refuse("BUY WHAT?");
    Vendor* vendor = world::accessible_vendor(game, vendor_phrase);
    if (vendor == nullptr) return refuse("NO VENDOR HERE.");

    std::vector<std::string> wares;
    for (const auto& [item, ware] : vendor->inventory.items())
        wares.push_back(item);
    const world::NameMatch match = world::resolve_name(item_phrase, wares);
    if (match.ambiguous) return refuse("BE MORE SPECIFIC.");
    if (!match.name)
        return refuse("THE " + vendor->name + " DOES NOT SELL " + std::string(item_phrase) + ".");
    const std::string& id = *match.name;

    const int price = content::as_int(content::find_member(vendor->inventory[id], "price"));
    // Lacking gold gives an answer showing the current gold, marked Time::Free, rather than a
    // refusal.
    if (game.player.gold < price)
        return answer({"YOU NEED " + std::to_string(price) + " G FOR " + id + ".", gold_line(game)},
                      Time::Free);
    world::Container& bag = game.world.bag();
    // Checks one unit's weight against capacity: for example, load 18 with weight 3 against
    // capacity 20 is refused.
    if (world::container_load(game, bag) + world::item_weight(game, id) > bag.capacity)
        return refuse("YOUR BAG CANNOT HOLD THAT MUCH.");

    // Gold is taken only after both checks pass, so a refused purchase changes nothing.
    game.player.gold -= price;
    world::add_one(bag.contents, id);
    return answer({"YOU BUY THE " + id + " FOR " + std::to_string(price) + " G.", gold_line(game)});
}

CommandResult give_item(Game& game, std::string_view item_phrase, std::string_view vendor_phrase) {
    if (text::normalize_phrase(item_phrase).empty()) return refuse("GIVE WHAT?");
    Vendor* vendor = world::accessible_vendor(game, vendor_phrase);
    if (vendor == nullptr) return refuse("NO ONE HERE WILL TAKE THAT.");
    world::Container& bag = game.world.bag();
    // Checked first, so the open bag's stacks can be read just below.
    if (!bag.is_open) return refuse("OPEN YOUR BAG FIRST.");

    const world::NameMatch match = world::resolve_name(item_phrase, *world::open_bag_stacks(game));
    if (match.ambiguous) return refuse("BE MORE SPECIFIC.");
    if (!match.name) return refuse("YOU DO NOT HAVE " + std::string(item_phrase) + ".");
    const std::string& id = *match.name;

    // Only the first offer for an item is ever consulted.
    size_t index = 0;
    for (const Json& entry : vendor->exchanges) {
        // index counts every entry, matching or not, so it stays the entry's position in the list.
        if (!entry.is_object() ||
            text::upper(content::optional_text(entry, "give").value_or("")) != id) {
            ++index;
            continue;
        }
        const Exchange exchange = read_exchange(entry, *vendor);
        const std::string key = completed_key(index);
        // A once exchange already marked completed is refused with its repeat text before the
        // quantity or load is checked.
        if (exchange.once && content::is_true(content::find_member(vendor->state, key)))
            return refuse(exchange.repeat);
        if (world::carried_item_count(game, id) < exchange.quantity)
            return refuse("YOU NEED " + std::to_string(exchange.quantity) + " " + id + ".");

        const auto received = received_items(exchange);
        // Load after the swap is the current load, minus what is given, plus what is received.
        // Example: load 10, giving 2 of weight 3 and receiving 1 of weight 5 gives 10 - 6 + 5 = 9.
        int load =
            world::container_load(game, bag) - exchange.quantity * world::item_weight(game, id);
        for (const auto& [item, units] : received)
            load += world::item_weight(game, item) * units;
        if (load > bag.capacity) return refuse("YOUR BAG CANNOT HOLD THE GIFT.");

        for (int unit = 0; unit < exchange.quantity; ++unit)
            world::remove_one(bag.contents, id);
        std::vector<std::string> lines = {exchange.success};
        for (const auto& [item, units] : received) {
            for (int unit = 0; unit < units; ++unit)
                world::add_one(bag.contents, item);
            lines.push_back("YOU RECEIVE " + presentation::format_stack(item, units) + ".");
        }
        // The mark is set only after the items have moved, and only for once exchanges, so the
        // others can repeat.
        if (exchange.once) vendor->state[key] = true;
        return answer(std::move(lines));
    }
    // Reached when no object entry in the list gives this item.
    return refuse(vendor->name + " DOES NOT WANT THAT.");
}

}  // namespace korven::objects
