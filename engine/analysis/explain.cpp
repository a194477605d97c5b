/*
 * Turns the state a stalled playthrough ended in into report lines that say why it got no further.
 * While the playthrough runs, note_refusal and note_key_use record heavy items in its too_heavy
 * map and used-up keys in its losses list, and stuck_reasons reads both afterwards. stuck_reasons
 * also rebuilds the reach from where the hero stands and checks each way out of it for a barrier,
 * stair, exit or darkness. whereabouts, burn_shortfall and light_shortfall then say where a
 * missing key, torch or oil could be had. Refusals are tried on a copy of the playthrough, so the
 * real game is not changed.
 */
#include "engine/analysis/explain.h"

#include <algorithm>

#include "engine/analysis/routes.h"
#include "engine/content/json_fields.h"
#include "engine/text/case.h"
#include "engine/world/bag.h"
#include "engine/world/barrier_view.h"
#include "engine/world/room_state.h"
#include "engine/world/torch_light.h"

namespace korven::analysis {

using world::Barrier;
using world::Game;
using world::Room;

namespace {

// Caps the names listed under NEVER ENTERED: with 20 unseen rooms, 15 are named and one line adds
// "... and 5 more".
constexpr size_t kRoomsListed = 15;

// Falls back to the raw "floor/room" key when no room of the world has it.
std::string label_of(Game& game, const std::string& key) {
    const Room* room = find_room(game.world, key);
    return room != nullptr ? room_label(*room) : key;
}

// Tries a barrier record first, then a container, then the bare id: a container named "chest" with
// id C1 gives "CHEST (C1)".
std::string lock_name(Game& game, const std::string& id) {
    if (Json* record = content::find_member(game.world.barriers, id))
        return Barrier(*record).name();
    if (const world::Container* container = game.world.containers.find(id))
        return text::upper(container->name) + " (" + id + ")";
    return id;
}

// "VENDOR sells ITEM for P G" when a vendor standing in the room sells the item; empty otherwise.
std::string seller_in(Game& game, const std::string& key, const std::string& item) {
    // A vendor matches only when both its floor and room ids are set and join to the asked key.
    for (auto& [id, vendor] : game.world.vendors) {
        if (!vendor.floor_id || !vendor.room_id || *vendor.floor_id + "/" + *vendor.room_id != key)
            continue;
        const Json* ware = content::find_member(vendor.inventory, item);
        if (ware == nullptr) continue;
        // The price is printed as its JSON text, and as "?" when the ware has none.
        const Json* price = content::find_member(*ware, "price");
        return text::upper(vendor.name) + " sells it for " +
               (price != nullptr ? price->dump() : std::string("?")) + " G";
    }
    return "";
}

// True only for a sacrifice container not yet completed, in that room, that holds the item.
bool altar_holds(Game& game, const std::string& key, const std::string& item) {
    for (const auto& [id, container] : game.world.containers)
        if (container.sacrifice_type && !container.sacrifice_complete &&
            container.floor_id.value_or("") + "/" + container.room_id.value_or("") == key &&
            container.contents.find(item) != nullptr)
            return true;
    return false;
}

// Where a missing key or oil could have come from, measured against the rooms reached.
std::string whereabouts(Game& game, const Reach& reach, const std::string& item) {
    // Each source is a room key, and each gives one clause, joined by "; ".
    const std::vector<std::string> sources = item_sources(game, item);
    std::string text;
    bool sold = false;
    for (const std::string& key : sources) {
        if (!text.empty()) text += "; ";
        // Names a source outside the reach so the reader sees why it was never collected.
        const std::string beyond = reach.contains(key) ? "" : ", which the search never reached";
        const std::string seller = seller_in(game, key, item);
        sold = sold || !seller.empty();
        text += seller.empty() ? "it lies in " + label_of(game, key) + beyond
                               : seller + " in " + label_of(game, key) + beyond;
        if (altar_holds(game, key, item)) text += " (in an altar that opens only for a weapon)";
    }
    // The hero's gold is appended once, and only when at least one source sells the item.
    if (sold) text += " (gold " + std::to_string(game.player.gold) + " G)";
    for (auto& [id, vendor] : game.world.vendors)
        for (const std::string& give : open_exchanges(vendor)) {
            const Json* exchange = deciding_exchange(vendor, give);
            const Json* receive = content::find_member(*exchange, "receive");
            if (receive == nullptr || content::find_member(*receive, item) == nullptr) continue;
            const Json* quantity = content::find_member(*exchange, "quantity");
            // An exchange without a quantity is read as wanting one of the given item.
            const std::string wanted = quantity != nullptr ? quantity->dump() : "1";
            const std::string key =
                vendor.floor_id.value_or("") + "/" + vendor.room_id.value_or("");
            text += std::string(text.empty() ? "" : "; ") + text::upper(vendor.name) + " in " +
                    label_of(game, key) + " gives it for " + wanted + " " + give +
                    " (the hero has " + std::to_string(world::carried_item_quantity(game, give)) +
                    ")";
        }
    // Reached only when no source and no open exchange yields the item.
    if (text.empty()) return "no room, container, enemy or vendor of the world holds it";
    return text;
}

// What the hero lacks to burn a barrier that burns only under the torch.
std::string burn_shortfall(Playthrough& play, const Reach& reach) {
    // Checks in order: no torch, then a refused lighting, then no oil. Only the first that holds
    // is reported.
    Game& game = play.game;
    if (!world::player_possesses_item(game, world::kTorch))
        return "the hero has no TORCH: " + whereabouts(game, reach, std::string(world::kTorch));
    if (!play.light_refused.empty()) return "the torch would not burn: " + play.light_refused;
    return "the torch has no oil and the bag holds none: " + whereabouts(game, reach, "OIL");
}

std::string light_shortfall(Playthrough& play, const Reach& reach) {
    Game& game = play.game;
    // Unlike burn_shortfall, a missing torch is not traced to where one lies.
    if (!world::player_possesses_item(game, world::kTorch)) return "the hero has no torch";
    if (!play.light_refused.empty()) return "the torch would not burn: " + play.light_refused;
    std::string text = "the torch and the oil in the bag light only " +
                       std::to_string(light_budget(game)) + " more dark room(s)";
    std::string sellers;
    for (auto& [id, vendor] : game.world.vendors) {
        const Json* ware = content::find_member(vendor.inventory, "OIL");
        // Every OIL vendor with a place is listed, marked when outside the reach.
        if (ware == nullptr || !vendor.floor_id || !vendor.room_id) continue;
        const std::string key = *vendor.floor_id + "/" + *vendor.room_id;
        const Json* price = content::find_member(*ware, "price");
        sellers += std::string(sellers.empty() ? "" : "; ") + text::upper(vendor.name) + " in " +
                   label_of(game, key) + " sells OIL for " +
                   (price != nullptr ? price->dump() : std::string("?")) + " G" +
                   (reach.contains(key) ? "" : " but is out of reach");
    }
    text += " (gold " + std::to_string(game.player.gold) + " G";
    text += sellers.empty() ? "; no vendor sells OIL)" : "; " + sellers + ")";
    return text;
}

// What the game answers when the hero tries a way that looks open (an exit keyed with a word
// that no typed command reaches, for one), tried on a copy; empty when the way works.
std::string refusal(const Playthrough& play, const Reach& reach, const std::string& from,
                    const std::string& command, const std::string& to) {
    // Works on a copy so the walk and the typed command leave the real playthrough as it was.
    Playthrough probe = play;
    // When the copy cannot walk back to the source room, no refusal is reported.
    if (!walk_to(probe, reach, from)) return "";
    probe.close_bag();
    const world::CommandResult result = probe.type(command);
    // Arriving in the target room means the way works after all.
    if (room_key(probe.here()) == to) return "";
    // Only the first line of the game's answer is kept, and it is empty when the game printed
    // nothing.
    return result.lines.empty() ? std::string() : result.lines.front();
}

}  // namespace

// Notes nothing for an empty id or an item the bag can still take. A later refusal of the same
// item replaces the earlier note.
void note_refusal(Playthrough& play, const std::string& item) {
    if (item.empty() || world::container_can_hold_one(play.game, play.game.world.bag(), item))
        return;
    const world::Container& bag = play.game.world.bag();
    play.too_heavy[item] =
        item + " (weight " + std::to_string(world::item_weight(play.game, item)) +
        ") does not fit the bag (load " + std::to_string(world::container_load(play.game, bag)) +
        " of " + std::to_string(bag.capacity) + ")";
}

// Only keys that are not spare are recorded. Key and lock are joined by a newline and split apart
// again in stuck_reasons.
void note_key_use(Playthrough& play, const std::string& key, const std::string& lock_id) {
    if (key.empty() || key_spare(play.game, key)) return;
    play.losses.push_back(key + "\n" + lock_id);
}

std::vector<std::string> stuck_reasons(Playthrough& play, const WorldFacts& facts,
                                       const std::set<std::string>& goals) {
    Game& game = play.game;
    std::vector<std::string> lines;
    // Keeps the first copy of each line, so the same lock seen from two rooms is reported once.
    auto add = [&](std::string line) {
        if (std::find(lines.begin(), lines.end(), line) == lines.end())
            lines.push_back(std::move(line));
    };
    for (const std::string& goal : goals)
        add("NOT REACHED: " + label_of(game, goal));

    // The reach is rebuilt from where the hero stands now, not from where the playthrough began.
    const Reach reach = reach_from_here(game, play.fair);
    for (const std::string& key : reach.order) {
        Room& room = *reach.rooms.at(key).room;
        for (const RouteStep& step : routes_from(game.world, room)) {
            // Only steps leading out of the reach matter. Steps to nothing or into reached rooms
            // are skipped.
            if (step.to == nullptr || reach.contains(room_key(*step.to))) continue;
            const std::string way = "(" + room_label(room) + " -> " + room_label(*step.to) + ")";
            // Only a barrier that blocks passage explains the shut way. A non-blocking one falls
            // through to the stair, exit and light checks.
            if (Json* record = world::barrier_for(game.world, room, step.route);
                record != nullptr && Barrier(*record).blocks_passage()) {
                const Barrier barrier(*record);
                // A permanent obstruction gives at most one line: burnable with a named tool, or
                // not at all.
                if (barrier.is_permanent_obstruction()) {
                    if (barrier.burn_tool())
                        add("SHUT: THE " + barrier.name() + " " + way + " burns only with a lit " +
                            text::upper(*barrier.burn_tool()) + "; " + burn_shortfall(play, reach));
                    else
                        add("SHUT: THE " + barrier.name() + " " + way +
                            " can be neither broken nor burnt");
                    continue;
                }
                // Lists only the wanted keys the hero carries none of.
                for (const std::string& wanted : keys_still_wanted(barrier)) {
                    if (world::carried_item_quantity(game, wanted) > 0) continue;
                    add("LOCKED: THE " + barrier.name() + " " + way + " needs " + wanted + ": " +
                        whereabouts(game, reach, wanted));
                }
                // A blocking barrier is the whole explanation, so the stair, exit and light checks
                // are skipped.
                continue;
            }
            // The checks form one chain: only the first reason that fits a step is reported.
            if (step.command == "ASCEND" && room.def->stair_up_key)
                add("LOCKED: the stair up " + way + " needs " +
                    text::upper(*room.def->stair_up_key) +
                    " in the hero's own inventory, or a climb from the other side");
            else if (step.command == "DESCEND" && room.def->stair_down_locked)
                add("LOCKED: the stair down " + way + " needs " +
                    text::upper(room.def->stair_down_key.value_or("a key")) +
                    " in the hero's own inventory");
            else if (!route_open(game, room, step))
                add("LOCKED: the exit " + text::upper(step.route) + " " + way +
                    " opens only from a saved game");
            else if (costs_light(game, *step.to))
                add("DARK: " + room_label(*step.to) + " " + way + " needs light; " +
                    light_shortfall(play, reach));
        }
    }
    // Rooms the model counts as within reach but the walk never entered: the game refused the
    // step into them.
    for (const std::string& key : reach.order) {
        const Reach::Entry& entry = reach.rooms.at(key);
        // Skips the start room, which has no parent, and rooms the walk did enter.
        if (entry.parent.empty() || world::RoomState(*entry.room).visited()) continue;
        Room* from = find_room(game.world, entry.parent);
        // The step is tried only from a parent the hero actually visited.
        if (from == nullptr || !world::RoomState(*from).visited()) continue;
        const std::string answer = refusal(play, reach, entry.parent, entry.command, key);
        if (!answer.empty())
            add("REFUSED: " + entry.command + " (" + room_label(*from) + " -> " +
                room_label(*entry.room) + ") answers \"" + answer + "\"");
    }
    for (const std::string& loss : play.losses) {
        const size_t cut = loss.find('\n');
        const std::string key = loss.substr(0, cut);
        // A used-up key counts as lost only if the locks that still want it outnumber those
        // carried now.
        if (key_demand(game, key) > world::carried_item_quantity(game, key))
            add("LOST FOR GOOD: " + key + " was used up on " +
                lock_name(game, loss.substr(cut + 1)) + " while another lock still waits for it");
    }
    for (const auto& [item, note] : play.too_heavy)
        if (!world::player_possesses_item(game, item)) add("TOO HEAVY: " + note);
    for (auto& [id, vendor] : game.world.vendors) {
        if (!vendor.floor_id || !vendor.room_id) continue;
        const std::string key = *vendor.floor_id + "/" + *vendor.room_id;
        Room* room = find_room(game.world, key);
        // A vendor once visited but now outside the reach is reported.
        if (room != nullptr && world::RoomState(*room).visited() && !reach.contains(key))
            add("LEFT BEHIND: " + text::upper(vendor.name) + " in " + room_label(*room) +
                " can no longer be reached");
    }
    // Scans every floor, not only the reached ones, and compares the count with the world's room
    // total from facts.
    std::vector<std::string> unseen;
    for (auto& [floor_id, floor] : game.world.floors)
        for (auto& [room_id, room] : floor.rooms)
            if (!world::RoomState(room).visited()) unseen.push_back(room_label(room));
    if (!unseen.empty()) {
        add("NEVER ENTERED: " + std::to_string(unseen.size()) + " of " +
            std::to_string(facts.rooms) + " rooms");
        for (size_t index = 0; index < unseen.size() && index < kRoomsListed; ++index)
            add("  " + unseen[index]);
        if (unseen.size() > kRoomsListed)
            add("  ... and " + std::to_string(unseen.size() - kRoomsListed) + " more");
    }
    return lines;
}

}  // namespace korven::analysis
