/*
 * Builds the content and game that the screen tests share: a single camp room, one rat, one
 * vendor, the starting stats, and a bag holding herbs and oil. It also defines helms, armor,
 * accessories and weapons whose attack, defense and speed bonuses differ, so each total on the
 * status screen shows which pieces were counted. screens_content returns the raw Json, and
 * screens_game validates it and forms its tables into a fresh Game, so each caller gets a world of
 * its own.
 */
#pragma once

#include <memory>

#include "engine/content/content_tables.h"
#include "engine/content/content_validation.h"
#include "engine/world/game.h"

namespace korven::testing {

// A one-room world with a few pieces of equipment whose bonuses are easy to tell apart.
inline Json screens_content() {
    // The player's base ATK 6, DEF 5 and SPD 4 are the totals the status screen shows with nothing
    // equipped. Starting_hp 25 against max_hp 30 shows as 25/30, and starting_gold 12 shows as 12
    // G.
    return Json::parse(R"({
      "rooms": {"surface": {"name": "SURFACE", "rooms": {
        "surface": {"name": "CAMP", "desc": "A COLD CAMP."}}}},
      "containers": {},
      "enemies": {"RAT": {"hp": 3, "damage_min": 1, "damage_max": 2}},
      "items": {
        "HERB": {"description": "A HERB.", "weight": 1},
        "OIL": {"description": "A FLASK OF OIL.", "weight": 1},
        "TORCH": {"description": "A TORCH.", "weight": 2, "type": "SGL-B"}
      },
      "helms": {"IRON HELM": {"description": "A HELM.", "weight": 3, "defense": 2, "speed": -1}},
      "armors": {"CHAIN MAIL": {"description": "MAIL.", "weight": 9, "defense": 4, "speed": -2}},
      "accessories": {
        "MOTHER'S PENDANT": {"description": "A PENDANT.", "weight": 0, "attack": 1,
                             "dodge_bonus": 7},
        "ODD CHARM": {"description": "A CHARM.", "weight": 0, "attack": "3"}
      },
      "weapons": {
        "DAGGER": {"description": "A DAGGER.", "family": "DAGGER", "type": "SGL-B",
                   "damage_min": 1, "damage_max": 3, "crit": 4, "weight": 2,
                   "attack": 1, "speed": 1, "dodge_bonus": 10},
        "GREAT AXE": {"description": "AN AXE.", "family": "GREAT AXE", "type": "DBL",
                      "damage_min": 4, "damage_max": 8, "crit": 6, "weight": 10,
                      "attack": 3, "defense": -1, "speed": -2, "parry_bonus": 5,
                      "block_bonus": 4},
        "SILVER SHIELD": {"description": "A SHIELD.", "family": "SILVER SHIELD",
                          "type": "SGL-R", "damage_min": 1, "damage_max": 3, "crit": 6,
                          "weight": 7, "defense": 1, "parry_bonus": 5, "block_bonus": 10}
      },
      "vendors": {"TRAVEL VENDOR": {"name": "TRAVEL VENDOR", "greeting": "HELLO.",
        "repeat_greeting": "AGAIN.", "farewell": "BYE.", "inventory": {},
        "floor_id": "surface", "room_id": "surface"}},
      "settings": {
        "player": {"name": "ASH", "max_hp": 30, "starting_hp": 25, "attack": 6,
                   "defense": 5, "speed": 4, "starting_gold": 12},
        "starting_equipment": {"accessory": null},
        "starting_inventory": {"HERB": 2, "OIL": 1}
      }
    })");
}

// A game on the fixture: nothing equipped, the bag closed and holding x2 HERB and x1 OIL.
inline world::Game screens_game() {
    Json content = screens_content();
    // Validation runs on the raw Json before it is moved into form_tables, so content must not be
    // read after the next line.
    content::validate_content(content);
    return world::Game(content::form_tables(std::move(content)));
}

}  // namespace korven::testing
