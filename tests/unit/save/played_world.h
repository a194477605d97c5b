#pragma once

#include "engine/world/combatants.h"
#include "engine/world/room_state.h"
#include "unit/save/save_fixture.h"

namespace korven::testing {

// The shipped world after play has changed every kind of thing a save holds: containers opened,
// smashed and emptied, a half-fought room with a wounded, poisoned skeleton, a vendor who
// greeted and traded, a torch half burnt through the dark, doors and keys, loose items, and a
// hero with conditions, honed and enchanted weapons and a claimed boss reward.
inline void change_by_play(world::Game& game) {
    world::World& w = game.world;
    w.turns = 42;
    world::Player& p = game.player;
    p.hp = 17;
    p.gold = 23;
    p.floor_id = "floor_1";
    p.room_id = "f1_r7";
    p.last_altar_floor_id = "floor_1";
    p.last_altar_room_id = "f1_r7";
    p.eq_l = "TORCH";
    p.torch_oiled = true;
    p.torch_lit = true;
    p.torch_dark_rooms_left = 2;
    p.torch_light_id = 3;
    p.statuses = Json::parse(R"({"POISON": {"damage": 1, "duration": 2}})");
    p.sharpened_weapon = "DAGGER";
    p.sharpened_hits_left = 4;
    p.enchanted_weapon = "DAGGER";
    p.enchanted_element = "FIRE";
    p.enchanted_hits_left = 2;
    p.hand_elements = Json::parse(R"({"RIGHT": "ICE"})");
    p.hand_element_hits = Json::parse(R"({"RIGHT": 3})");
    p.boss_rewards_claimed = {"floor_2:f2_r8:0:SKELETON WARDEN"};

    world::Container& chest = *w.containers.find("CHEST_1");
    chest.is_open = true;
    chest.contents.clear();
    w.bag().contents.set("GATE KEY", 1);
    world::Container& crate = *w.containers.find("CRATE_2");
    crate.is_broken = true;
    crate.is_open = true;

    Json& hatch = w.barriers["KEEP_YARD_F1_R1_HATCH"];
    hatch["state"] = "OPEN";
    hatch["state_known"] = true;
    w.barriers["F3_R8_F3_R9_GATE"]["inserted_keys"] = Json::array({"RUSTED KEY"});

    world::Vendor& vendor = *w.vendors.find("TRAVEL VENDOR");
    vendor.has_greeted = true;
    vendor.state["exchange_0_completed"] = true;

    world::Room& grain = *w.find_room("floor_2", "f2_r2");
    std::vector<world::Combatant> skeletons = world::living_enemies_in_room(game, grain);
    skeletons[0].set_hp(1);
    skeletons[0].statuses()["POISON"] = Json{{"damage", 1}, {"duration", 2}};
    skeletons[1].set_range("MID");
    world::RoomState(grain).start_combat(world::Turn::Player);
    world::RoomState(*w.find_room("floor_2", "f2_r4"))
        .set_pending_pursuit({"floor_2", "f2_r2", ""});
    world::RoomState(*w.find_room("floor_1", "f1_r6")).set_torch_light_id(3);
    world::RoomState(*w.find_room("floor_1", "f1_r6")).set_visited();
    w.find_room("floor_1", "f1_r3")->items.set("HERB", 2);
    w.floors.find("floor_3")->state["echo"] = "THE WATER";
}

}  // namespace korven::testing
