#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/world/game.h"

namespace korven::world {

// Stacks move one unit at a time. A new id goes to the end; a stack that reaches 0 leaves the
// map, so when it is refilled it comes back at the end of the listing.
void add_one(ItemStacks& stacks, std::string_view id);
// Callers only remove ids that are present.
void remove_one(ItemStacks& stacks, std::string_view id);

// Load units one unit of the item adds to the container holding it; 0 for an unknown id.
int item_weight(const Game& game, std::string_view id);
int container_load(const Game& game, const Container& container);
// Whether one more unit of the item fits: the load plus its weight is at most the capacity.
bool container_can_hold_one(const Game& game, const Container& container, std::string_view id);

// Whether the world holds the bag and it is open.
bool bag_open(const Game& game);

// The three views of what the player has; each rule names the one it uses.
// The bag's stacks while it is open; nullptr while it is closed.
const ItemStacks* open_bag_stacks(const Game& game);
// The ids in the five equipment places, then the open bag's ids, each once.
std::vector<std::string> carried_items(const Game& game);
// The ids in the five equipment places, then the bag's ids open or closed, each once.
std::vector<std::string> possessed_items(const Game& game);

// Quantity of the id in the open bag (0 while it is closed).
int carried_item_count(const Game& game, std::string_view id);
// Removes one unit from the open bag; false, with nothing changed, when the bag is closed or
// lacks the id.
bool remove_carried_item(Game& game, std::string_view id);
// Quantity of the id in the bag, open or closed.
int carried_item_quantity(const Game& game, std::string_view id);
// Held, worn or in the bag (open or closed).
bool player_possesses_item(const Game& game, std::string_view id);

// An item coming off the player into the bag: the refusal ("OPEN YOUR BAG FIRST.", "YOUR BAG
// CANNOT HOLD THAT MUCH."), or nothing after adding one unit to the bag.
std::optional<std::string> stow_unequipped_item(Game& game, std::string_view id);
// An item that must go somewhere at once: into the open bag when it fits, else onto the floor.
std::string stow_or_drop(Game& game, std::string_view id);
// Whether the open bag can take the displaced items once one unit of `leaving` has left it.
// Asked before any equipment change, so that displaced equipment is never dropped.
bool bag_can_exchange_equipment(const Game& game, std::string_view leaving,
                                std::span<const std::string> displaced);

}  // namespace korven::world
