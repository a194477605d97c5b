#pragma once

#include <map>
#include <span>
#include <string>
#include <vector>

#include "engine/world/game.h"

// What must hold in any game, whatever was typed: the checks a random-play soak, the fuzz
// targets and unit tests run after each command.

namespace korven::testing {

// What the checks after a command compare with, taken before it: the rules say how some values
// may change (the turn counter never goes back), not only where they must lie.
struct InvariantBaseline {
    int turns = 0;
    std::string floor_id;
    std::string room_id;
    int bag_load = 0;
    std::vector<std::string> broken_barriers;  // BROKEN is final
    // Units of each id anywhere in the world, counted only when asked for: the count walks the
    // whole world, and only a command that moves items is held to it.
    bool items_counted = false;
    std::map<std::string, int> item_units;
};
// With `rooms`, only the barriers of those rooms are noted as broken (see InvariantCheck::rooms).
InvariantBaseline take_baseline(const world::Game& game, bool count_items = true,
                                std::span<const world::RoomRef> rooms = {});

struct InvariantCheck {
    // The state before the command; none after a new game or a LOAD, which may go back.
    const InvariantBaseline* before = nullptr;
    // The command only moved items between the hands, the worn places, the bag, containers and
    // the floor (EQUIP, UNEQUIP, SWAP HANDS, DROP, TAKE, PUT outside a fight and away from an
    // offering altar): no unit may appear or vanish, floor coins taken counting as gold.
    bool items_only_move = false;
    // Saving then loading gives back the same game (checked while the hero lives: a dead one is
    // never saved). The costliest check, so it can be left out.
    bool save_round_trip = true;
    // Where the checks that walk the world look: every room when empty; otherwise only these
    // rooms, their containers and barriers, and the bag. A command changes nothing beyond the
    // rooms it leaves and enters, so a caller that checks after every command may look there and
    // walk the whole world less often (a fuzzer does, at the end of each input).
    std::span<const world::RoomRef> rooms = {};
};

// Every broken invariant, one line each naming what is wrong; empty when the game is sound.
std::vector<std::string> check_invariants(const world::Game& game,
                                          const InvariantCheck& check = {});

// Units of every item id in the world: room floors, every container (the bag included) and the
// five equipment places, an item held in both hands counted once; the player's gold counts as
// GOLD COIN units.
std::map<std::string, int> item_units(const world::Game& game);

}  // namespace korven::testing
