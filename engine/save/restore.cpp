/*
 * Loads a saved snapshot into a Game whose world is already built from content: player fields, the
 * turn count, containers, barriers, vendors, room and floor states, then a check that the player
 * stands in a real room. Most fields go through the take helpers, which leave the game's value in
 * place when a key is absent or unreadable. Records are looked up by the world's ids, so snapshot
 * entries for ids the world lacks are skipped. Room and floor states are moved out of the
 * snapshot, so the work runs on a mutable Json and the const entry point copies first.
 */
#include "engine/save/restore.h"

#include <algorithm>
#include <limits>

#include "engine/content/json_fields.h"
#include "engine/save/room_state_repair.h"
#include "engine/save/stored_values.h"
#include "engine/text/case.h"
#include "engine/world/barrier_state.h"
#include "engine/world/hands.h"
#include "engine/world/room_state.h"

namespace korven::save {
namespace {

using content::find_member;
using content::is_truthy;
using world::Container;
using world::Game;
using world::Player;

template <class T, class Read>
void take(const Json& from, std::string_view key, T& field, Read read) {
    // A missing key and a read that returns an empty optional both leave field as it was, so a
    // damaged entry keeps the new game's value.
    if (const Json* value = find_member(from, key))
        if (auto stored = read(*value)) field = std::move(*stored);
}

void take_int(const Json& from, std::string_view key, int& field, int low) {
    // Passes low and kStoredNumberLimit to stored_int as the accepted range; a value it rejects
    // leaves field unchanged.
    take(from, key, field, [low](const Json& v) { return stored_int(v, low, kStoredNumberLimit); });
}

void take_text(const Json& from, std::string_view key, std::string& field) {
    take(from, key, field, stored_text);
}

void take_optional_text(const Json& from, std::string_view key, std::optional<std::string>& field) {
    take(from, key, field, stored_optional_text);
}

void take_flag(const Json& from, std::string_view key, bool& field) {
    take(from, key, field, stored_flag);
}

// An equipment place holds nothing, an item the content defines, or what a new game puts
// there; an item a content update removed is gone.
void take_equipment(const Game& game, const Json& from, std::string_view key,
                    std::optional<std::string>& field) {
    const Json* value = find_member(from, key);
    if (value == nullptr) return;
    // An empty outer optional means the entry could not be read, so field stays; an empty inner
    // one means the place holds nothing.
    std::optional<std::optional<std::string>> stored = stored_optional_text(*value);
    if (!stored) return;
    // A stored name equal to the current field survives even if the tables do not know it; any
    // other unknown name empties the place.
    if (*stored && game.tables().item(**stored) == nullptr && **stored != field) stored->reset();
    field = std::move(*stored);
}

// Conditions: each a map of numbers, as the status rules write them.
Json stored_statuses(const Json& value) {
    Json out = Json::object();
    for (const auto& [name, entry] : value.items()) {
        // Non-object conditions are dropped, and so is each field inside a condition that
        // stored_int rejects at its floor of 0.
        if (!entry.is_object()) continue;
        Json kept = Json::object();
        for (const auto& [field, number] : entry.items())
            if (stored_int(number, 0)) kept[field] = number;
        // A condition whose turns have run out would never end: it ends now.
        if (const Json* turns = find_member(kept, "duration"); turns && turns->get<int>() < 1)
            continue;
        out[name] = std::move(kept);
    }
    return out;
}

bool is_hand(const std::string& key) {
    return key == "LEFT" || key == "RIGHT";
}

// Equipment a file puts where play never could (a shield in the right hand, a two-handed sword
// in one hand, a sword on the head) leaves that place empty, as the hands and worn places
// would never hold it.
void keep_equipment_in_its_places(Game& game) {
    Player& p = game.player;
    for (world::Hand hand : {world::Hand::Left, world::Hand::Right}) {
        std::optional<std::string>& held = world::hand_place(p, hand);
        if (!held) continue;
        const std::optional<std::string>& other = world::hand_place(p, world::other_hand(hand));
        // A two-handed item fits only when the other hand holds the very same item, so a single
        // copy in one hand is cleared; a one-handed item asks item_allows_hand about this
        // particular hand.
        const bool fits = world::is_two_handed(game, *held)
                              ? other == held
                              : world::item_allows_hand(game, held, hand);
        if (!fits) held.reset();
    }
    // Each worn place, reached through a pointer to the player's member, is emptied unless
    // wearable_slot names exactly its slot.
    for (auto [place, slot] : {std::pair{&Player::head, world::WornSlot::Head},
                               std::pair{&Player::body, world::WornSlot::Body},
                               std::pair{&Player::acc, world::WornSlot::Accessory}})
        if (p.*place && world::wearable_slot(game, *(p.*place)) != slot) (p.*place).reset();
}

void restore_player(Game& game, const Json& stored) {
    Player& p = game.player;
    take_text(stored, "name", p.name);
    // max_hp is read before hp so the clamp below uses the restored ceiling.
    take_int(stored, "max_hp", p.max_hp, 1);
    // An hp that stored_int rejects at its floor of 1 leaves the current hit points in place.
    if (const Json* hp = find_member(stored, "hp"))
        if (auto value = stored_int(*hp, 1)) p.hp = *value;
    // Hit points beyond the ceiling would only come from a hand-edited file.
    p.hp = std::min(p.hp, p.max_hp);
    take_int(stored, "atk", p.atk, 0);
    take_int(stored, "def_", p.def_, 0);
    take_int(stored, "spd", p.spd, 0);
    if (const Json* gold = find_member(stored, "gold"))
        if (auto value = stored_int(*gold, 0, kStoredLargeNumberLimit)) p.gold = *value;
    take_text(stored, "floor_id", p.floor_id);
    take_text(stored, "room_id", p.room_id);
    take_optional_text(stored, "last_altar_floor_id", p.last_altar_floor_id);
    take_optional_text(stored, "last_altar_room_id", p.last_altar_room_id);
    // Read by the same index as world::EQUIPMENT_PLACES, so these keys must follow its order and
    // cover all its entries.
    static constexpr std::string_view kEquipmentKeys[] = {"eq_l", "eq_r", "head", "body", "acc"};
    for (size_t at = 0; at < world::EQUIPMENT_PLACES.size(); ++at)
        take_equipment(game, stored, kEquipmentKeys[at], p.*world::EQUIPMENT_PLACES[at]);
    // Runs after every place has been read, so each hand is checked against the other hand's final
    // item.
    keep_equipment_in_its_places(game);
    take_flag(stored, "torch_oiled", p.torch_oiled);
    take_flag(stored, "torch_lit", p.torch_lit);
    // A torch burns only in a hand, since every way out of the hands puts it out: a file that
    // lights one no hand holds (edited by hand, or its hand's item unknown here) restores it out.
    if (!world::torch_hand(p)) p.torch_lit = false;
    take_int(stored, "torch_dark_rooms_left", p.torch_dark_rooms_left, 0);
    take_int(stored, "torch_light_id", p.torch_light_id, 0);
    // The whole inventory is replaced only when stored_stacks yields a value; otherwise the
    // current inventory stays.
    take(stored, "inventory", p.inventory,
         [&](const Json& v) { return stored_stacks(game.tables(), v); });
    if (const Json* statuses = find_member(stored, "statuses"); statuses && statuses->is_object())
        p.statuses = stored_statuses(*statuses);
    take_optional_text(stored, "sharpened_weapon", p.sharpened_weapon);
    take_int(stored, "sharpened_hits_left", p.sharpened_hits_left, 0);
    take_optional_text(stored, "enchanted_weapon", p.enchanted_weapon);
    take_optional_text(stored, "enchanted_element", p.enchanted_element);
    take_int(stored, "enchanted_hits_left", p.enchanted_hits_left, 0);
    if (const Json* hands = find_member(stored, "hand_elements"); hands && hands->is_object()) {
        // A present hand_elements object replaces the old map entirely, keeping only LEFT or RIGHT
        // keys with string values; the hit counts below follow the same rule for numbers.
        p.hand_elements = Json::object();
        for (const auto& [hand, element] : hands->items())
            if (is_hand(hand) && element.is_string()) p.hand_elements[hand] = element;
    }
    if (const Json* hits = find_member(stored, "hand_element_hits"); hits && hits->is_object()) {
        p.hand_element_hits = Json::object();
        for (const auto& [hand, count] : hits->items())
            if (is_hand(hand) && stored_int(count, 0)) p.hand_element_hits[hand] = count;
    }
    if (const Json* claimed = find_member(stored, "boss_rewards_claimed");
        claimed && claimed->is_array()) {
        // The claimed list is cleared and refilled from its string entries; any other entries are
        // dropped.
        p.boss_rewards_claimed.clear();
        for (const Json& entry : *claimed)
            if (entry.is_string()) p.boss_rewards_claimed.push_back(entry.get<std::string>());
    }
}

// Accepts an integer or whole-number text within plus or minus kStoredLargeNumberLimit; anything
// else, a missing entry included, gives 0 turns rather than keeping the current count.
int restored_turns(const Json* stored) {
    std::optional<int> turns;
    if (stored != nullptr && stored->is_number_integer())
        turns = stored_int(*stored, -kStoredLargeNumberLimit, kStoredLargeNumberLimit);
    if (stored != nullptr && stored->is_string()) {
        turns = whole_number_text(stored->get<std::string>());
        if (turns && (*turns > kStoredLargeNumberLimit || *turns < -kStoredLargeNumberLimit))
            turns.reset();
    }
    return turns.value_or(0);
}

std::vector<std::string> stored_texts(const Json& list) {
    std::vector<std::string> texts;
    for (const Json& entry : list)
        if (entry.is_string()) texts.push_back(entry.get<std::string>());
    return texts;
}

void restore_container(const Game& game, Container& box, const Json& stored) {
    take_flag(stored, "is_open", box.is_open);
    take_flag(stored, "trap_triggered", box.trap_triggered);
    take_flag(stored, "sacrifice_complete", box.sacrifice_complete);
    take_int(stored, "capacity", box.capacity, 0);
    // The bag is always the player's plain, unlocked bag: a lock or a break on it would shut
    // the player out of everything they carry, with no key to be had.
    if (box.id != world::kBag) {
        take_flag(stored, "is_locked", box.is_locked);
        take_flag(stored, "is_broken", box.is_broken);
        take_text(stored, "kind", box.kind);
    }
    // Unlike the take helpers, contents are always replaced: a missing or unreadable entry leaves
    // the box empty.
    const Json* contents = find_member(stored, "contents");
    box.contents =
        contents ? stored_stacks(game.tables(), *contents).value_or(ItemStacks()) : ItemStacks();
    // A present released_enemies that is not an array clears the list, and its non-string entries
    // are dropped.
    if (const Json* released = find_member(stored, "released_enemies"))
        box.released_enemies =
            released->is_array() ? stored_texts(*released) : std::vector<std::string>();
    if (const Json* drops = find_member(stored, "released_enemy_drops")) {
        // Only object drops are kept, and tame_numbers is applied to what remains.
        box.released_enemy_drops = Json::array();
        if (drops->is_array())
            for (const Json& drop : *drops)
                if (drop.is_object()) box.released_enemy_drops.push_back(drop);
        tame_numbers(box.released_enemy_drops);
    }
}

void restore_barrier(Json& record, const Json& stored) {
    if (const Json* state = find_member(stored, "state"); state && state->is_string()) {
        // The stored state is upper-cased and normalised against the record before the check
        // below.
        std::string normal =
            world::normalize_barrier_state(record, text::upper(state->get<std::string>()));
        // A door, gate or hatch is only ever locked, closed, open or broken.
        static constexpr std::string_view kDoorStates[] = {"LOCKED", "CLOSED", "OPEN", "BROKEN"};
        // A state outside the four is written only on a permanent obstruction; for any other
        // record it is ignored and the world's state stays.
        if (world::is_permanent_obstruction(record) ||
            std::find(std::begin(kDoorStates), std::end(kDoorStates), normal) !=
                std::end(kDoorStates))
            record["state"] = std::move(normal);
    }
    // state_known takes whatever is_truthy makes of the stored value, of any type.
    if (const Json* known = find_member(stored, "state_known"))
        record["state_known"] = is_truthy(*known);
    if (const Json* keys = find_member(stored, "inserted_keys"); keys && keys->is_array()) {
        Json copy = Json::array();
        for (const std::string& key : stored_texts(*keys))
            copy.push_back(key);
        record["inserted_keys"] = std::move(copy);
    }
}

// A ware is a map with a whole, non-negative price, of an item the content defines.
Json stored_wares(const Game& game, const Json* stored) {
    Json wares = Json::object();
    if (stored == nullptr || !stored->is_object()) return wares;
    for (const auto& [item, entry] : stored->items()) {
        // Wares whose items the tables do not define are dropped.
        if (!entry.is_object() || game.tables().item(item) == nullptr) continue;
        const Json* price = find_member(entry, "price");
        // Prices are authored content and may be large; only their kind is checked.
        if (price == nullptr || !stored_int(*price, 0, std::numeric_limits<int>::max())) continue;
        wares[item] = entry;
    }
    return wares;
}

void restore_vendor(const Game& game, world::Vendor& vendor, const Json& stored) {
    // Every vendor field is replaced outright: a missing or non-object state becomes an empty
    // object, and the inventory is rebuilt by stored_wares, empty when absent.
    vendor.has_greeted = content::is_truthy(find_member(stored, "has_greeted"));
    const Json* state = find_member(stored, "state");
    vendor.state = state != nullptr && state->is_object() ? *state : Json::object();
    tame_numbers(vendor.state);
    vendor.inventory = stored_wares(game, find_member(stored, "inventory"));
}

// The room states are the bulk of a save: they are moved out of the read snapshot, not copied.
void restore_rooms(Game& game, Json& stored) {
    // Walks the world's floors and rooms, not the snapshot's, so stored rooms the content no
    // longer has are ignored and rooms absent from the save keep their current state.
    for (auto& [floor_id, floor] : game.world.floors) {
        Json* floor_rooms = find_member(stored, floor_id);
        if (floor_rooms == nullptr || !floor_rooms->is_object()) continue;
        for (auto& [room_id, room] : floor.rooms) {
            Json* member = find_member(*floor_rooms, room_id);
            if (member == nullptr || !member->is_object()) continue;
            Json* state = find_member(*member, "state");
            // Moving leaves that snapshot member moved-from; repair_room_state runs after
            // tame_numbers so it sees the tamed state.
            room.state =
                state != nullptr && state->is_object() ? std::move(*state) : Json::object();
            tame_numbers(room.state);
            repair_room_state(game, room);
            const Json* items = find_member(*member, "items");
            room.items =
                items ? stored_stacks(game.tables(), *items).value_or(ItemStacks()) : ItemStacks();
        }
    }
}

Placement place_player(Game& game) {
    Player& p = game.player;
    // A saved room that exists keeps the player where the file put them, and this early return
    // leaves the visited mark alone.
    if (game.world.find_room(p.floor_id, p.room_id) != nullptr) return Placement::AsSaved;
    Placement placement = Placement::AtStartingPlace;
    // Falls back to the last altar only when both ids are set and name a real room, and otherwise
    // to the configured starting place.
    if (p.last_altar_floor_id && p.last_altar_room_id &&
        game.world.find_room(*p.last_altar_floor_id, *p.last_altar_room_id) != nullptr) {
        p.floor_id = *p.last_altar_floor_id;
        p.room_id = *p.last_altar_room_id;
        placement = Placement::AtLastAltar;
    } else {
        content::StartingPlace start = content::starting_place(game.settings);
        p.floor_id = std::move(start.floor_id);
        p.room_id = std::move(start.room_id);
        if (game.world.find_room(p.floor_id, p.room_id) == nullptr) {
            // Content always holds its starting room; this keeps the player in some room even
            // for a world built without one.
            const world::Floor& first = game.world.floors.begin()->second;
            p.floor_id = first.id;
            p.room_id = first.rooms.begin()->first;
        }
    }
    // Only a relocated player reaches this line; the room they now stand in is marked visited.
    world::RoomState(game.world.current_room(p)).set_visited();
    return placement;
}

Placement restore_snapshot(Game& game, Json& snapshot) {
    world::World& world = game.world;
    if (const Json* player = find_member(snapshot, "player"); player && player->is_object())
        restore_player(game, *player);
    // Turns are always set, to 0 when the snapshot holds no usable value.
    world.turns = restored_turns(find_member(snapshot, "turns"));
    if (const Json* containers = find_member(snapshot, "containers");
        containers && containers->is_object())
        for (const auto& [id, stored] : containers->items())
            if (Container* box = world.containers.find(id); box && stored.is_object())
                restore_container(game, *box, stored);
    // Barriers are restored only when the world's barrier table is itself an object, since each
    // record is found by id within it.
    if (const Json* barriers = find_member(snapshot, "barriers");
        barriers && barriers->is_object() && world.barriers.is_object())
        for (const auto& [id, stored] : barriers->items())
            if (Json* record = find_member(world.barriers, id); record && stored.is_object())
                restore_barrier(*record, stored);
    if (const Json* vendors = find_member(snapshot, "vendors"); vendors && vendors->is_object())
        for (const auto& [id, stored] : vendors->items())
            if (world::Vendor* vendor = world.vendors.find(id); vendor && stored.is_object())
                restore_vendor(game, *vendor, stored);
    if (Json* rooms = find_member(snapshot, "rooms"); rooms && rooms->is_object())
        restore_rooms(game, *rooms);
    if (Json* floors = find_member(snapshot, "floors"); floors && floors->is_object())
        for (auto& [floor_id, floor] : world.floors)
            if (Json* state = find_member(*floors, floor_id); state && state->is_object()) {
                // Floor states are moved the same way as room states, then passed through
                // tame_numbers.
                floor.state = std::move(*state);
                tame_numbers(floor.state);
            }
    // Placement runs last, after every part of the snapshot has been read.
    return place_player(game);
}

}  // namespace

Placement restore_runtime_snapshot(Game& game, const Json& snapshot) {
    // The const overload copies the whole snapshot because restore_snapshot moves room and floor
    // states out of it.
    Json copy = snapshot;
    return restore_snapshot(game, copy);
}

Placement restore_runtime_snapshot(Game& game, Json&& snapshot) {
    // The rvalue overload works on the caller's snapshot directly, leaving its room and floor
    // states moved-from.
    return restore_snapshot(game, snapshot);
}

}  // namespace korven::save
