#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <array>
#include <string_view>

#include "engine/content/json.h"
#include "engine/content/room_def.h"
#include "engine/content/settings.h"

namespace korven::world {

// Where rooms are and what their stairs unlock, as the content gives them.
using content::RoomRef;
using content::StairUnlock;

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

// A room in play: its authored definition, shared with every other world of the same content,
// and what play changes.
struct Room {
    std::shared_ptr<const content::RoomDef> def;
    Json state = Json::object();
    ItemStacks items;
    std::vector<std::string> containers;
    std::vector<std::string> vendors;
    std::vector<std::string> enemies;
    // The description the finale leaves when it tears the room open.
    std::optional<std::string> destroyed_desc;
    // Loot of the enemies released here from containers, after the authored `enemy_drops`.
    Json released_drops;

    explicit Room(std::shared_ptr<const content::RoomDef> definition);
    Room() : Room(std::make_shared<const content::RoomDef>()) {}

    const std::string& desc() const { return destroyed_desc ? *destroyed_desc : def->desc; }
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
