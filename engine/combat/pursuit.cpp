/*
 * Moves enemies that track the player after them from room to room, in two phases. Before the
 * step, move_with_enemy_pursuit notes whether the room holds living trackers and finds the
 * registry key of the route's barrier. If the step changed rooms, it ends the old fight and leaves
 * a pending pursuit in the new room. resolve_pending_pursuit later either reports that a closed or
 * locked barrier cuts the trackers off, or moves their records across, relabels the room and
 * starts combat if needed.
 */
#include "engine/combat/pursuit.h"

#include "engine/combat/turn_flow.h"
#include "engine/world/barrier_view.h"
#include "engine/world/combatants.h"
#include "engine/world/english.h"
#include "engine/world/room_state.h"

namespace korven::combat {

using namespace world;

namespace {

// Only living enemies whose definition sets tracks_player count.
std::vector<Combatant> trackers(const Game& game, Room& room) {
    std::vector<Combatant> found;
    for (const Combatant& enemy : living_enemies_in_room(game, room))
        if (enemy_def(game.tables(), enemy).tracks_player) found.push_back(enemy);
    return found;
}

std::vector<std::string> labels_of(const std::vector<Combatant>& combatants) {
    std::vector<std::string> labels;
    for (const Combatant& combatant : combatants)
        labels.push_back(combatant.label());
    return labels;
}

// The barrier that stands closed or locked between the pursuers and the player, if any.
std::optional<std::string> cutting_barrier(Game& game, const std::string& barrier_id) {
    // An empty key means the route had no barrier, so nothing cuts the pursuers off.
    if (barrier_id.empty()) return std::nullopt;
    Json* record = content::find_member(game.world.barriers, barrier_id);
    if (record == nullptr || !record->is_object()) return std::nullopt;
    const Barrier barrier(*record);
    const std::string state = barrier.state();
    // Any state other than CLOSED or LOCKED lets the pursuers through.
    if (state != "CLOSED" && state != "LOCKED") return std::nullopt;
    return barrier.name();
}

}  // namespace

CommandResult move_with_enemy_pursuit(Game& game, const std::string& direction, MoveStep step,
                                      RouteOf route) {
    Room& origin = game.world.current_room(game.player);
    // The ids are copied before the step moves the player; comparing them afterwards shows whether
    // the room changed.
    const std::string floor_id = origin.def->floor_id;
    const std::string room_id = origin.def->id;
    std::string route_name = direction;
    // When `route` selects an exit key, that key replaces the typed direction for the barrier
    // lookup.
    if (route != nullptr)
        if (std::optional<std::string> selected = route(origin, direction))
            route_name = std::move(*selected);
    // The registry key of the route's barrier: the pending record names it by that.
    std::string barrier_id;
    // barrier_for answers a pointer, and the key is found by comparing that address with each
    // record in game.world.barriers.
    if (const Json* barrier = barrier_for(game.world, origin, route_name))
        for (const auto& [id, record] : game.world.barriers.items())
            if (&record == barrier) barrier_id = id;
    // Trackers are checked in the origin before the step runs.
    const bool pursued = !trackers(game, origin).empty();

    CommandResult result = step(game, direction);

    // With no trackers, or with the player still in the same room, the fight and the rooms are
    // left as they are.
    if (!pursued || (game.player.floor_id == floor_id && game.player.room_id == room_id))
        return result;
    RoomState(origin).end_combat();
    RoomState(game.world.current_room(game.player))
        .set_pending_pursuit(PendingPursuit{floor_id, room_id, barrier_id});
    return result;
}

std::vector<std::string> resolve_pending_pursuit(Game& game) {
    Room& destination = game.world.current_room(game.player);
    RoomState state(destination);
    const std::optional<PendingPursuit> pending = state.pending_pursuit();
    if (!pending) return {};
    // The pending record is cleared first, so each one is resolved at most once, even when nothing
    // arrives.
    state.clear_pending_pursuit();
    Room* origin = game.world.find_room(pending->origin_floor, pending->origin_room);
    // If the origin is gone or is the destination itself, nothing arrives.
    if (origin == nullptr || origin == &destination) return {};
    const std::vector<Combatant> pursuers = trackers(game, *origin);
    if (pursuers.empty()) return {};

    // Pursuers that are cut off stay in the origin untouched.
    if (std::optional<std::string> barrier = cutting_barrier(game, pending->barrier_id))
        return {"THE " + *barrier + " CUTS OFF THE " + format_english_list(labels_of(pursuers)) +
                "."};

    // The pursuers' records leave the room they were in, whole: hit points, statuses, bands.
    Json arriving = Json::array();
    // The records are copied before the origin's list is rebuilt, because that rebuild moves the
    // originals away.
    for (const Combatant& pursuer : pursuers)
        arriving.push_back(pursuer.record());
    {
        Json& left_behind = room_combatants(game, *origin);
        Json kept = Json::array();
        for (Json& record : left_behind) {
            bool follows = false;
            // Pursuers are matched to records by address, since each Combatant refers into the
            // origin's list.
            for (const Combatant& pursuer : pursuers)
                if (&pursuer.record() == &record) follows = true;
            if (!follows) kept.push_back(std::move(record));
        }
        left_behind = std::move(kept);
    }

    // The room's own dead are dropped as the newcomers join its living.
    Json joined = Json::array();
    // Only the destination's living enemies are kept, and arrivals go after them. With two living
    // and one arriving, first_arrival is 2 and the arrival sits at index 2.
    for (const Combatant& enemy : living_enemies_in_room(game, destination))
        joined.push_back(enemy.record());
    const size_t first_arrival = joined.size();
    for (Json& record : arriving)
        joined.push_back(std::move(record));
    room_combatants(game, destination) = std::move(joined);

    std::vector<Combatant> fighters;
    const size_t count = room_combatants(game, destination).size();
    // Combatants are built by index after the list is replaced, so they refer to the new records.
    for (size_t i = 0; i < count; ++i)
        fighters.emplace_back(destination, i);
    // The whole room is relabelled before the follow line is built, so that line uses the
    // arrivals' new labels.
    relabel_combatants(game.tables(), fighters);

    std::vector<Combatant> arrived(fighters.begin() + static_cast<std::ptrdiff_t>(first_arrival),
                                   fighters.end());
    // One arrival takes "FOLLOWS", and more than one takes "FOLLOW".
    std::vector<std::string> lines{"THE " + format_english_list(labels_of(arrived)) +
                                   (arrived.size() == 1 ? " FOLLOWS" : " FOLLOW") +
                                   " YOU INTO THE ROOM."};
    for (std::string& line : start_combat_if_needed(game))
        lines.push_back(std::move(line));
    return lines;
}

}  // namespace korven::combat
