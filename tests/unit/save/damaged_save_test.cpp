#include <gtest/gtest.h>

#include <functional>

#include "engine/save/saving.h"
#include "engine/save/snapshot.h"
#include "engine/session/session.h"
#include "support/invariants.h"
#include "support/seeded_rng.h"
#include "unit/save/played_world.h"

namespace korven::testing {
namespace {

// Values a damaged or hand-edited file may hold anywhere: every JSON type, numbers at the edges
// of what a reader can give, and texts and maps that look like the game's own.
const Json& odd_values() {
    static const Json values = Json::parse(R"([
        null, true, false, 0, -1, 1, 7, 2147483647, -2147483648, 9223372036854775807,
        18446744073709551615, 2.5, -0.0, "", "X", "GHOUL", "SKELETON", "player", "enemy",
        "CLOSE", "LEFT", "RIGHT", "TORCH", "break", "OPEN", "surface", "f1_r7",
        [], [1], ["TORCH", null], [{"enemy_index": 0, "items": {"HERB": 1}}],
        {}, {"a": 1}, {"name": "SKELETON"}, {"turn": "player"}, {"HERB": -3, "TORCH": 1000000},
        {"damage": 2147483647, "duration": -2147483648}, {"verb": "break", "target": "CRATE"}
    ])");
    return values;
}

// One random change at a node reached by a random walk down from the top (stopping at each
// level with a chance of one in four, so the deep fighters' records are reached too): the node
// replaced, removed from its parent, or given a new member.
void mutate(Json& snapshot, SeededRng& draw) {
    Json* parent = nullptr;
    Json* node = &snapshot;
    std::string key;
    size_t index = 0;
    while (node->is_structured() && !node->empty() && (parent == nullptr || draw.below(4) != 0)) {
        parent = node;
        const size_t at = draw.below(node->size());
        if (node->is_object()) {
            auto it = node->begin();
            std::advance(it, static_cast<std::ptrdiff_t>(at));
            key = it.key();
            node = &it.value();
        } else {
            index = at;
            node = &(*node)[at];
        }
    }
    const Json& value = odd_values()[draw.below(odd_values().size())];
    switch (parent == nullptr ? 2 : draw.below(3)) {
        case 0:
            *node = value;
            break;
        case 1:
            if (parent->is_object())
                parent->erase(key);
            else
                parent->erase(index);
            break;
        default:
            if (node->is_object()) (*node)["k" + std::to_string(draw.below(4))] = value;
            break;
    }
}

// What a player might type next, whatever the loaded game looks like.
constexpr const char* kCommands[] = {
    "LOOK",        "STATUS",
    "INVENTORY",   "BAG",
    "ATTACK",      "N",
    "S",           "E",
    "W",           "UP",
    "DOWN",        "OPEN BAG",
    "TAKE ALL",    "USE HERB",
    "BLOCK",       "ADVANCE",
    "RETREAT",     "OPEN CHEST",
    "OPEN CORPSE", "BREAK CRATE",
    "1",           "USE RETREAT ROPE",
    "LIGHT TORCH", "TALK",
    "WARES",       "BUY HERB",
    "SWAP HANDS",  "EQUIP DAGGER",
    "YES",         "SAVE",
    "LOAD",
};

// Loads the file the way the player would and plays on; a game over is answered by LOAD or
// START. Whatever happens, the hero always stands in a room of the world.
// The game is reused from file to file: the LOAD at the menu replaces all of it.
void load_and_play(world::Game& game, const SaveFolder& folder, const Json& snapshot,
                   SeededRng& draw, bool round_trip = true) {
    write_text(folder.file(), save::save_text(snapshot));
    SeededRng dice(draw.next());
    game.rng = &dice;
    game.session_state = world::SessionState::Menu;
    session::resolve_menu_command(game, parser::parse_command("LOAD"));
    // What a damaged file restores is a game play could have made: the shared invariants hold
    // (the hero placed, hands and worn things that fit, a held torch, conditions that end, ...)
    // and (checked for some files, as it costs a new world) it saves and loads back the same.
    InvariantCheck check;
    check.save_round_trip = round_trip;
    EXPECT_EQ(check_invariants(game, check), std::vector<std::string>{});
    for (int i = 0; i < 8; ++i) {
        const char* line = kCommands[draw.below(std::size(kCommands))];
        if (game.session_state == world::SessionState::Playing)
            session::resolve(game, parser::parse_command(line));
        else
            session::resolve_menu_command(game, parser::parse_command(i % 2 ? "START" : "LOAD"));
        ASSERT_NE(game.world.find_room(game.player.floor_id, game.player.room_id), nullptr)
            << "after " << line;
    }
    game.rng = nullptr;
}

Json played_snapshot() {
    world::Game game(shipped_content());
    change_by_play(game);
    return save::runtime_snapshot(game);
}

Json& here(Json& snapshot) {
    return snapshot["rooms"]["floor_1"]["f1_r7"]["state"];
}

TEST(DamagedSave, HandMadeShapesLoadAndPlay) {
    const std::pair<const char*, std::function<void(Json&)>> cases[] = {
        {"in the half-fought room",
         [](Json& s) {
             s["player"]["floor_id"] = "floor_2";
             s["player"]["room_id"] = "f2_r2";
         }},
        {"fighters that are no records",
         [](Json& s) {
             here(s)["combat"] = {{"turn", "player"}};
             here(s)["combatants"] = Json::parse(R"([1, "SKELETON", [], {"name": 3}])");
         }},
        {"a fight without fighters",
         [](Json& s) {
             here(s)["combat"] = {{"turn", "enemy"}};
         }},
        {"a finale question in a room without a finale",
         [](Json& s) { here(s)["finale_pending_choice"] = true; }},
        {"a pending question about crates",
         [](Json& s) {
             here(s)["pending_container_action"] = {{"verb", "break"}, {"target", 5}};
         }},
        {"a dying, poisoned hero",
         [](Json& s) {
             s["player"]["hp"] = 1;
             s["player"]["statuses"] = Json::parse(R"({"POISON": {"damage": 9, "duration": 3}})");
         }},
        {"numbers at the edges",
         [](Json& s) {
             for (const char* field :
                  {"max_hp", "hp", "atk", "def_", "spd", "gold", "torch_dark_rooms_left",
                   "torch_light_id", "sharpened_hits_left", "enchanted_hits_left"})
                 s["player"][field] = 2147483647;
             s["turns"] = 2147483647;
             s["player"]["statuses"] = Json::parse(
                 R"({"POISON": {"damage": -2147483648, "duration": -2147483648}, "BIND": {}})");
         }},
        {"odd things in the hands",
         [](Json& s) {
             s["player"]["eq_l"] = "GATE KEY";
             s["player"]["eq_r"] = "GATE KEY";
             s["player"]["head"] = "TORCH";
             s["player"]["hand_elements"] = {{"LEFT", "BANANA"}, {"RIGHT", "CONFUSE"}};
             s["player"]["hand_element_hits"] = {{"LEFT", 0}};
         }},
        {"a lit torch with nothing left",
         [](Json& s) { s["player"]["torch_dark_rooms_left"] = 0; }},
        {"a barrier in no known state",
         [](Json& s) { s["barriers"]["KEEP_YARD_F1_R1_HATCH"]["state"] = "BANANA"; }},
        {"a corpse that releases an unknown enemy",
         [](Json& s) {
             s["containers"]["CORPSE_2"]["is_open"] = false;
             s["containers"]["CORPSE_2"]["released_enemies"] = Json::array({"NOBODY", "SKELETON"});
             s["containers"]["CORPSE_2"]["released_enemy_drops"] =
                 Json::parse(R"([{"enemy_index": "x", "items": 4}, {"items": {"HERB": -1}}])");
         }},
        {"an overfull, open, locked chest",
         [](Json& s) {
             s["containers"]["CORPSE_2"]["is_locked"] = true;
             s["containers"]["CORPSE_2"]["is_open"] = true;
             s["containers"]["CORPSE_2"]["capacity"] = 0;
             s["containers"]["CORPSE_2"]["contents"] = {{"TORCH", 1000000}};
         }},
        {"the bag over its capacity",
         [](Json& s) {
             s["containers"]["BAG"]["contents"] = {{"TORCH", 1000000}, {"HERB", 1000000}};
         }},
        {"a vendor with strange wares",
         [](Json& s) {
             s["player"]["floor_id"] = "surface";
             s["player"]["room_id"] = "keep_yard";
             s["vendors"]["TRAVEL VENDOR"]["inventory"] =
                 Json::parse(R"({"HERB": {"price": 0}, "TORCH": {"price": 1000000}})");
             s["vendors"]["TRAVEL VENDOR"]["state"] = {{"exchange_0_completed", "no"}};
         }},
        {"pursuers from nowhere",
         [](Json& s) {
             here(s)["pending_pursuit"] = {
                 {"origin_floor", "deep"}, {"origin_room", "x"}, {"barrier_id", "NONE"}};
         }},
        {"a retreat point that is gone",
         [](Json& s) {
             s["player"]["last_altar_room_id"] = "gone";
             s["player"]["room_id"] = "gone too";
         }},
        {"everything of the wrong kind",
         [](Json& s) {
             for (const char* member :
                  {"player", "containers", "barriers", "vendors", "rooms", "floors"})
                 s[member] = Json::array({member});
         }},
    };
    SeededRng draw(7);
    world::Game game(shipped_content());
    for (const auto& [name, change] : cases) {
        SCOPED_TRACE(name);
        SaveFolder folder;
        Json snapshot = played_snapshot();
        change(snapshot);
        load_and_play(game, folder, snapshot, draw);
    }
}

// Random damage with a fixed seed, so a failure repeats: each file gets one to three changes.
TEST(DamagedSave, RandomlyDamagedSavesLoadAndPlay) {
    const Json played = played_snapshot();
    SeededRng draw(20261216);
    SaveFolder folder;
    world::Game game(shipped_content());
    for (int round = 0; round < 120; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Json snapshot = played;
        if (round % 2 == 1) {
            // Every other file puts the hero in the half-fought room, so damage meets a fight.
            snapshot["player"]["floor_id"] = "floor_2";
            snapshot["player"]["room_id"] = "f2_r2";
        }
        for (uint64_t changes = 1 + draw.below(3); changes > 0; --changes)
            mutate(snapshot, draw);
        load_and_play(game, folder, snapshot, draw, round % 4 == 0);
        if (HasFatalFailure()) return;
    }
}

}  // namespace
}  // namespace korven::testing
