#pragma once

#include <optional>
#include <string>
#include <vector>

#include <array>
#include <string_view>

#include "engine/content/json.h"
#include "engine/content/settings.h"
#include "engine/world/ordered_map.h"

namespace korven::world {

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

// The id and name of the player's bag, the first container of every world.
inline constexpr std::string_view kBag = "BAG";

// The hero. Field order is the save file's order. The initial values are the settings'
// defaults, so a bare record and a game built from empty settings agree.
struct Player {
    std::string name = std::string(content::player_default::name);
    int hp = content::player_default::max_hp;
    int max_hp = content::player_default::max_hp;
    int atk = content::player_default::attack;
    int def_ = content::player_default::defense;
    int spd = content::player_default::speed;
    int gold = content::player_default::starting_gold;
    std::string floor_id = std::string(content::player_default::starting_floor);
    std::string room_id = std::string(content::player_default::starting_room);
    std::optional<std::string> last_altar_floor_id;
    std::optional<std::string> last_altar_room_id;
    std::optional<std::string> eq_l;
    std::optional<std::string> eq_r;
    std::optional<std::string> head;
    std::optional<std::string> body;
    std::optional<std::string> acc = std::string(content::player_default::record_accessory);
    bool torch_oiled = false;
    bool torch_lit = false;
    int torch_dark_rooms_left = 0;
    int torch_light_id = 0;
    ItemStacks inventory;
    Json statuses = Json::object();  // status name -> {"damage": n, "duration": n, ...}
    std::optional<std::string> sharpened_weapon;
    int sharpened_hits_left = 0;
    std::optional<std::string> enchanted_weapon;
    std::optional<std::string> enchanted_element;
    int enchanted_hits_left = 0;
    Json hand_elements = Json::object();      // "LEFT" / "RIGHT" -> element or "CONFUSE"
    Json hand_element_hits = Json::object();  // "LEFT" / "RIGHT" -> hits left
    std::vector<std::string> boss_rewards_claimed;
};

// The five equipment places, in the order listings show them: left hand, right hand, head,
// body, accessory; and the two hands alone.
using EquipmentPlace = std::optional<std::string> Player::*;
inline constexpr std::array<EquipmentPlace, 5> EQUIPMENT_PLACES = {
    &Player::eq_l, &Player::eq_r, &Player::head, &Player::body, &Player::acc};
inline constexpr std::array<EquipmentPlace, 2> HAND_PLACES = {&Player::eq_l, &Player::eq_r};

// Whether any equipment place holds the item.
inline bool is_equipped(const Player& player, std::string_view item) {
    for (EquipmentPlace place : EQUIPMENT_PLACES)
        if (player.*place == item) return true;
    return false;
}

inline constexpr const char* kDefaultLockedMessage = "THE WAY IS LOCKED.";

struct Room {
    std::string id;
    std::string floor_id;
    std::string name;
    std::string desc;
    Json exits = Json::object();  // direction -> room id on this floor, or [floor id, room id]
    std::optional<RoomRef> stair_up;
    std::optional<RoomRef> stair_down;
    Json state = Json::object();
    ItemStacks items;
    std::vector<std::string> containers;
    std::vector<std::string> vendors;
    std::vector<std::string> enemies;
    bool dark = false;
    bool is_altar = false;
    std::optional<StairUnlock> stair_up_unlocks;
    std::optional<std::string> stair_up_key;
    std::string stair_up_locked_message = kDefaultLockedMessage;
    Json locked_exits = Json::object();  // direction -> {"key": item}
    Json barriers = Json::object();      // direction -> {"id": barrier id}
    Json passages = Json::object();      // direction -> {"name": ..., "aliases": [...]}
    Json enemy_drops = Json::array();    // [{"enemy_index": n, "items": {...}}]
    Json finale = Json::object();
    bool stair_down_locked = false;
    std::optional<std::string> stair_down_key;
    std::string stair_down_locked_message = kDefaultLockedMessage;
};

struct Floor {
    std::string id;
    std::string name;
    OrderedMap<Room> rooms;
    Json state = Json::object();
};

struct Container {
    std::string id;
    std::string name;
    bool is_open = false;
    ItemStacks contents;
    std::string kind = "CHEST";
    int capacity = 25;
    bool is_locked = false;
    std::optional<std::string> key_name;
    bool is_broken = false;
    std::optional<std::string> floor_id;
    std::optional<std::string> room_id;
    int gold_min = 0;
    int gold_max = 0;
    std::vector<std::string> released_enemies;
    Json released_enemy_drops = Json::array();
    Json trap = Json::object();
    bool trap_triggered = false;
    std::optional<std::string> sacrifice_type;
    int sacrifice_quantity = 0;
    bool sacrifice_complete = false;
};

struct Vendor {
    std::string id;
    std::string name;
    std::string greeting;
    std::string repeat_greeting;
    std::string farewell;
    Json inventory = Json::object();  // item id -> {"price": n, ...}
    Json exchanges = Json::array();
    Json state = Json::object();
    std::optional<std::string> floor_id;
    std::optional<std::string> room_id;
    bool has_greeted = false;
};

}  // namespace korven::world
