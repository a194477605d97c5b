// Places that disagree: a container or vendor listed by one room but standing, by its own
// floor and room, in another; a room no way leads to.
#include <deque>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "engine/content/json_fields.h"
#include "engine/content/settings.h"
#include "tools/check/warnings.h"

namespace korven::tools {
namespace {

using content::find_member;
using content::plain_text;
using RoomKey = std::pair<std::string, std::string>;

// A listed container or vendor whose own place is not the listing room.
void warn_listed(const Json& room, const RoomKey& here, std::string_view list,
                 const Json& definitions, std::string_view noun, WarningSink& sink) {
    // A listed id that has no definition is skipped here.
    const Json* ids = find_member(room, list);
    if (ids == nullptr || !ids->is_array()) return;
    for (size_t i = 0; i < ids->size(); ++i) {
        const std::string id = plain_text((*ids)[i]);
        const Json* def = find_member(definitions, id);
        if (def == nullptr) continue;
        const Json* floor = find_member(*def, "floor_id");
        const Json* room_id = find_member(*def, "room_id");
        // A missing floor_id or room_id reads as empty text and so does not match this room. Such
        // a definition is warned about with its place printed as "/". For example, room r1 on
        // floor f1 listing a chest whose definition says f2/r1 gets a warning at that list entry.
        const std::string floor_text = floor ? plain_text(*floor) : "";
        const std::string room_text = room_id ? plain_text(*room_id) : "";
        if (floor_text == here.first && room_text == here.second) continue;
        sink.add({"rooms", here.first, "rooms", here.second, list, std::to_string(i)},
                 "room " + here.second + " lists " + std::string(noun) + " " + id +
                     ", whose floor_id and room_id place it in " + floor_text + "/" + room_text +
                     " (the game shows it here and opens it there); make them agree");
    }
}

// The room a route leads to, when it names one of the file.
std::optional<RoomKey> destination(const Json& rooms, const std::string& floor_id, const Json& to) {
    // A two-element array names a floor and a room; any other value is a room id on the current
    // floor. From f1, ["f2", "r9"] means f2/r9, and "r3" means f1/r3. The key is returned only
    // when that room exists, so a route to a missing room leads nowhere.
    RoomKey key;
    if (to.is_array() && to.size() == 2)
        key = {plain_text(to[0]), plain_text(to[1])};
    else
        key = {floor_id, plain_text(to)};
    const Json* floor = find_member(rooms, key.first);
    const Json* floor_rooms = floor ? find_member(*floor, "rooms") : nullptr;
    if (floor_rooms == nullptr || find_member(*floor_rooms, key.second) == nullptr) return {};
    return key;
}

// Breadth-first search from the starting place in settings, over exits and stairs. reached is also
// the visited set, and a room is queued only when first inserted, so each room is expanded at most
// once even when routes form cycles.
void warn_unreached(const Json& rooms, const Json& settings, WarningSink& sink) {
    const content::StartingPlace start = content::starting_place(settings);
    std::set<RoomKey> reached{{start.floor_id, start.room_id}};
    std::deque<RoomKey> queue{{start.floor_id, start.room_id}};
    while (!queue.empty()) {
        const RoomKey at = queue.front();
        queue.pop_front();
        const Json* floor = find_member(rooms, at.first);
        const Json* floor_rooms = floor ? find_member(*floor, "rooms") : nullptr;
        const Json* room = floor_rooms ? find_member(*floor_rooms, at.second) : nullptr;
        // A queued key that names no room adds nothing. If the starting place itself names no
        // room, every room in the file is reported.
        if (room == nullptr) continue;
        auto follow = [&](const Json& to) {
            if (auto next = destination(rooms, at.first, to); next && reached.insert(*next).second)
                queue.push_back(*next);
        };
        if (const Json* exits = find_member(*room, "exits"); exits && exits->is_object())
            for (const auto& [route, to] : exits->items())
                follow(to);
        // A stair is followed only when written as an array; exits, by contrast, are passed to
        // destination in any form.
        for (std::string_view stair : {"stair_up", "stair_down"})
            if (const Json* to = find_member(*room, stair); to && to->is_array()) follow(*to);
    }
    // Every room, on every floor, that the search did not reach is reported at its own path.
    for (const auto& [floor_id, floor] : rooms.items()) {
        const Json* floor_rooms = find_member(floor, "rooms");
        if (floor_rooms == nullptr) continue;
        for (const auto& [room_id, room] : floor_rooms->items())
            if (!reached.count({floor_id, room_id}))
                sink.add({"rooms", floor_id, "rooms", room_id},
                         "no exit, stair or route from the start leads to room " + room_id +
                             " of floor " + floor_id + "; add a way in or remove the room");
    }
}

}  // namespace

// The listing checks run room by room first, then one reachability pass runs over all floors.
void warn_places(const content::ContentTables& tables, WarningSink& sink) {
    for (const auto& [floor_id, floor] : tables.ROOM_DEFS.items()) {
        const Json* rooms = find_member(floor, "rooms");
        if (rooms == nullptr) continue;
        for (const auto& [room_id, room] : rooms->items()) {
            const RoomKey here{floor_id, room_id};
            warn_listed(room, here, "containers", tables.CONTAINER_DEFS, "container", sink);
            warn_listed(room, here, "vendors", tables.VENDOR_DEFS, "vendor", sink);
        }
    }
    warn_unreached(tables.ROOM_DEFS, tables.SETTINGS, sink);
}

}  // namespace korven::tools
