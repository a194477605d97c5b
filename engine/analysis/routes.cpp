/*
 * Models movement for the search without moving the player: it lists a room's exits and stairs,
 * judges from room state and inventory whether each can be taken now, and searches outward for the
 * cheapest way to every reachable room. Ways are ranked first by dark rooms crossed blind, then by
 * dark rooms the torch pays for, then by steps. reach_from_here builds a Reach holding parent keys
 * and commands; walk_to replays those commands on a playthrough, typing each one and checking that
 * the player arrived where expected.
 */
#include "engine/analysis/routes.h"

#include <algorithm>
#include <queue>
#include <tuple>

#include "engine/analysis/world_facts.h"
#include "engine/content/json_fields.h"
#include "engine/text/case.h"
#include "engine/world/bag.h"
#include "engine/world/barrier_view.h"
#include "engine/world/room_state.h"
#include "engine/world/torch_light.h"

namespace korven::analysis {

using world::Game;
using world::Room;

namespace {

// A destination is either a two-element [floor, room] pair for a room on another floor, or a bare
// room id on the room's own floor.
world::Room* exit_destination(world::World& world, const Room& room, const Json& destination) {
    if (destination.is_array() && destination.size() == 2)
        return world.find_room(content::plain_text(destination[0]),
                               content::plain_text(destination[1]));
    return world.find_room(room.def->floor_id, content::plain_text(destination));
}

bool barrier_blocks(const world::World& world, const Room& room, std::string_view route) {
    const Json* record = world::barrier_for(world, room, route);
    if (record == nullptr) return false;
    // The Barrier view takes a mutable record; here it is used only to ask whether the barrier
    // blocks passage.
    return world::Barrier(const_cast<Json&>(*record)).blocks_passage();
}

// No key named means no key held; a key must be carried at least once to count.
bool in_inventory(const world::Player& player, const std::optional<std::string>& key) {
    if (!key) return false;
    const int* count = player.inventory.find(*key);
    return count != nullptr && *count >= 1;
}

bool state_flag(const Room& room, const std::string& key) {
    return content::is_true(content::find_member(room.state, key));
}

// Whether the next dark room entered will be shown: the torch burns in a hand with uses left.
bool torch_shows_next_room(const Game& game) {
    const world::Player& player = game.player;
    return player.torch_lit && player.torch_dark_rooms_left > 0 &&
           (player.eq_l == world::kTorch || player.eq_r == world::kTorch);
}

}  // namespace

// Exits come first in the order the definition lists them. A stair is added only when no exit
// already uses the "up" or "down" key, so one route is never listed twice; to is null when
// find_room finds no room.
std::vector<RouteStep> routes_from(world::World& world, Room& room) {
    std::vector<RouteStep> steps;
    for (const auto& [key, destination] : room.def->exits.items())
        steps.push_back(
            {"GO " + text::upper(key), key, exit_destination(world, room, destination)});
    if (content::find_member(room.def->exits, "up") == nullptr && room.def->stair_up)
        steps.push_back(
            {"ASCEND", "up",
             world.find_room(room.def->stair_up->floor_id, room.def->stair_up->room_id)});
    if (content::find_member(room.def->exits, "down") == nullptr && room.def->stair_down)
        steps.push_back(
            {"DESCEND", "down",
             world.find_room(room.def->stair_down->floor_id, room.def->stair_down->room_id)});
    return steps;
}

// Checks run in order: a missing destination, then the route's barrier, then the lock that fits
// the kind of step. A stair up is open when it has no key, was unlocked before, or its key is
// carried; a stair down tests its locked flag instead of whether a key is set.
bool route_open(const Game& game, const Room& from, const RouteStep& step) {
    if (step.to == nullptr) return false;
    if (barrier_blocks(game.world, from, step.route)) return false;
    if (step.command == "ASCEND")
        return !from.def->stair_up_key || state_flag(from, world::room_key::stair_unlocked("up")) ||
               in_inventory(game.player, from.def->stair_up_key);
    if (step.command == "DESCEND")
        return !from.def->stair_down_locked ||
               state_flag(from, world::room_key::stair_unlocked("down")) ||
               in_inventory(game.player, from.def->stair_down_key);
    return content::find_member(from.def->locked_exits, step.route) == nullptr ||
           state_flag(from, world::room_key::exit_unlocked(step.route));
}

// Entering is free only while the torch is lit and the room holds the current flame's light id; a
// room stored under another id, or none, costs a use.
bool costs_light(const Game& game, const Room& room) {
    if (!room.def->dark) return false;
    const Json* paid = content::find_member(room.state, world::room_key::torch_light_id);
    return !(game.player.torch_lit && paid != nullptr && paid->is_number_integer() &&
             paid->get<int>() == game.player.torch_light_id);
}

// With no torch the budget is 0. Otherwise the uses left count only while the torch is lit or
// oiled, plus the setting's uses for each flask in the bag; for example, 2 uses left, 3 per flask
// and 2 flasks give 2 + 3 * 2 = 8.
int light_budget(const Game& game) {
    if (!world::player_possesses_item(game, world::kTorch)) return 0;
    const world::Player& player = game.player;
    int budget = player.torch_lit || player.torch_oiled ? player.torch_dark_rooms_left : 0;
    const int uses = world::game_setting(game, content::setting::torch_dark_room_uses);
    return budget + uses * world::carried_item_quantity(game, "OIL");
}

Reach reach_from_here(Game& game, bool fair) {
    Reach reach;
    const int budget = light_budget(game);
    Room& start = game.world.current_room(game.player);
    using Node = std::tuple<int, int, int, std::string>;  // blind, dark, steps, key
    // Min-heap on the tuple, so the pop with the fewest blind rooms comes first, then the fewest
    // paid dark rooms, then the fewest steps.
    std::priority_queue<Node, std::vector<Node>, std::greater<>> queue;
    std::unordered_map<std::string, Reach::Entry> best;
    best[room_key(start)] = {&start, "", "", 0, 0, 0};
    queue.emplace(0, 0, 0, room_key(start));
    while (!queue.empty()) {
        auto [blind, dark, steps, key] = queue.top();
        queue.pop();
        // A room can be queued several times as cheaper ways are found; only its first pop, which
        // is its best, is kept.
        if (reach.rooms.count(key) != 0) continue;
        const Reach::Entry entry = best[key];
        reach.rooms[key] = entry;
        reach.order.push_back(key);
        for (RouteStep& step : routes_from(game.world, *entry.room)) {
            if (!route_open(game, *entry.room, step)) continue;
            const std::string next = room_key(*step.to);
            if (reach.rooms.count(next) != 0) continue;
            int next_blind = blind;
            int next_dark = dark;
            // In a fair search a dark room past the budget is not entered on this way; with a
            // budget of 2, a third unpaid dark room on one path is skipped.
            if (costs_light(game, *step.to)) {
                // The game hides only the view of a dark room: a player may cross it blind, and
                // keeps the oil for what burns only under the torch.
                if (!fair)
                    ++next_blind;
                else if (dark < budget)
                    ++next_dark;
                else
                    continue;
            }
            // A room's recorded way is replaced only by a strictly lower rank; on a tie the way
            // found earlier stays.
            const auto rank = std::make_tuple(next_blind, next_dark, steps + 1);
            auto found = best.find(next);
            if (found != best.end() && std::make_tuple(found->second.blind, found->second.dark,
                                                       found->second.steps) <= rank)
                continue;
            best[next] = {step.to, key, step.command, next_blind, next_dark, steps + 1};
            queue.emplace(next_blind, next_dark, steps + 1, next);
        }
    }
    return reach;
}

bool walk_to(Playthrough& play, const Reach& reach, const std::string& target) {
    // The reach may have been measured on another copy of the game: only its keys and commands
    // are used here, and every room is looked up in this playthrough's own world.
    std::vector<std::pair<std::string, std::string>> path;  // room key, command
    // Follows parents back from the target to the start, whose parent is empty; a target missing
    // from the reach fails at once.
    for (std::string at = target; !at.empty();) {
        auto found = reach.rooms.find(at);
        if (found == reach.rooms.end()) return false;
        if (found->second.parent.empty()) break;
        path.emplace_back(at, found->second.command);
        at = found->second.parent;
    }
    // The path is built target first, so it is reversed to be typed from the start.
    std::reverse(path.begin(), path.end());
    for (const auto& [key, command] : path) {
        const Room* next = find_room(play.game.world, key);
        if (next == nullptr) return false;
        // In a fair playthrough each room that costs light needs the torch burning before the
        // step; if it cannot be lit, the walk fails.
        if (play.fair && costs_light(play.game, *next) && !play.make_light()) return false;
        // A torch lit for burning may still light the way.
        const bool blind = next->def->dark && !torch_shows_next_room(play.game);
        // Steps are taken with the bag closed.
        play.close_bag();
        play.type(command);
        // A refused move, or one that ends in another room, stops the walk.
        if (room_key(play.here()) != key) return false;
        if (blind) play.note_blind(play.here());
    }
    return true;
}

}  // namespace korven::analysis
