/*
 * Counts, weighs and moves the items the player wears or keeps in the bag. Stacks map an id to a
 * quantity, and add_one and remove_one keep only positive quantities. Capacity checks sum weight
 * times quantity in long long and are made before any unit is added. Whether the bag is open
 * decides what the helpers see: open_bag_stacks, carried_items and carried_item_count see its
 * contents only while it is open, while possessed_items and carried_item_quantity see them either
 * way.
 */
#include "engine/world/bag.h"

#include <algorithm>
#include <cstdint>

namespace korven::world {
namespace {

// The linear search keeps the first position of an id. Equipped ids therefore stay ahead of bag
// ids, and an id found in several places is listed once.
void add_unique(std::vector<std::string>& names, std::string_view id) {
    if (std::find(names.begin(), names.end(), id) == names.end()) names.emplace_back(id);
}

std::vector<std::string> equipped_ids(const Player& player) {
    std::vector<std::string> ids;
    // Each place is a pointer to a Player member holding an optional id, and empty places are
    // skipped.
    for (EquipmentPlace place : EQUIPMENT_PLACES)
        if ((player.*place).has_value()) add_unique(ids, *(player.*place));
    return ids;
}

}  // namespace

void add_one(ItemStacks& stacks, std::string_view id) {
    ++stacks[id];
}

void remove_one(ItemStacks& stacks, std::string_view id) {
    int* quantity = stacks.find(id);
    if (quantity == nullptr) return;
    // A stack that reaches zero or less is erased, so no stack is left at zero.
    if (--*quantity <= 0) stacks.erase(id);
}

int item_weight(const Game& game, std::string_view id) {
    return game.tables().item_or_undefined(id).weight;
}

int container_load(const Game& game, const Container& container) {
    // The sum is taken in long long and clamped to the int range so heavy stacks cannot overflow
    // the result. For example, weight 3 and quantity 4 add 12.
    long long load = 0;
    for (const auto& [id, quantity] : container.contents)
        load += static_cast<long long>(item_weight(game, id)) * quantity;
    return static_cast<int>(std::clamp<long long>(load, INT32_MIN, INT32_MAX));
}

bool container_can_hold_one(const Game& game, const Container& container, std::string_view id) {
    // Widened to long long so that a load clamped to INT32_MAX plus a weight cannot overflow.
    return static_cast<long long>(container_load(game, container)) + item_weight(game, id) <=
           container.capacity;
}

bool bag_open(const Game& game) {
    const Container* bag = game.world.containers.find(kBag);
    return bag != nullptr && bag->is_open;
}

const ItemStacks* open_bag_stacks(const Game& game) {
    return bag_open(game) ? &game.world.bag().contents : nullptr;
}

std::vector<std::string> carried_items(const Game& game) {
    std::vector<std::string> ids = equipped_ids(game.player);
    if (const ItemStacks* bag = open_bag_stacks(game))
        for (const auto& [id, quantity] : *bag)
            add_unique(ids, id);
    return ids;
}

std::vector<std::string> possessed_items(const Game& game) {
    std::vector<std::string> ids = equipped_ids(game.player);
    if (const Container* bag = game.world.containers.find(kBag))
        for (const auto& [id, quantity] : bag->contents)
            add_unique(ids, id);
    return ids;
}

int carried_item_count(const Game& game, std::string_view id) {
    const ItemStacks* bag = open_bag_stacks(game);
    if (bag == nullptr) return 0;
    const int* quantity = bag->find(id);
    return quantity == nullptr ? 0 : *quantity;
}

bool remove_carried_item(Game& game, std::string_view id) {
    // The open-bag count is checked first, so remove_one is reached only for an id that is
    // present.
    if (carried_item_count(game, id) <= 0) return false;
    remove_one(game.world.bag().contents, id);
    return true;
}

int carried_item_quantity(const Game& game, std::string_view id) {
    const Container* bag = game.world.containers.find(kBag);
    if (bag == nullptr) return 0;
    const int* quantity = bag->contents.find(id);
    return quantity == nullptr ? 0 : *quantity;
}

bool player_possesses_item(const Game& game, std::string_view id) {
    return is_equipped(game.player, id) || carried_item_quantity(game, id) > 0;
}

std::optional<std::string> stow_unequipped_item(Game& game, std::string_view id) {
    // Openness is checked before fit, so a closed bag gives the open-bag refusal even when it is
    // also full.
    if (!bag_open(game)) return "OPEN YOUR BAG FIRST.";
    Container& bag = game.world.bag();
    if (!container_can_hold_one(game, bag, id)) return "YOUR BAG CANNOT HOLD THAT MUCH.";
    add_one(bag.contents, id);
    return std::nullopt;
}

std::string stow_or_drop(Game& game, std::string_view id) {
    // A closed or full bag sends the item to the floor of the current room. Both messages name the
    // id exactly as given.
    if (bag_open(game) && container_can_hold_one(game, game.world.bag(), id)) {
        add_one(game.world.bag().contents, id);
        return "YOU PUT THE " + std::string(id) + " IN YOUR BAG.";
    }
    add_one(game.world.current_room(game.player).items, id);
    return "YOU DROP THE " + std::string(id) + ".";
}

bool bag_can_exchange_equipment(const Game& game, std::string_view leaving,
                                std::span<const std::string> displaced) {
    if (!bag_open(game)) return false;
    const Container& bag = game.world.bag();
    // Works out the load after one unit of leaving is gone, plus every displaced weight, without
    // changing anything. For example, load 10, leaving weighing 4, and displaced weights 3 and 5
    // give 14, which is then compared with the capacity.
    long long load = container_load(game, bag) - item_weight(game, leaving);
    for (const std::string& id : displaced)
        load += item_weight(game, id);
    return load <= bag.capacity;
}

}  // namespace korven::world
