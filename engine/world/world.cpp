/*
 * Builds a playable World from loaded content and settings. It creates floors and rooms in file
 * order, then the player's bag followed by each authored container, a barrier registry gathered
 * from the rooms' definitions, and the vendors. Containers and vendors are copied field by field
 * from their JSON definitions, with defaults for missing keys. Afterwards, rooms are found by
 * floor and room id, and accessibility compares the player's position with a container's or
 * vendor's stored floor and room.
 */
#include "engine/world/world.h"

#include "engine/content/json_fields.h"
#include "engine/content/settings.h"
#include "engine/text/case.h"
#include "engine/world/barrier_state.h"

namespace korven::world {
namespace {

using content::find_member;
using content::int_member;
using content::plain_text;
using content::text_list;
using content::truthy_member;

// Any present member is copied whatever its type; only an absent key yields the fallback.
Json copy_or(const Json& record, std::string_view key, Json fallback) {
    const Json* v = find_member(record, key);
    return v != nullptr ? *v : fallback;
}

// The id, name and kind are all the bag's name. container_is_accessible recognises the bag by its
// id.
Container build_bag(const Json& settings) {
    Container bag;
    bag.id = std::string(kBag);
    bag.name = std::string(kBag);
    bag.is_open = false;
    bag.kind = std::string(kBag);
    bag.contents =
        content::item_stacks(find_member(settings, content::settings_key::starting_inventory));
    bag.capacity = content::bag_capacity_setting(settings);
    return bag;
}

Container build_container(const std::string& id, const Json& def, const Json& settings) {
    Container box;
    box.id = id;
    box.name = plain_text(def.at("name"));
    const Json* kind = find_member(def, "kind");
    // Without a kind, the id's prefix before the first underscore is used, so CHEST_3 gives CHEST;
    // an id with no underscore is used whole. The kind is set before the capacity because the
    // capacity's default depends on it.
    box.kind = text::upper(kind ? plain_text(*kind) : id.substr(0, id.find('_')));
    box.capacity =
        int_member(def, "capacity", content::default_container_capacity(box.kind, settings));
    box.is_open = truthy_member(def, "is_open");
    box.is_locked = truthy_member(def, "is_locked");
    box.is_broken = truthy_member(def, "is_broken");
    box.trap_triggered = truthy_member(def, "trap_triggered");
    box.sacrifice_complete = truthy_member(def, "sacrifice_complete");
    box.contents = content::item_stacks(find_member(def, "contents"));
    // A trap that is not an object is ignored, leaving the empty default.
    if (const Json* trap = find_member(def, "trap"); trap && trap->is_object()) box.trap = *trap;
    box.released_enemies = text_list(def, "released_enemies");
    // A list that is not an array is ignored, and drops that are not objects are skipped one by
    // one.
    if (const Json* drops = find_member(def, "released_enemy_drops"); drops && drops->is_array())
        for (const Json& drop : *drops)
            if (drop.is_object()) box.released_enemy_drops.push_back(drop);
    box.key_name = content::optional_text(def, "key_name");
    box.floor_id = content::optional_text(def, "floor_id");
    box.room_id = content::optional_text(def, "room_id");
    box.sacrifice_type = content::optional_text(def, "sacrifice_type");
    box.gold_min = int_member(def, "gold_min", 0);
    box.gold_max = int_member(def, "gold_max", 0);
    box.sacrifice_quantity = int_member(def, "sacrifice_quantity", 0);
    return box;
}

// Enters each room's barriers into the shared registry; the first definition of an id in file
// order wins, and each room refers to its barriers by id only.
void register_barriers(World& world) {
    for (const auto& [floor_id, floor] : world.floors) {
        for (const auto& [room_id, room] : floor.rooms) {
            for (const auto& [direction, entry] : room.def->barrier_records.items()) {
                // The same direction key indexes both the room's barrier_records and its barriers;
                // the barriers entry holds the id.
                const std::string id = room.def->barriers.at(direction).at("id").get<std::string>();
                if (!world.barriers.contains(id)) {
                    // A non-object entry starts as an empty object, so every default below
                    // applies.
                    Json record = entry.is_object() ? entry : Json::object();
                    record["id"] = id;
                    if (!record.contains("kind")) record["kind"] = "DOOR";
                    if (!record.contains("name")) record["name"] = plain_text(record["kind"]);
                    record["state"] = normalize_barrier_state(record);
                    if (!record.contains("description")) {
                        // For kind DOOR and direction EAST, the text reads "A door blocks the way
                        // EAST."; the direction is kept as written.
                        record["description"] = "A " + text::lower(plain_text(record["kind"])) +
                                                " blocks the way " + direction + ".";
                    }
                    if (!record.contains("breakable")) record["breakable"] = false;
                    if (!record.contains("aliases")) record["aliases"] = Json::array();
                    world.barriers[id] = std::move(record);
                }
            }
        }
    }
}

Vendor build_vendor(const std::string& id, const Json& def) {
    Vendor vendor;
    vendor.id = id;
    vendor.name = plain_text(def.at("name"));
    vendor.greeting = plain_text(def.at("greeting"));
    vendor.repeat_greeting = plain_text(def.at("repeat_greeting"));
    vendor.farewell = plain_text(def.at("farewell"));
    // An absent inventory becomes an empty object, and absent exchanges become an empty array.
    vendor.inventory = copy_or(def, "inventory", Json::object());
    vendor.exchanges = copy_or(def, "exchanges", Json::array());
    vendor.floor_id = content::optional_text(def, "floor_id");
    vendor.room_id = content::optional_text(def, "room_id");
    return vendor;
}

}  // namespace

// The definition is shared, while the items, containers, vendors and enemies are copied so that
// play changes only this room.
Room::Room(std::shared_ptr<const content::RoomDef> definition)
    : def(std::move(definition)),
      items(def->items),
      containers(def->containers),
      vendors(def->vendors),
      enemies(def->enemies) {}

OrderedMap<Floor> build_floors(const content::ContentTables& content) {
    OrderedMap<Floor> floors;
    floors.reserve(content.ROOM_DEFS.size());
    // The definitions were read in the rooms file's order, which this walk repeats.
    size_t next_room = 0;
    for (const auto& [floor_id, floor_def] : content.ROOM_DEFS.items()) {
        Floor floor;
        floor.id = floor_id;
        floor.name = plain_text(floor_def.at("name"));
        const Json& rooms = floor_def.at("rooms");
        floor.rooms.reserve(rooms.size());
        for (const auto& [room_id, room_def] : rooms.items())
            floor.rooms.set(room_id, Room(content.room_defs.at(next_room++)));
        floors.set(floor_id, std::move(floor));
    }
    return floors;
}

World build_world(const content::ContentTables& content, const Json& settings) {
    static const Json kNoSettings = Json::object();
    // Settings that are not an object, such as null, are treated as empty, so every default
    // applies.
    const Json& used = settings.is_object() ? settings : kNoSettings;
    World world;
    world.floors = build_floors(content);
    world.containers.reserve(content.CONTAINER_DEFS.size() + 1);
    // The bag is entered before any authored container.
    world.containers.set(kBag, build_bag(used));
    for (const auto& [id, def] : content.CONTAINER_DEFS.items())
        world.containers.set(id, build_container(id, def, used));
    // This runs after the floors exist, since it walks their rooms.
    register_barriers(world);
    world.vendors.reserve(content.VENDOR_DEFS.size());
    for (const auto& [id, def] : content.VENDOR_DEFS.items())
        world.vendors.set(id, build_vendor(id, def));
    world.turns = 0;
    return world;
}

// Returns null when either the floor id or the room id is unknown.
Room* World::find_room(std::string_view floor_id, std::string_view room_id) {
    Floor* floor = floors.find(floor_id);
    return floor ? floor->rooms.find(room_id) : nullptr;
}

const Room* World::find_room(std::string_view floor_id, std::string_view room_id) const {
    const Floor* floor = floors.find(floor_id);
    return floor ? floor->rooms.find(room_id) : nullptr;
}

Room& World::current_room(const Player& player) {
    // The player's position must name an existing room, because the found pointer is dereferenced
    // directly.
    return *find_room(player.floor_id, player.room_id);
}

const Room& World::current_room(const Player& player) const {
    return *find_room(player.floor_id, player.room_id);
}

bool container_is_accessible(const Player& player, const Container& container) {
    if (container.id == kBag) return true;
    // Other containers need both a matching floor and a matching room. A container with no stored
    // location never matches the player's ids.
    return container.floor_id == player.floor_id && container.room_id == player.room_id;
}

bool vendor_is_accessible(const Player& player, const Vendor& vendor) {
    // Vendors have no exception like the bag's, so a vendor without a location is never reachable.
    return vendor.floor_id == player.floor_id && vendor.room_id == player.room_id;
}

}  // namespace korven::world
