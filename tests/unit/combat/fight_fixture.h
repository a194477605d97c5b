#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/world/combatants.h"
#include "engine/world/game.h"
#include "engine/world/room_state.h"
#include "support/scripted_rng.h"
#include "unit/world/navigation_fixture.h"

namespace korven::testing {

// A yard with a hall north of it through the OAK DOOR (open) and a den east of it through an
// open arch; each test puts its own enemies in the rooms. BAT and GHOUL follow the player; the
// others stay. Foes that prefer FAR spend an attack stepping back from CLOSE, which draws
// nothing.
inline const FixtureWorld kFightWorld{
    R"({"f": {"name": "FIRST", "rooms": {
      "start": {"name": "YARD", "desc": "OPEN SKY.", "exits": {"north": "hall", "east": "den"},
                "barriers": {"north": {"id": "OAK_DOOR", "kind": "DOOR", "name": "OAK DOOR",
                                       "state": "OPEN"}},
                "enemies": []},
      "hall": {"name": "HALL", "desc": "A HALL.", "exits": {"south": "start"},
               "barriers": {"south": {"id": "OAK_DOOR"}}, "enemies": []},
      "den": {"name": "DEN", "desc": "A DEN.", "exits": {"west": "start"}, "enemies": []}}}})",
    R"({"SARC": {"name": "SARCOPHAGUS", "kind": "SARCOPHAGUS", "floor_id": "f",
                 "room_id": "start", "released_enemies": ["MUMMY", "SKELETON"],
                 "released_enemy_drops": [{"enemy_index": 1, "items": {"OIL": 2}}]}})"};

inline Json fight_content() {
    Json content = navigation_content(kFightWorld);
    content["enemies"].merge_patch(Json::parse(R"json({
      "BAT": {"hp": 2, "damage_min": 1, "damage_max": 1, "preferred_range": "FAR / MID",
              "family": "BAT", "tracks_player": true},
      "GHOUL": {"hp": 5, "damage_min": 1, "damage_max": 2, "tracks_player": true,
                "initiative": 1},
      "ORC": {"hp": 12, "damage_min": 6, "damage_max": 10, "initiative": 2},
      "SWIFT": {"hp": 3, "damage_min": 1, "damage_max": 1, "initiative": 5,
                "preferred_range": "FAR"}
    })json"));
    content["weapons"].merge_patch(Json::parse(R"json({
      "DAGGER": {"description": "A SHORT BLADE.", "family": "DAGGER", "type": "SGL-B",
                 "damage_min": 1, "damage_max": 3, "crit": 4, "weight": 2,
                 "dodge_bonus": 10, "parry_bonus": 5, "block_bonus": 2}
    })json"));
    content["items"].merge_patch(Json::parse(R"json({
      "RETREAT ROPE": {"description": "A ROPE.", "weight": 1,
                       "effect": {"combat_escape": true}}})json"));
    content["accessories"] = Json::parse(R"json({
      "IRON RING": {"description": "A RING.", "defense": 1, "weight": 0}})json");
    return content;
}

// A new game in the yard: base defence 5, speed 4, no accessory.
inline world::Game fight_game(const char* settings = "{}") {
    Json content = fight_content();
    content["settings"].merge_patch(Json::parse(settings));
    content::validate_content(content);
    world::Game game(content::form_tables(std::move(content)));
    game.player.acc.reset();
    return game;
}

inline world::Room& room(world::Game& game, const std::string& id) {
    return *game.world.find_room("f", id);
}

// Gives a room its enemies afresh (their records are built on first need).
inline void place(world::Game& game, const std::string& room_id,
                  const std::vector<std::string>& enemies) {
    world::Room& where = room(game, room_id);
    where.enemies = enemies;
    world::RoomState(where).forget_combatants();
    world::RoomState(where).end_combat();
}

inline std::vector<std::string> labels(world::Game& game, const std::string& room_id) {
    std::vector<std::string> found;
    for (const world::Combatant& enemy : world::living_enemies_in_room(game, room(game, room_id)))
        found.push_back(enemy.label());
    return found;
}

// The first `n` lines of an answer, those a test is about (what follows is the enemies' turn).
inline std::vector<std::string> first_lines(const std::vector<std::string>& lines, size_t n) {
    return std::vector<std::string>(
        lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(std::min(n, lines.size())));
}

}  // namespace korven::testing
