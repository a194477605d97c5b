/*
 * Turns the mutable parts of a game into a JSON tree whose member order is the order the code
 * appends them, then into save text. Members are appended with put, which skips the key search.
 * The tree is first built with an empty state map for each room. for_each_room_state then walks
 * the world's floors and rooms in the order they were appended, either copying each room's state
 * in or, for save_text, moving it in for the write and back afterwards.
 */
#include "engine/save/snapshot.h"

#include <optional>
#include <string_view>
#include <vector>

#include "engine/content/json_fields.h"
#include "engine/save/indented_json.h"
#include "engine/world/barrier_state.h"

namespace korven::save {
namespace {

using world::Container;
using world::Player;

// Appends a member whose key is known to be new, without the ordered map's search for it.
void put(Json& object, std::string_view key, Json value) {
    // Pushes onto the object's storage directly, so a repeated key would be written twice.
    object.get_ref<Json::object_t&>().emplace_back(std::string(key), std::move(value));
}

// An empty optional is written as null.
Json optional_text(const std::optional<std::string>& text) {
    return text ? Json(*text) : Json(nullptr);
}

Json stacks(const ItemStacks& items) {
    Json out = Json::object();
    out.get_ref<Json::object_t&>().reserve(items.size());
    for (const auto& [id, count] : items)
        put(out, id, count);
    return out;
}

Json text_list(const std::vector<std::string>& texts) {
    Json out = Json::array();
    for (const std::string& text : texts)
        out.push_back(text);
    return out;
}

Json player_member(const Player& p) {
    Json out = Json::object();
    // Reserves for exactly the thirty members appended below.
    out.get_ref<Json::object_t&>().reserve(30);
    put(out, "name", p.name);
    put(out, "hp", p.hp);
    put(out, "max_hp", p.max_hp);
    put(out, "atk", p.atk);
    put(out, "def_", p.def_);
    put(out, "spd", p.spd);
    put(out, "gold", p.gold);
    put(out, "floor_id", p.floor_id);
    put(out, "room_id", p.room_id);
    put(out, "last_altar_floor_id", optional_text(p.last_altar_floor_id));
    put(out, "last_altar_room_id", optional_text(p.last_altar_room_id));
    put(out, "eq_l", optional_text(p.eq_l));
    put(out, "eq_r", optional_text(p.eq_r));
    put(out, "head", optional_text(p.head));
    put(out, "body", optional_text(p.body));
    put(out, "acc", optional_text(p.acc));
    put(out, "torch_oiled", p.torch_oiled);
    put(out, "torch_lit", p.torch_lit);
    put(out, "torch_dark_rooms_left", p.torch_dark_rooms_left);
    put(out, "torch_light_id", p.torch_light_id);
    put(out, "inventory", stacks(p.inventory));
    // A statuses or hand element value that is not a map is written as an empty map, so the file
    // always holds objects there.
    put(out, "statuses", p.statuses.is_object() ? p.statuses : Json::object());
    put(out, "sharpened_weapon", optional_text(p.sharpened_weapon));
    put(out, "sharpened_hits_left", p.sharpened_hits_left);
    put(out, "enchanted_weapon", optional_text(p.enchanted_weapon));
    put(out, "enchanted_element", optional_text(p.enchanted_element));
    put(out, "enchanted_hits_left", p.enchanted_hits_left);
    put(out, "hand_elements", p.hand_elements.is_object() ? p.hand_elements : Json::object());
    put(out, "hand_element_hits",
        p.hand_element_hits.is_object() ? p.hand_element_hits : Json::object());
    put(out, "boss_rewards_claimed", text_list(p.boss_rewards_claimed));
    return out;
}

Json container_member(const Container& c) {
    Json out = Json::object();
    out.get_ref<Json::object_t&>().reserve(10);
    put(out, "is_open", c.is_open);
    put(out, "is_locked", c.is_locked);
    put(out, "is_broken", c.is_broken);
    put(out, "kind", c.kind);
    put(out, "capacity", c.capacity);
    put(out, "contents", stacks(c.contents));
    put(out, "released_enemies", text_list(c.released_enemies));
    Json drops = Json::array();
    // Released enemy drops keep only their object entries; a non-array value writes an empty list.
    if (c.released_enemy_drops.is_array())
        for (const Json& drop : c.released_enemy_drops)
            if (drop.is_object()) drops.push_back(drop);
    put(out, "released_enemy_drops", std::move(drops));
    put(out, "trap_triggered", c.trap_triggered);
    put(out, "sacrifice_complete", c.sacrifice_complete);
    return out;
}

Json barrier_member(const Json& record) {
    Json out = Json::object();
    put(out, "state", world::normalize_barrier_state(record));
    put(out, "state_known", content::is_true(content::find_member(record, "state_known")));
    const Json* keys = content::find_member(record, "inserted_keys");
    // Inserted keys are copied whole when they are a list; anything else, or no member, becomes an
    // empty list.
    put(out, "inserted_keys", keys != nullptr && keys->is_array() ? *keys : Json::array());
    return out;
}

Json object_or_empty(const Json& value) {
    return value.is_object() ? value : Json::object();
}

// Every member but the rooms' states, which are left as empty maps for the caller to fill.
Json snapshot_without_room_states(const world::Game& game) {
    const world::World& world = game.world;
    Json out = Json::object();
    put(out, "player", player_member(game.player));
    put(out, "turns", world.turns);

    Json containers = Json::object();
    containers.get_ref<Json::object_t&>().reserve(world.containers.size());
    for (const auto& [id, container] : world.containers)
        put(containers, id, container_member(container));
    put(out, "containers", std::move(containers));

    Json barriers = Json::object();
    // A barriers value that is not a map writes an empty barriers member.
    if (world.barriers.is_object())
        for (const auto& [id, record] : world.barriers.items())
            put(barriers, id, barrier_member(record));
    put(out, "barriers", std::move(barriers));

    Json vendors = Json::object();
    for (const auto& [id, vendor] : world.vendors) {
        Json v = Json::object();
        put(v, "has_greeted", vendor.has_greeted);
        put(v, "inventory", object_or_empty(vendor.inventory));
        put(v, "state", object_or_empty(vendor.state));
        put(vendors, id, std::move(v));
    }
    put(out, "vendors", std::move(vendors));

    Json rooms = Json::object();
    Json floors = Json::object();
    for (const auto& [floor_id, floor] : world.floors) {
        Json floor_rooms = Json::object();
        floor_rooms.get_ref<Json::object_t&>().reserve(floor.rooms.size());
        for (const auto& [room_id, room] : floor.rooms) {
            Json r = Json::object();
            // The state slot is appended first, which for_each_room_state relies on when it takes
            // each room member's front().
            put(r, "state", Json::object());
            put(r, "items", stacks(room.items));
            put(floor_rooms, room_id, std::move(r));
        }
        put(rooms, floor_id, std::move(floor_rooms));
        // Floor states go in their own top-level member, keyed by the same floor ids as rooms.
        put(floors, floor_id, object_or_empty(floor.state));
    }
    put(out, "rooms", std::move(rooms));
    put(out, "floors", std::move(floors));
    return out;
}

// Calls `visit(room, state slot)` for every room of the world with its member's "state" in the
// snapshot, walking both in their shared order.
template <class World, class Visit>
void for_each_room_state(World& world, Json& snapshot, Visit visit) {
    // No lookup by id is made. The walk trusts that rooms holds one member per floor and one per
    // room, in world iteration order, as snapshot_without_room_states built them. The world's
    // floors and rooms must not change in between.
    auto floor_member = snapshot["rooms"].begin();
    for (auto& [floor_id, floor] : world.floors) {
        auto room_member = floor_member->begin();
        for (auto& [room_id, room] : floor.rooms) {
            visit(room, room_member->front());
            ++room_member;
        }
        ++floor_member;
    }
}

}  // namespace

// A room state that is not a map is written as an empty map; the game's own states are copied and
// left as they are.
Json runtime_snapshot(const world::Game& game) {
    Json snapshot = snapshot_without_room_states(game);
    for_each_room_state(game.world, snapshot, [](const world::Room& room, Json& state) {
        state = object_or_empty(room.state);
    });
    return snapshot;
}

std::string save_text(world::Game& game) {
    // The room states are most of a save. They are lent to the snapshot while it is written
    // and given back, rather than copied.
    Json snapshot = snapshot_without_room_states(game);
    for_each_room_state(game.world, snapshot, [](world::Room& room, Json& state) {
        // Only map states are moved in; any other state leaves the empty slot, which the file then
        // shows as an empty map.
        if (room.state.is_object()) state = std::move(room.state);
    });
    // Writes through the overload that takes the finished tree.
    std::string text = save_text(snapshot);
    for_each_room_state(game.world, snapshot, [](world::Room& room, Json& state) {
        // A moved-out state is null after the move and here receives its map back from the
        // snapshot slot.
        if (room.state.is_null()) room.state = std::move(state);
    });
    return text;
}

std::string save_text(const Json& snapshot) {
    return indented_json(snapshot);
}

}  // namespace korven::save
