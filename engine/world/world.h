#pragma once

#include "engine/content/content_tables.h"
#include "engine/world/records.h"

namespace korven::world {

// Everything that changes during one game. Built as independent copies of the content, so a
// new game always starts from the authored values.
// The settings it was built from are the game's (`Game::settings`); the world keeps no copy.
struct World {
    OrderedMap<Floor> floors;
    OrderedMap<Container> containers;  // "BAG" first, then the containers file's order
    Json barriers = Json::object();    // barrier id -> record, shared by both sides of a route
    OrderedMap<Vendor> vendors;
    int turns = 0;

    Room& current_room(const Player& player);
    const Room& current_room(const Player& player) const;
    Room* find_room(std::string_view floor_id, std::string_view room_id);
    const Room* find_room(std::string_view floor_id, std::string_view room_id) const;
    Container& bag() { return *containers.find(kBag); }
    const Container& bag() const { return *containers.find(kBag); }
    void tick() { ++turns; }
};

// Floors and rooms from the rooms content, in file order.
OrderedMap<Floor> build_floors(const content::ContentTables& content);

// A new world from the content and the given settings (anything but an object reads as none).
World build_world(const content::ContentTables& content, const Json& settings);

bool container_is_accessible(const Player& player, const Container& container);
bool vendor_is_accessible(const Player& player, const Vendor& vendor);

}  // namespace korven::world
