#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/analysis/playthrough.h"
#include "engine/world/game.h"

namespace korven::analysis {

// One way out of a room, as a player types it.
struct RouteStep {
    std::string command;        // "GO NORTH", "ASCEND", "DESCEND"
    std::string route;          // the route key its barrier is filed under: exit key, "up", "down"
    world::Room* to = nullptr;  // nullptr for a stair to a floor not yet written
};

// Every exit and stair of the room, open or not, in the room's order (exits, then stairs).
std::vector<RouteStep> routes_from(world::World& world, world::Room& room);

// Whether the game would let the player take the route now. It reads what movement reads (the
// barrier's passage rule, exit locks, keyed stairs); the walk checks every step against the real
// move all the same.
bool route_open(const world::Game& game, const world::Room& from, const RouteStep& step);

// Whether entering the room costs a use of the torch: a dark room the current flame has not lit.
bool costs_light(const world::Game& game, const world::Room& room);
// How many unpaid dark rooms the torch can still reveal: what is left of the flame and of the
// oiled torch, and every flask of oil in the bag.
int light_budget(const world::Game& game);

// The rooms the player can walk to now, each with the way there, nearest first: by the dark rooms
// the way crosses blind (a playthrough that is not fair crosses every dark room blind), then by
// those the torch pays for (in a fair one, no more than the light left), then by its steps.
struct Reach {
    struct Entry {
        world::Room* room = nullptr;
        std::string parent;  // room key of the room before; empty for the start
        std::string command;
        int blind = 0;  // dark rooms crossed without light
        int dark = 0;   // dark rooms the torch pays for
        int steps = 0;
    };
    std::unordered_map<std::string, Entry> rooms;
    std::vector<std::string> order;  // by darkness, then by steps

    bool contains(const std::string& key) const { return rooms.count(key) != 0; }
};
Reach reach_from_here(world::Game& game, bool fair);

// Walks to the room along the reach's way. A fair playthrough lights the torch before each dark
// room and fails when it cannot; the other crosses dark rooms blind, keeping its oil, and notes
// each one entered without light. False when the real game refused a step.
bool walk_to(Playthrough& play, const Reach& reach, const std::string& target);

}  // namespace korven::analysis
