/*
 * Builds a one-room arena game for combat tests and seats chosen foes in it. arena_content adds to
 * the navigation fixture's content the enemies, weapons and items the strike and throw cases need.
 * arena_game validates that content, forms it into a Game and resets the player's acc. fight then
 * puts the named foes in the player's room at CLOSE, with the player to act. head trims an answer
 * to the lines a case checks. Steps that touch an enemy must come after fight, because they read
 * the combatants fight creates.
 */
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/world/combatants.h"
#include "engine/world/game.h"
#include "engine/world/room_state.h"
#include "support/scripted_rng.h"
#include "unit/world/navigation_fixture.h"

namespace korven::testing {

// A yard to fight in, with enemies chosen per test, and the weapons and foes that each strike
// and throw rule needs. Foes that prefer FAR spend their turn stepping back from CLOSE, which
// draws nothing, so a test's script holds only the player's draws.
inline const FixtureWorld kArenaWorld{
    R"({"f": {"name": "FIRST", "rooms": {
      "start": {"name": "YARD", "desc": "OPEN SKY.", "enemies": []}}}})"};

// merge_patch merges these entries into the base sections key by key, so a name given here
// overrides or extends the same name in the navigation content.
inline Json arena_content() {
    Json content = navigation_content(kArenaWorld);
    // Every foe has 20 hp and a fixed 1 damage, so each expected "HP: n/20" line shows total
    // damage taken. Two fields carry the resistance cases: WARDEN's defense 1 with FIRE 3, and
    // GHOUL's MELEE reduction of 2.
    content["enemies"].merge_patch(Json::parse(R"json({
      "DUMMY": {"hp": 20, "damage_min": 1, "damage_max": 1, "preferred_range": "FAR"},
      "PARRIER": {"hp": 20, "damage_min": 1, "damage_max": 1, "preferred_range": "FAR",
                  "parry": {"chance": 30, "text": "STEEL MEETS STEEL."}},
      "WISP": {"hp": 20, "damage_min": 1, "damage_max": 1, "preferred_range": "FAR",
               "pattern": "ERRATIC", "evasion": 30},
      "GHOUL": {"hp": 20, "damage_min": 1, "damage_max": 1, "preferred_range": "FAR",
                "resistance": {"type": "MELEE", "reduction": 2},
                "carried_items": [{"item": "CHEST KEY"}]},
      "BLOOD BAT": {"hp": 20, "damage_min": 1, "damage_max": 1, "preferred_range": "FAR",
                    "family": "bat"},
      "WARDEN": {"hp": 20, "damage_min": 1, "damage_max": 1, "preferred_range": "FAR",
                 "family": "BOSS", "elements": {"FIRE": 3}, "defense": 1,
                 "defeat_text": ["THE WARDEN FALLS.", "THE HALL IS QUIET."]},
      "SKELETON ARCHER": {"hp": 20, "damage_min": 1, "damage_max": 1,
                          "preferred_range": "FAR", "family": "UNDEAD"}
    })json"));
    // DAGGER is the only weapon here that is both throwable and sharpenable. The FLAIL family is
    // what the reach checks test at MID. UNHOLY BLADE is type DBL and lists WARDEN as an
    // instant-kill target.
    content["weapons"].merge_patch(Json::parse(R"json({
      "DAGGER": {"description": "A SHORT BLADE.", "family": "DAGGER", "type": "SGL-B",
                 "damage_min": 1, "damage_max": 3, "crit": 4, "weight": 2,
                 "throwable": true, "sharpenable": true},
      "RUSTED FLAIL": {"description": "A FLAIL.", "family": "FLAIL", "type": "SGL-B",
                       "damage_min": 2, "damage_max": 4, "crit": 0, "weight": 5},
      "MAUL": {"description": "A MAUL.", "family": "HAMMER", "type": "SGL-B",
               "damage_min": 2, "damage_max": 2, "crit": 0, "weight": 5, "stagger_bonus": 40,
               "status_effects": [{"type": "stun", "chance": 60, "duration": 2},
                                  {"type": "bleed", "damage": 1}]},
      "UNHOLY BLADE": {"description": "A BLADE.", "family": "GREATSWORD", "type": "DBL",
                       "damage_min": 1, "damage_max": 1, "crit": 0, "weight": 9,
                       "instant_kill_targets": ["WARDEN"]}
    })json"));
    // STICK has a damage_min but no damage_max, which the refusals use as a weapon without a
    // damage range. POTION has no damage at all. WHETSTONE (FIRE) carries the FIRE element into a
    // blow.
    content["items"].merge_patch(Json::parse(R"json({
      "WHETSTONE (FIRE)": {"description": "A HOT STONE.", "weight": 1, "type": "SGL-B",
                           "damage_min": 2, "damage_max": 2, "crit": 0, "element": "FIRE",
                           "throwable": true},
      "STICK": {"description": "HALF A WEAPON.", "weight": 1, "type": "SGL-B",
                "damage_min": 1, "throwable": true},
      "POTION": {"description": "A RED POTION.", "weight": 1, "type": "SGL-B"}
    })json"));
    return content;
}

inline world::Game arena_game() {
    Json content = arena_content();
    // Validation runs before the tables are formed, so a bad entry above fails here instead of
    // inside a combat case.
    content::validate_content(content);
    world::Game game(content::form_tables(std::move(content)));
    game.player.acc.reset();
    // Returned by value, so each case starts from its own untouched game.
    return game;
}

// Puts the enemies in the player's room and a fight on the player's turn, each foe at CLOSE.
inline std::vector<world::Combatant> fight(world::Game& game,
                                           const std::vector<std::string>& enemies) {
    world::Room& room = game.world.current_room(game.player);
    // Duplicates are allowed; two DUMMY entries become DUMMY 1 and DUMMY 2 in the lines.
    room.enemies = enemies;
    // Drops any combatant records the room already holds, so the next line builds foes from the
    // list just set.
    world::RoomState(room).forget_combatants();
    std::vector<world::Combatant> living = world::living_enemies_in_room(game, room);
    for (world::Combatant& enemy : living)
        enemy.set_range("CLOSE");
    // The fight starts on the player's turn, so the command under test is the player's action.
    world::RoomState(room).start_combat(world::Turn::Player);
    return living;
}

// The first lines of an answer, those the test is about (the enemies' turn follows them).
inline std::vector<std::string> head(const std::vector<std::string>& lines, size_t n) {
    // min keeps a short answer from reading past its end. With 5 lines and n = 3 the first 3 come
    // back; with 2 lines both come back, and the comparison then fails on length.
    return std::vector<std::string>(
        lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(std::min(n, lines.size())));
}

}  // namespace korven::testing
