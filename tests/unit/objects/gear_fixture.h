/*
 * Builds the game used by the equipment, torch and item-use tests. gear_content starts from the
 * navigation fixture's content for a given world, merges extra items and weapons into it, and sets
 * the helm, armor and accessory tables. gear_game validates that content before turning it into a
 * world::Game, and kGearWorld is the world the tests usually pass in. The other helpers change a
 * built game directly: fill_bag rewrites the bag, bag_stacks reads it back for comparison, and
 * start_fight_here marks the player's current room as in combat, so the player's room must be set
 * before it is called.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/world/bag.h"
#include "engine/world/game.h"
#include "unit/world/navigation_fixture.h"

namespace korven::testing {

// Weapons, worn things and consumables for the equipment, torch and item-use tests, over the
// navigation fixture's world. Weights are chosen so capacity sums are easy to follow.
inline Json gear_content(const FixtureWorld& world) {
    // Everything the navigation fixture defines for this world is kept, and the gear below is
    // layered on top of it.
    Json content = navigation_content(world);
    // merge_patch adds each id to the existing items table and overwrites an id that is already
    // there, so navigation items with other ids survive.
    content["items"].merge_patch(Json::parse(R"json({
      "TORCH": {"description": "A TORCH.", "weight": 2, "type": "SGL-B", "family": "TORCH",
                "damage_min": 1, "damage_max": 2, "crit": 0, "effect": {}},
      "OIL": {"description": "A FLASK OF OIL.", "weight": 1},
      "HERB": {"description": "A BITTER HERB.", "weight": 1, "effect": {"hp": 5}},
      "POTION": {"description": "A RED POTION.", "weight": 2, "effect": {"hp": 10}},
      "HERB (LARGE)": {"description": "A BIG HERB.", "weight": 2, "effect": {"hp": 10}},
      "BANDAGE": {"description": "CLEAN LINEN.", "weight": 1, "effect": {"cure": "BLEED"}},
      "ANTIDOTE": {"description": "A VIAL.", "weight": 1, "effect": {"cure": "POISON"}},
      "SALVE": {"description": "A SALVE.", "weight": 1, "effect": {"cure": "burn"}},
      "BITTER ROOT": {"description": "A ROOT.", "weight": 1, "effect": {"hp": -3}},
      "ESCAPE ROPE": {"description": "A ROPE.", "weight": 1, "effect": {"escape": true}},
      "RETREAT ROPE": {"description": "A ROPE.", "weight": 1,
                       "effect": {"combat_escape": true}},
      "DISARM PIN": {"description": "A PIN.", "weight": 0},
      "WHETSTONE": {"description": "A STONE.", "weight": 1, "type": "SGL-B",
                    "family": "IMPROVISED", "damage_min": 1, "damage_max": 2, "crit": 0},
      "WHETSTONE (FIRE)": {"description": "A HOT STONE.", "weight": 1, "type": "SGL-B",
                           "family": "IMPROVISED", "damage_min": 2, "damage_max": 3,
                           "crit": 5, "element": "FIRE"},
      "STICK": {"description": "HALF A WEAPON.", "weight": 1, "damage_min": 1},
      "ROCK": {"description": "A ROCK.", "weight": 30}
    })json"));
    // Weapons are merged the same way. Of these, only DAGGER, SHORT SWORD and GREAT AXE carry
    // "sharpenable", which the sharpening tests rely on when GREATSWORD is refused.
    content["weapons"].merge_patch(Json::parse(R"json({
      "DAGGER": {"description": "A SHORT BLADE.", "family": "DAGGER", "type": "SGL-B",
                 "damage_min": 1, "damage_max": 3, "crit": 4, "weight": 2,
                 "sharpenable": true},
      "SHORT SWORD": {"description": "A SWORD.", "family": "BROADSWORD", "type": "SGL-B",
                      "damage_min": 2, "damage_max": 4, "crit": 4, "weight": 6,
                      "sharpenable": true},
      "SILVER SHIELD": {"description": "A SHIELD.", "family": "SHIELD", "type": "SGL-R",
                        "damage_min": 1, "damage_max": 3, "crit": 6, "weight": 7},
      "BUCKLER": {"description": "A SMALL SHIELD.", "family": "SHIELD", "type": "SGL-L",
                  "damage_min": 1, "damage_max": 2, "crit": 0, "weight": 3},
      "GREAT AXE": {"description": "AN AXE.", "family": "GREAT AXE", "type": "DBL",
                    "damage_min": 4, "damage_max": 8, "crit": 6, "weight": 10,
                    "sharpenable": true},
      "GREATSWORD": {"description": "A BIG SWORD.", "family": "GREATSWORD", "type": "DBL",
                     "damage_min": 4, "damage_max": 9, "crit": 6, "weight": 12}
    })json"));
    // Unlike the merges above, plain assignment replaces whatever navigation_content put under
    // "helms"; the same holds for armors and accessories below.
    content["helms"] = Json::parse(R"json({
      "IRON HELM": {"description": "A HELM.", "defense": 2, "weight": 3},
      "LEATHER CAP": {"description": "A CAP.", "defense": 1, "weight": 1}})json");
    content["armors"] = Json::parse(R"json({
      "CHAIN MAIL": {"description": "MAIL.", "defense": 3, "speed": -1, "weight": 8}})json");
    content["accessories"] = Json::parse(R"json({
      "MOTHER'S PENDANT": {"description": "A PENDANT.", "weight": 0},
      "CHAOS PENDANT": {"description": "A DARK PENDANT.", "attack": 1, "weight": 1,
                        "effect": {}}})json");
    return content;
}

inline world::Game gear_game(const FixtureWorld& world) {
    Json content = gear_content(world);
    // Validation runs on the whole merged content before form_tables takes it by move, and content
    // is not touched after that.
    content::validate_content(content);
    return world::Game(content::form_tables(std::move(content)));
}

// One light room "start" with a dark corridor of five rooms east of it, and "deep" on floor g.
inline const FixtureWorld kGearWorld{
    R"({
  "f": {"name": "FIRST", "rooms": {
    "start": {"name": "YARD", "desc": "OPEN SKY.", "exits": {"east": "d1"},
              "enemies": []},
    "d1": {"name": "DARK ONE", "desc": "DRIPPING.", "dark": true, "items": {"OIL": 1},
           "exits": {"west": "start", "east": "d2"}},
    "d2": {"name": "DARK TWO", "desc": "COLD.", "dark": true,
           "exits": {"west": "d1", "east": "d3"}},
    "d3": {"name": "DARK THREE", "desc": "DAMP.", "dark": true,
           "exits": {"west": "d2", "east": "d4"}},
    "d4": {"name": "DARK FOUR", "desc": "STILL.", "dark": true,
           "exits": {"west": "d3", "east": "d5"}},
    "d5": {"name": "DARK FIVE", "desc": "BLACK.", "dark": true,
           "exits": {"west": "d4", "east": "d6"}},
    "d6": {"name": "DARK SIX", "desc": "DEEPER.", "dark": true, "exits": {"west": "d5"}},
    "altar": {"name": "ALTAR ROOM", "desc": "A STONE ALTAR.", "is_altar": true}
  }},
  "surface": {"name": "SURFACE", "rooms": {
    "surface": {"name": "GATEHOUSE", "desc": "WIND."}
  }},
  "g": {"name": "SECOND", "rooms": {
    "deep": {"name": "PIT", "desc": "BONES.", "enemies": ["SKELETON"]}
  }}
})"};

// Replaces the bag's contents (in the given order) and opens or closes it.
inline void fill_bag(world::Game& game, const std::vector<std::pair<std::string, int>>& stacks,
                     bool open = true) {
    world::Container& bag = game.world.bag();
    // Clearing first makes the given stacks the bag's only contents, instead of adding them to
    // what the world or an earlier call left there.
    bag.contents.clear();
    for (const auto& [id, quantity] : stacks)
        bag.contents.set(id, quantity);
    // The open flag is set whatever the contents are; tests pass false to check what still works
    // with a closed bag.
    bag.is_open = open;
}

// Copies the bag in its own iteration order. Expectations such as WHETSTONE before DAGGER in the
// item-use table rely on that order following the order in which fill_bag set the stacks.
inline std::vector<std::pair<std::string, int>> bag_stacks(world::Game& game) {
    std::vector<std::pair<std::string, int>> out;
    for (const auto& [id, quantity] : game.world.bag().contents)
        out.emplace_back(id, quantity);
    return out;
}

// Puts the player in a fight in the room "f/start"-like current room: living enemies and a
// combat state whose turn is the player's.
inline void start_fight_here(world::Game& game) {
    // Uses whichever room the player is in, and its enemies are whatever that room already holds.
    world::Room& room = game.world.current_room(game.player);
    // Only the room's "combat" state is written, with the turn set to the player, and it replaces
    // any earlier combat entry.
    room.state["combat"] = Json{{"turn", "player"}};
}

}  // namespace korven::testing
