/*
 * Supplies the shared world for the carrying tests. kCarryWorld describes rooms, barriers and
 * containers. carry_content layers extra item definitions over gear_content's. carry_game
 * validates that content and forms a fresh Game from it. The yard and the barrel include zero and
 * negative stacks, and the StacksOfNothing test shows these never reach the world. go_to moves the
 * player directly, and stacks_of flattens item stacks into ordered pairs that tests compare with
 * Stacks.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "unit/objects/gear_fixture.h"

namespace korven::testing {

// A yard with furniture and four guarded routes, and the rooms behind them:
//   hall (north, through OAK_DOOR, shared by both rooms) -> attic (HATCH, a key used up) and
//   shrine (an offering altar, a sarcophagus and a coffin that hold enemies);
//   cell (west, CELL GATE on the IRON KEY) -> store (STORE DOOR, the same key);
//   vault (east, a gate of three keys) -> crypt (CRYPT DOOR on the SILVER KEY, also one of the
//   gate's three); thicket (south, behind OVERGROWTH).
inline const FixtureWorld kCarryWorld{
    R"({
  "f": {"name": "FIRST", "rooms": {
    "start": {"name": "YARD", "desc": "OPEN SKY.",
      "exits": {"north": "hall", "west": "cell", "east": "vault", "south": "thicket"},
      "barriers": {
        "north": {"id": "OAK_DOOR", "kind": "DOOR", "name": "OAK DOOR"},
        "west": {"id": "CELL_GATE", "kind": "GATE", "name": "CELL GATE", "state": "LOCKED",
                 "key": "IRON KEY"},
        "east": {"id": "TRIPLE_GATE", "kind": "GATE", "name": "TRIPLE GATE", "state": "LOCKED",
                 "keys": ["RED KEY", "BLUE KEY", "SILVER KEY"]},
        "south": {"kind": "OVERGROWTH", "name": "THORNS"}},
      "items": {"GOLD COIN": 10, "OIL": 1, "BONE RING": 1, "HERB": 0, "ROCK": -3},
      "containers": ["OAK_CHEST", "BARREL_1", "CRATE_1", "CRATE_2", "BONE_CHEST"]},
    "hall": {"name": "HALL", "desc": "A HALL.",
      "exits": {"south": "start", "north": "attic", "east": "shrine"},
      "barriers": {"south": {"id": "OAK_DOOR"},
                   "north": {"id": "HATCH", "kind": "HATCH", "state": "LOCKED",
                             "key": "BRASS KEY", "consume_key": true}}},
    "attic": {"name": "ATTIC", "desc": "DUSTY.", "exits": {"south": "hall"},
              "barriers": {"south": {"id": "HATCH"}}},
    "shrine": {"name": "SHRINE", "desc": "INCENSE.", "exits": {"west": "hall"},
               "enemies": ["SKELETON"],
               "enemy_drops": [{"enemy_index": 0, "items": {"OIL": 1}}],
               "containers": ["ALTAR_1", "SARC_1", "COFFIN_1", "TRAP_CHEST"]},
    "cell": {"name": "CELL", "desc": "BARS.", "exits": {"east": "start", "north": "store"},
             "barriers": {"east": {"id": "CELL_GATE"},
                          "north": {"id": "STORE_DOOR", "kind": "DOOR", "name": "STORE DOOR",
                                    "state": "LOCKED", "key": "IRON KEY"}}},
    "store": {"name": "STORE", "desc": "SHELVES.", "exits": {"south": "cell"},
              "barriers": {"south": {"id": "STORE_DOOR"}}},
    "vault": {"name": "VAULT", "desc": "COLD.", "exits": {"west": "start", "east": "crypt"},
              "barriers": {"west": {"id": "TRIPLE_GATE"},
                           "east": {"id": "CRYPT_DOOR", "kind": "DOOR", "name": "CRYPT DOOR",
                                    "state": "LOCKED", "key": "SILVER KEY"}}},
    "crypt": {"name": "CRYPT", "desc": "BONES.", "exits": {"west": "vault"},
              "barriers": {"west": {"id": "CRYPT_DOOR"}}},
    "thicket": {"name": "THICKET", "desc": "BRAMBLES.", "exits": {"north": "start"}}
  }}
})",
    R"({
  "OAK_CHEST": {"name": "OAK CHEST", "kind": "CHEST", "floor_id": "f", "room_id": "start",
                "is_open": true, "contents": {"HERB": 1, "OIL": 1}, "capacity": 4},
  "BARREL_1": {"name": "BARREL", "kind": "BARREL", "floor_id": "f", "room_id": "start",
               "contents": {"DAGGER": 1, "OIL": 0, "ROCK": -5}},
  "CRATE_1": {"name": "CRATE", "kind": "CRATE", "floor_id": "f", "room_id": "start",
              "contents": {"OIL": 2}},
  "CRATE_2": {"name": "CRATE", "kind": "CRATE", "floor_id": "f", "room_id": "start"},
  "BONE_CHEST": {"name": "BONE CHEST", "kind": "CHEST", "floor_id": "f", "room_id": "start",
                 "is_locked": true, "key_name": "CHEST KEY", "contents": {"POTION": 2}},
  "ALTAR_1": {"name": "STONE ALTAR", "kind": "ALTAR", "floor_id": "f", "room_id": "shrine",
              "is_locked": true, "sacrifice_type": "WEAPON", "sacrifice_quantity": 1,
              "contents": {"POTION": 1, "OIL": 2}},
  "SARC_1": {"name": "SARCOPHAGUS", "kind": "SARCOPHAGUS", "floor_id": "f",
             "room_id": "shrine", "released_enemies": ["MUMMY"],
             "released_enemy_drops": [{"enemy_index": 0, "items": {"HERB": 2}}, "junk"]},
  "COFFIN_1": {"name": "COFFIN", "kind": "COFFIN", "floor_id": "f", "room_id": "shrine",
               "released_enemies": ["BAT", "BAT"], "contents": {"OIL": 1}},
  "TRAP_CHEST": {"name": "IRON CHEST", "kind": "CHEST", "floor_id": "f", "room_id": "shrine",
                 "trap": {"type": "POISON", "damage": 2, "duration": 4, "chance": 10},
                 "contents": {"HERB": 1}}
})",
    "{}", R"({"bag_capacity": 24})"};

// merge_patch adds or replaces item definitions by name on top of gear_content's items. Coins,
// keys and FEATHER weigh 0, so they never count against a capacity. The ANVIL's 12 is half of the
// bag_capacity of 24 given in the fixture's last string, so two anvils fill the bag exactly.
inline Json carry_content() {
    Json content = gear_content(kCarryWorld);
    content["items"].merge_patch(Json::parse(R"({
      "GOLD COIN": {"description": "A COIN.", "weight": 0},
      "BONE RING": {"description": "A RING OF BONE.", "weight": 1},
      "IRON KEY": {"description": "A KEY.", "weight": 0},
      "BRASS KEY": {"description": "A KEY.", "weight": 0},
      "RED KEY": {"description": "A KEY.", "weight": 0},
      "BLUE KEY": {"description": "A KEY.", "weight": 0},
      "SILVER KEY": {"description": "A KEY.", "weight": 0},
      "ANVIL": {"description": "HEAVY.", "weight": 12},
      "FEATHER": {"description": "LIGHT.", "weight": 0}
    })"));
    return content;
}

inline world::Game carry_game() {
    // Validation runs on the patched content, so the added items are checked too. Each call
    // returns an independent game that tests may change freely.
    Json content = carry_content();
    content::validate_content(content);
    return world::Game(content::form_tables(std::move(content)));
}

// Only sets the room, with no barrier check and no time spent.
inline void go_to(world::Game& game, const std::string& room) {
    game.player.room_id = room;
}

// Keeps the iteration order of the stacks, so comparisons with Stacks also check order, which the
// emptied-and-refilled test depends on.
inline std::vector<std::pair<std::string, int>> stacks_of(const ItemStacks& stacks) {
    std::vector<std::pair<std::string, int>> out;
    for (const auto& [id, quantity] : stacks)
        out.emplace_back(id, quantity);
    return out;
}

using Stacks = std::vector<std::pair<std::string, int>>;

}  // namespace korven::testing
