/*
 * Checks a game's state after a command against rules that must always hold: the player stands in
 * a room, hit points stay in range, stacks hold at least one unit, the bag does not grow past its
 * capacity, hands and worn slots fit their items, a lit torch is held, timed statuses have turns
 * left, the bag is closed when the player moves, barriers keep allowed states and stay broken, the
 * turn counter does not fall, item units are kept by commands that only move items, and a save
 * then load changes nothing. take_baseline records a few values before a command, and
 * check_invariants compares against them afterwards; every check that needs the before skips
 * itself when check.before is null. check.rooms limits the room and barrier walks to the rooms
 * listed, and an empty list means the whole world.
 */
#include "tests/support/invariants.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/content/json_fields.h"
#include "engine/world/bag.h"
#include "engine/world/barrier_state.h"
#include "engine/world/combatants.h"
#include "engine/world/hands.h"
#include "engine/world/room_state.h"
#include "tests/support/save_round_trip.h"

namespace korven::testing {

namespace {

using world::Game;
using world::Hand;
using Problems = std::vector<std::string>;

// States allowed for a permanent obstruction; doors use the longer list below. Any other string,
// or a missing state shown as "(none)", is reported.
constexpr std::array<std::string_view, 2> OBSTRUCTION_STATES = {"INTACT", "BROKEN"};
constexpr std::array<std::string_view, 4> DOOR_STATES = {"LOCKED", "CLOSED", "OPEN", "BROKEN"};

// A linear search over the few allowed names.
template <std::size_t N>
bool one_of(const std::array<std::string_view, N>& allowed, std::string_view value) {
    return std::find(allowed.begin(), allowed.end(), value) != allowed.end();
}

// The rooms a check walks: the ones asked for, or every room of the world.
template <class Visit>
void for_each_room(const Game& game, std::span<const world::RoomRef> rooms, const Visit& visit) {
    // An empty span stands for the whole world, not for no rooms.
    if (rooms.empty()) {
        for (const auto& [floor_id, floor] : game.world.floors)
            for (const auto& [room_id, room] : floor.rooms)
                visit(floor_id, room_id, room);
        return;
    }
    for (const world::RoomRef& ref : rooms) {
        // A reference that names no room is skipped here; the player's own room is caught by
        // check_position.
        if (const world::Room* room = game.world.find_room(ref.floor_id, ref.room_id))
            visit(ref.floor_id, ref.room_id, *room);
    }
}

// The barriers a check walks: those of the rooms asked for, or every barrier of the world.
template <class Visit>
void for_each_barrier(const Game& game, std::span<const world::RoomRef> rooms, const Visit& visit) {
    if (rooms.empty()) {
        for (const auto& [id, record] : game.world.barriers.items())
            visit(id, record);
        return;
    }
    // The same barrier id may sit under more than one room or direction; seen makes each one
    // visited only once.
    std::vector<std::string> seen;
    for_each_room(game, rooms,
                  [&](const std::string&, const std::string&, const world::Room& room) {
                      for (const auto& [direction, entry] : room.def->barriers.items()) {
                          // Entries without an id, and ids with no record in the world's barriers,
                          // are skipped.
                          const std::optional<std::string> id = content::optional_text(entry, "id");
                          if (!id || std::find(seen.begin(), seen.end(), *id) != seen.end())
                              continue;
                          seen.push_back(*id);
                          if (const Json* record = content::find_member(game.world.barriers, *id))
                              visit(*id, *record);
                      }
                  });
}

void check_position(const Game& game, Problems& problems) {
    const world::Player& player = game.player;
    if (game.world.find_room(player.floor_id, player.room_id) == nullptr) {
        problems.push_back("the player stands in no room: " + player.floor_id + "/" +
                           player.room_id);
    }
}

void check_hit_points(const Game& game, const InvariantCheck& check, Problems& problems) {
    const world::Player& player = game.player;
    if (player.hp < 0 || player.hp > player.max_hp) {
        problems.push_back("player hp " + std::to_string(player.hp) + " outside 0.." +
                           std::to_string(player.max_hp));
    }
    // A hero at 0 is dead, and death hands the session to the game-over prompt.
    if (player.hp == 0 && game.session_state == world::SessionState::Playing) {
        problems.push_back("the player is at 0 hp and still playing");
    }
    for_each_room(
        game, check.rooms,
        [&](const std::string& floor_id, const std::string& room_id, const world::Room& room) {
            const Json* fighters = content::find_member(room.state, world::kCombatantsKey);
            // A room with no combatants, or a combatant value that is not an array, has nothing to
            // check.
            if (fighters == nullptr || !fighters->is_array()) return;
            for (const Json& fighter : *fighters) {
                const int hp = content::int_member(fighter, "hp");
                const int max_hp = content::int_member(fighter, "max_hp");
                // An enemy with hp 12 and max_hp 10 is reported, as is one below 0.
                if (hp < 0 || hp > max_hp) {
                    problems.push_back(
                        "enemy " + content::optional_text(fighter, "label").value_or("?") + " in " +
                        floor_id + "/" + room_id + " has hp " + std::to_string(hp) +
                        " outside 0.." + std::to_string(max_hp));
                }
            }
        });
}

// `where` names the place only when a stack is wrong: building the name of every place after
// every command would cost more than the check.
template <class Where>
void check_stacks(const ItemStacks& stacks, const Where& where, Problems& problems) {
    // A stack must hold at least one unit; a stack left at 0 is reported as well as a negative
    // one.
    for (const auto& [id, quantity] : stacks) {
        if (quantity <= 0)
            problems.push_back("a stack of " + std::to_string(quantity) + " " + id + " in " +
                               where());
    }
}

void check_all_stacks(const Game& game, const InvariantCheck& check, Problems& problems) {
    auto check_container = [&](const std::string& id, const world::Container& container) {
        check_stacks(
            container.contents, [&] { return "container " + id; }, problems);
    };
    for_each_room(
        game, check.rooms,
        [&](const std::string& floor_id, const std::string& room_id, const world::Room& room) {
            check_stacks(
                room.items, [&] { return "the floor of " + floor_id + "/" + room_id; }, problems);
            // With a room list, only the containers of those rooms are checked here; in
            // whole-world mode every container is checked once by the loop below instead.
            if (check.rooms.empty()) return;
            for (const std::string& id : room.containers)
                if (const world::Container* container = game.world.containers.find(id))
                    check_container(id, *container);
        });
    // The bag is checked in either mode, since it is found by its own key rather than through a
    // room.
    if (check.rooms.empty()) {
        for (const auto& [id, container] : game.world.containers)
            check_container(id, container);
    } else if (const world::Container* bag = game.world.containers.find(world::kBag)) {
        check_container(std::string(world::kBag), *bag);
    }
    check_stacks(
        game.player.inventory, [] { return std::string("the player's inventory"); }, problems);
}

void check_bag(const Game& game, const InvariantCheck& check, Problems& problems) {
    const world::Container* bag = game.world.containers.find(world::kBag);
    if (bag == nullptr) {
        problems.push_back("the world has no bag");
        return;
    }
    // Example: capacity 20 and a bag at 22 before stays unreported at 22 but is reported at 23; a
    // bag at 18 before is reported at 21.
    const int load = world::container_load(game, *bag);
    // Nothing may put the bag over its capacity, but a bag that starts over it (starting
    // contents are not weighed) may stay so: only growth is a fault, so it needs the before.
    if (load <= bag->capacity || check.before == nullptr || load <= check.before->bag_load) return;
    problems.push_back("the bag's load grew to " + std::to_string(load) + " over its capacity " +
                       std::to_string(bag->capacity) + " (was " +
                       std::to_string(check.before->bag_load) + ")");
}

void check_hands(const Game& game, Problems& problems) {
    const world::Player& player = game.player;
    for (Hand hand : {Hand::Left, Hand::Right}) {
        const std::optional<std::string>& held = world::hand_place(player, hand);
        if (!held) continue;
        const std::optional<std::string>& other =
            world::hand_place(player, world::other_hand(hand));
        const std::string where = std::string(world::hand_name(hand)) + " hand";
        if (world::is_two_handed(game, *held)) {
            // A two-handed item must fill both hands with the same id; the optionals compare equal
            // only when both hold it.
            if (other != held) {
                problems.push_back("two-handed " + *held + " in the " + where +
                                   " alone (other hand: " + other.value_or("empty") + ")");
            }
        } else if (!world::item_allows_hand(game, held, hand)) {
            problems.push_back(*held + " may not be held in the " + where);
        }
    }
    // Pointers to the three worn slots, each paired with the slot its item must be made for, so
    // one loop checks all three.
    const std::array<std::pair<const std::optional<std::string>*, world::WornSlot>, 3> worn = {{
        {&player.head, world::WornSlot::Head},
        {&player.body, world::WornSlot::Body},
        {&player.acc, world::WornSlot::Accessory},
    }};
    for (const auto& [place, slot] : worn) {
        // Empty slots are skipped; only a worn item whose slot differs is reported.
        if (*place && world::wearable_slot(game, **place) != slot)
            problems.push_back(**place + " is worn in a place it does not fit");
    }
}

void check_torch(const Game& game, Problems& problems) {
    const world::Player& player = game.player;
    // Every verb that would move a lit torch out of the hands refuses, and losing it puts it out.
    if (player.torch_lit && player.eq_l != "TORCH" && player.eq_r != "TORCH")
        problems.push_back("the torch burns but no hand holds it");
}

void check_statuses(const Game& game, Problems& problems) {
    // Statuses must be a JSON object keyed by status name; anything else stops the status check at
    // once.
    if (!game.player.statuses.is_object()) {
        problems.push_back("the player's statuses are not a map");
        return;
    }
    for (const auto& [name, entry] : game.player.statuses.items()) {
        // BLEED and POISON last until cured; every other status ends when its turns run out.
        if (name == "BLEED" || name == "POISON") continue;
        const Json* duration = content::find_member(entry, "duration");
        // A timed status with a duration of 0 or below has outlived its turns; a status without a
        // duration passes.
        if (duration != nullptr && content::as_int(duration, 0) < 1)
            problems.push_back("the player's " + name + " stays with " + duration->dump() +
                               " turns left");
    }
}

void check_movement(const Game& game, const InvariantCheck& check, Problems& problems) {
    // With no before (a new game or a load) there is no earlier room to compare with.
    if (check.before == nullptr) return;
    const world::Player& player = game.player;
    const bool moved =
        player.floor_id != check.before->floor_id || player.room_id != check.before->room_id;
    // The bag must be closed to walk; the ropes that carry the player off close it.
    if (moved && world::bag_open(game)) {
        problems.push_back("the player went from " + check.before->floor_id + "/" +
                           check.before->room_id + " to " + player.floor_id + "/" + player.room_id +
                           " with the bag open");
    }
}

void check_barriers(const Game& game, const InvariantCheck& check, Problems& problems) {
    for_each_barrier(game, check.rooms, [&](const std::string& id, const Json& record) {
        const Json* state = content::find_member(record, "state");
        const std::string_view text = state != nullptr && state->is_string()
                                          ? std::string_view(state->get_ref<const std::string&>())
                                          : std::string_view("(none)");
        const bool allowed = world::is_permanent_obstruction(record)
                                 ? one_of(OBSTRUCTION_STATES, text)
                                 : one_of(DOOR_STATES, text);
        if (!allowed) problems.push_back("barrier " + id + " has the state " + std::string(text));
        // A barrier broken before the command must still be BROKEN; the before list covers only
        // the barriers walked when the baseline was taken.
        if (check.before != nullptr && text != "BROKEN" &&
            std::find(check.before->broken_barriers.begin(), check.before->broken_barriers.end(),
                      id) != check.before->broken_barriers.end()) {
            problems.push_back("barrier " + id + " was broken and is " + std::string(text) +
                               " again");
        }
    });
}

void check_turns(const Game& game, const InvariantCheck& check, Problems& problems) {
    // The turn counter may stay or grow during a command but never fall.
    if (check.before != nullptr && game.world.turns < check.before->turns) {
        problems.push_back("the turn counter fell from " + std::to_string(check.before->turns) +
                           " to " + std::to_string(game.world.turns));
    }
}

void check_items_moved_only(const Game& game, const InvariantCheck& check, Problems& problems) {
    if (!check.items_only_move || check.before == nullptr) return;
    // A baseline taken without counting items would compare against an empty map and report every
    // item, so it is reported once as its own problem.
    if (!check.before->items_counted) {
        problems.push_back("a command held to moving items only, with no units counted before it");
        return;
    }
    const std::map<std::string, int> after = item_units(game);
    const std::map<std::string, int>& before = check.before->item_units;
    auto count = [](const std::map<std::string, int>& units, const std::string& id) {
        auto at = units.find(id);
        return at == units.end() ? 0 : at->second;
    };
    // Ids come from both maps, so an id that appears or vanishes is counted as 0 on the side that
    // lacks it: a DAGGER at 1 before and absent after is reported as "1 to 0".
    std::vector<std::string> ids;
    for (const auto& [id, units] : before)
        ids.push_back(id);
    for (const auto& [id, units] : after)
        if (!before.contains(id)) ids.push_back(id);
    for (const std::string& id : ids) {
        if (count(before, id) != count(after, id)) {
            problems.push_back("units of " + id + " went from " +
                               std::to_string(count(before, id)) + " to " +
                               std::to_string(count(after, id)) + " in a command that only moves");
        }
    }
}

}  // namespace

// Totals the units of each item id over every room floor, every container, every equipment place
// and the player's gold.
std::map<std::string, int> item_units(const Game& game) {
    std::map<std::string, int> units;
    auto add_stacks = [&units](const ItemStacks& stacks) {
        for (const auto& [id, quantity] : stacks)
            units[id] += quantity;
    };
    for (const auto& [floor_id, floor] : game.world.floors)
        for (const auto& [room_id, room] : floor.rooms)
            add_stacks(room.items);
    for (const auto& [id, container] : game.world.containers)
        add_stacks(container.contents);
    const world::Player& player = game.player;
    for (world::EquipmentPlace place : world::EQUIPMENT_PLACES) {
        // Each place is a pointer to a member of the player, an optional id; empty places are
        // skipped.
        if (!(player.*place)) continue;
        // One unit of a two-handed item fills both hands.
        if (place == &world::Player::eq_r && player.eq_l == player.eq_r &&
            world::is_two_handed(game, *player.eq_r))
            continue;
        ++units[*(player.*place)];
    }
    // Floor coins become gold when taken.
    if (game.player.gold != 0) units["GOLD COIN"] += game.player.gold;
    return units;
}

// The turn count, position, bag load and broken barriers are always recorded; item units are
// counted only when count_items asks for them, since that walks every stack of the world.
InvariantBaseline take_baseline(const Game& game, bool count_items,
                                std::span<const world::RoomRef> rooms) {
    InvariantBaseline baseline;
    baseline.turns = game.world.turns;
    baseline.floor_id = game.player.floor_id;
    baseline.room_id = game.player.room_id;
    // Without a bag, bag_load keeps its default.
    if (const world::Container* bag = game.world.containers.find(world::kBag))
        baseline.bag_load = world::container_load(game, *bag);
    for_each_barrier(game, rooms, [&](const std::string& id, const Json& record) {
        const Json* state = content::find_member(record, "state");
        if (state != nullptr && state->is_string() &&
            state->get_ref<const std::string&>() == "BROKEN")
            baseline.broken_barriers.push_back(id);
    });
    if (count_items) {
        baseline.items_counted = true;
        baseline.item_units = item_units(game);
    }
    return baseline;
}

std::vector<std::string> check_invariants(const Game& game, const InvariantCheck& check) {
    // Every check runs and adds its problems to one list, so a single command can report several
    // broken rules at once.
    Problems problems;
    check_position(game, problems);
    check_hit_points(game, check, problems);
    check_all_stacks(game, check, problems);
    check_bag(game, check, problems);
    check_hands(game, problems);
    check_torch(game, problems);
    check_statuses(game, problems);
    check_movement(game, check, problems);
    check_barriers(game, check, problems);
    check_turns(game, check, problems);
    check_items_moved_only(game, check, problems);
    // A dead hero is never saved (saving heals), so loading may refuse 0 hit points.
    if (check.save_round_trip && game.player.hp > 0) {
        if (std::optional<std::string> differs = save_round_trip_difference(game))
            problems.push_back("saving then loading changes the game: " + *differs);
    }
    return problems;
}

}  // namespace korven::testing
