#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include "engine/analysis/playthrough.h"
#include "engine/world/barrier_view.h"
#include "engine/world/game.h"

namespace korven::analysis {

// What the search needs to know about the world as authored: which items can matter at all.
// Only items that open a way (keys, oil, the torch, gold, an offering, an exchange) are worth a
// command; armour and herbs do not change where the hero can go once fights count as won.
// Coins count wherever they lie: those that reach the bag become gold once dropped on a floor
// and taken up as a stack.
struct WorldFacts {
    std::size_t rooms = 0;
    std::vector<std::string> finales;  // room keys of rooms with a finale
    std::set<std::string> keys;        // every id a lock asks for
    std::set<std::string> weapons;     // ids an altar accepts as a weapon
    std::set<std::string> exchanged;   // ids some vendor takes in exchange
    int key_prices = 0;                // the highest price a vendor asks for a key
    bool darkness = false;             // some room is dark
    bool torch_burning = false;        // some barrier burns only under a lit torch
};

WorldFacts gather_facts(world::Game& game);

// How many of the key the world's locks still use up, plus one while a lock that keeps its key
// still waits for it.
int key_demand(const world::Game& game, const std::string& key);
// Whether using one of the key now still leaves enough for every lock that wants it.
bool key_spare(const world::Game& game, const std::string& key);
// The keys a LOCKED barrier still waits for: its single key, or those of its set not yet in.
std::vector<std::string> keys_still_wanted(const world::Barrier& barrier);

bool is_useful(const world::Game& game, const WorldFacts& facts, const std::string& item);
bool holds_useful(const world::Game& game, const WorldFacts& facts,
                  const world::Container& container);
bool worth_buying(const world::Game& game, const WorldFacts& facts, const std::string& ware);
// The items a vendor still takes in exchange, each with the exchange that decides for it: the
// first of the list that names it, which closes the item for good once a one-time offer is done.
std::vector<std::string> open_exchanges(const world::Vendor& vendor);
const Json* deciding_exchange(const world::Vendor& vendor, const std::string& give);
// Whether a weapon the altar would take is in the bag or in a hand or worn place.
bool possesses_weapon(const world::Game& game, const WorldFacts& facts);
// Whether the torch could be lit now: the hero has one, and it is oiled or lit or oil is in the
// bag.
bool torch_can_burn(const world::Game& game);
// Whether any altar still waits for its offering.
bool altar_pending(const world::Game& game);

// Where an item can be had: floors, containers, enemies' loot and vendors, as room keys.
std::vector<std::string> item_sources(world::Game& game, const std::string& item);

// The room of a "floor/room" key.
world::Room* find_room(world::World& world, const std::string& key);

}  // namespace korven::analysis
