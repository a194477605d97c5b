#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/content/json.h"
#include "engine/content/ordered_map.h"

namespace korven::content {

// A room's place in the world.
struct RoomRef {
    std::string floor_id;
    std::string room_id;
    bool operator==(const RoomRef&) const = default;
};

// Climbing a stair up sets "stair_{side}_unlocked" in another room.
struct StairUnlock {
    std::string floor_id;
    std::string room_id;
    std::string side;
    bool operator==(const StairUnlock&) const = default;
};

inline constexpr const char* kDefaultLockedMessage = "THE WAY IS LOCKED.";

// A room as its author wrote it. Read once with the content and shared by every world built
// from it, so a new game, a loaded one and each state the solver tries copy only what play
// changes (`world::Room`).
struct RoomDef {
    std::string id;
    std::string floor_id;
    std::string name;
    std::string desc;
    Json exits =
        Json(Json::value_t::object);  // direction -> room id on this floor, or [floor id, room id]
    std::optional<RoomRef> stair_up;
    std::optional<RoomRef> stair_down;
    // What the room holds when a world begins.
    ItemStacks items;
    std::vector<std::string> containers;
    std::vector<std::string> vendors;
    std::vector<std::string> enemies;
    bool dark = false;
    bool is_altar = false;
    std::optional<StairUnlock> stair_up_unlocks;
    std::optional<std::string> stair_up_key;
    std::string stair_up_locked_message = kDefaultLockedMessage;
    Json locked_exits = Json(Json::value_t::object);  // direction -> {"key": item}
    Json barriers = Json(Json::value_t::object);      // direction -> {"id": barrier id}
    // direction -> the barrier as written, from which each world registers the barriers it
    // does not know yet
    Json barrier_records = Json(Json::value_t::object);
    Json passages = Json(Json::value_t::object);    // direction -> {"name": ..., "aliases": [...]}
    Json enemy_drops = Json(Json::value_t::array);  // [{"enemy_index": n, "items": {...}}]
    Json finale = Json(Json::value_t::object);
    bool stair_down_locked = false;
    std::optional<std::string> stair_down_key;
    std::string stair_down_locked_message = kDefaultLockedMessage;
};

// The definition of one room of validated content.
RoomDef read_room_def(const std::string& floor_id, const std::string& room_id, const Json& def);

}  // namespace korven::content
