#pragma once

#include <string>
#include <vector>

#include "engine/content/content_tables.h"
#include "engine/content/content_validation.h"
#include "engine/presentation/rich_text.h"
#include "engine/world/barrier_view.h"
#include "engine/world/command_result.h"
#include "engine/world/game.h"

namespace korven::testing {

// The parts of a small world that a test writes itself; everything else comes from
// `navigation_content`. Rooms are given per floor, as in the rooms file.
struct FixtureWorld {
    const char* rooms;
    const char* containers = "{}";
    // Vendors besides the TRAVEL VENDOR, which stands unlisted in f/start.
    const char* vendors = "{}";
    // Merged over the fixture's settings (start room f/start).
    const char* settings = "{}";
};

// Items, weapons and enemies that the world tests name; the rooms and containers come from the
// test.
inline Json navigation_content(const FixtureWorld& world) {
    Json content = Json::parse(R"({
      "enemies": {
        "SKELETON": {"hp": 6, "damage_min": 1, "damage_max": 3, "preferred_range": "CLOSE"},
        "BAT": {"hp": 2, "damage_min": 1, "damage_max": 1, "preferred_range": "FAR / MID"},
        "MUMMY": {"hp": 8, "damage_min": 2, "damage_max": 5, "preferred_range": "MID"},
        "PLAGUE BAT": {"hp": 3, "damage_min": 1, "damage_max": 2, "display_name": "plague bat",
                       "preferred_range": "VARIABLE"},
        "DIVER": {"hp": 40, "damage_min": 2, "damage_max": 6, "display_name": "HOLY DIVER",
                  "reflexive_pronoun": "himself",
                  "recovery_items": [{"item": "HERB", "quantity": 2, "hp": 5}],
                  "battle_intro": ["AN OLD INTRO THAT NEVER SHOWS."],
                  "battle_sequence": [
                    {"mode": "instant", "lines": ["THE WATER STIRS."]},
                    {"mode": "TYPEWRITER", "lines": ["I HAVE WAITED.", "COME."]},
                    {"mode": "dialogue", "lines": []}]},
        "GHOUL": {"hp": 5, "damage_min": 1, "damage_max": 2,
                  "battle_intro": ["A GHOUL LURCHES OUT.", "IT SNIFFS THE AIR."]}
      },
      "items": {
        "HERB": {"description": "A BITTER HERB.", "weight": 1},
        "OIL": {"description": "A FLASK OF OIL.", "weight": 1},
        "TORCH": {"description": "A TORCH.", "weight": 2, "type": "SGL-B"},
        "CHEST KEY": {"description": "A SMALL KEY.", "weight": 0},
        "GOLDEN KEY": {"description": "A GOLDEN KEY.", "weight": 0},
        "KEY": {"description": "A PLAIN KEY.", "weight": 0},
        "STAIR KEY": {"description": "A KEY FOR A STAIR GATE.", "weight": 0},
        "BARREL_TAP": {"description": "A WOODEN TAP.", "weight": 1}
      },
      "helms": {}, "armors": {}, "accessories": {},
      "weapons": {
        "DAGGER": {"description": "A SHORT BLADE.", "family": "DAGGER", "type": "SGL-B",
                   "damage_min": 1, "damage_max": 3, "crit": 5, "weight": 2}
      },
      "vendors": {"TRAVEL VENDOR": {"name": "TRAVEL VENDOR", "greeting": "HELLO.",
        "repeat_greeting": "AGAIN.", "farewell": "BYE.", "inventory": {},
        "floor_id": "f", "room_id": "start"}},
      "settings": {
        "player": {"starting_floor": "f", "starting_room": "start"},
        "starting_equipment": {"accessory": null},
        "starting_inventory": {"HERB": 2, "TORCH": 1}
      }
    })");
    content["rooms"] = Json::parse(world.rooms);
    content["containers"] = Json::parse(world.containers);
    const Json vendors = Json::parse(world.vendors);
    for (const auto& [id, vendor] : vendors.items())
        content["vendors"][id] = vendor;
    content["settings"].merge_patch(Json::parse(world.settings));
    return content;
}

// A new game on the fixture world; the content must pass validation first, as shipped content
// does.
inline world::Game navigation_game(const FixtureWorld& world) {
    Json content = navigation_content(world);
    content::validate_content(content);
    return world::Game(content::form_tables(std::move(content)));
}

// The registry record of a barrier, by id.
inline world::Barrier barrier(world::Game& game, const std::string& id) {
    return world::Barrier(game.world.barriers.at(id));
}

// Lines with their colour markup removed, for tests about what the lines say.
inline std::vector<std::string> plain(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    out.reserve(lines.size());
    for (const std::string& line : lines)
        out.push_back(presentation::strip_color_markup(line));
    return out;
}

inline std::vector<std::string> plain(const world::CommandResult& result) {
    return plain(result.lines);
}

inline std::string where(const world::Game& game) {
    return game.player.floor_id + "/" + game.player.room_id;
}

}  // namespace korven::testing
