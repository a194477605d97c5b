/*
 * Moves single units between the room's floor, the room's open containers, the bag and the
 * player's equipment places for TAKE, PUT and DROP. take_item sends a FROM phrase to take_from and
 * anything else to take_visible, which searches the floor before open containers. put_item routes
 * PUT ... IN BAG back through take_visible; otherwise it moves one unit out of the open bag, or
 * hands it to offer_to_altar for a pending altar. drop_item empties a hand, then a worn place,
 * then a bag unit. A floor GOLD COIN stack becomes the player's gold, never a bag item.
 */
#include "engine/objects/carrying.h"

#include <string>
#include <vector>

#include "engine/objects/altar.h"
#include "engine/objects/container_lookup.h"
#include "engine/presentation/ui.h"
#include "engine/world/answer.h"
#include "engine/world/bag.h"
#include "engine/world/hands.h"
#include "engine/world/honing.h"
#include "engine/world/name_resolution.h"
#include "engine/world/torch_light.h"

namespace korven::objects {
namespace {

using namespace world;

constexpr std::string_view kGoldCoin = "GOLD COIN";

// Crates keep their loot until broken: take_from and put_item refuse them by this kind.
bool is_crate(const Container& container) {
    return container.kind == "CRATE";
}

// One unit into the bag from the floor (no container) or from a container.
CommandResult transfer_to_bag(Game& game, ItemStacks& source, const std::string& id,
                              const Container* from) {
    // Both checks come before any move, so a closed or full bag leaves the source stack untouched.
    if (!bag_open(game)) return refusal("YOU CANNOT TAKE AN ITEM WHILE THE BAG IS CLOSED.");
    Container& bag = game.world.bag();
    if (!container_can_hold_one(game, bag, id)) return refusal("YOUR BAG CANNOT HOLD THAT MUCH.");
    add_one(bag.contents, id);
    remove_one(source, id);
    if (from == nullptr) return answer({"YOU PUT THE " + id + " IN THE BAG."});
    return answer({"YOU PUT THE " + id + " FROM THE " + from->name + " IN THE BAG."});
}

// The open containers of the room's list, in its order (broken crates have left the list).
std::vector<Container*> open_room_containers(Game& game, const Room& room) {
    // Closed containers are skipped, and so are ids the room lists that the container table cannot
    // find.
    std::vector<Container*> open;
    for (const std::string& id : room.containers)
        if (Container* container = game.world.containers.find(id); container && container->is_open)
            open.push_back(container);
    return open;
}

// A linear search keeps each id once, in first-seen order: floor items first, then each open
// container in room order.
void add_name(std::vector<std::string>& pool, const std::string& id) {
    for (const std::string& name : pool)
        if (name == id) return;
    pool.push_back(id);
}

// The caller has already found the coin stack on the floor, so find is dereferenced unchecked. The
// whole stack moves, not one unit: 12 coins on the floor and 5 gold leave 17 gold and no floor
// stack, and the bag is never consulted.
CommandResult take_floor_gold(Game& game, Room& room) {
    const int quantity = *room.items.find(kGoldCoin);
    room.items.erase(kGoldCoin);
    game.player.gold += quantity;
    return answer({"YOU TAKE " + presentation::format_stack(kGoldCoin, quantity) + ".",
                   "GOLD: " + std::to_string(game.player.gold) + " G"});
}

// The first place that holds the id: the hands (left first), the worn places, then nothing
// (the open bag).
std::optional<std::string>* equipment_place_holding(Player& player, const std::string& id) {
    for (world::EquipmentPlace place : world::EQUIPMENT_PLACES)
        if (player.*place == id) return &(player.*place);
    return nullptr;
}

}  // namespace

CommandResult take_item(Game& game, std::string_view target, std::string_view source) {
    if (target.empty()) return refusal("TAKE WHAT?");
    if (!source.empty()) return take_from(game, target, source);
    return take_visible(game, target);
}

CommandResult take_visible(Game& game, std::string_view target) {
    // A phrase that names a container is refused or questioned before any item lookup, so an item
    // can never be taken by a container's name.
    const ContainerMatch named = resolve_container_name(game, target);
    if (named.ambiguous) return container_question(game, target);
    if (named.container != nullptr)
        return refusal("YOU CANNOT TAKE THE " + named.container->name + ".");

    Room& room = game.world.current_room(game.player);
    const std::vector<Container*> open = open_room_containers(game, room);
    std::vector<std::string> pool;
    for (const auto& [id, quantity] : room.items)
        add_name(pool, id);
    for (const Container* container : open)
        for (const auto& [id, quantity] : container->contents)
            add_name(pool, id);

    const NameMatch match = resolve_name(target, pool);
    if (match.ambiguous) return refusal("BE MORE SPECIFIC.");
    if (!match.name) return refusal("NO " + std::string(target) + " HERE.");
    const std::string& id = *match.name;

    // The floor wins when both the floor and a container hold the id. Only floor gold turns into
    // gold; a GOLD COIN inside a container goes into the bag like any other item.
    if (room.items.contains(id)) {
        if (id == kGoldCoin) return take_floor_gold(game, room);
        return transfer_to_bag(game, room.items, id, nullptr);
    }
    for (Container* container : open)
        if (container->contents.contains(id))
            return transfer_to_bag(game, container->contents, id, container);
    return refusal("NO " + std::string(target) + " HERE.");
}

// The checks run crate, then locked, then closed. The locked and closed lines go through answer
// rather than refusal, unlike the other failures here.
CommandResult take_from(Game& game, std::string_view target, std::string_view source) {
    ContainerLookup lookup = look_up_container(game, source, "NO SUCH CONTAINER.");
    if (lookup.container == nullptr) return lookup.refusal;
    Container& container = *lookup.container;
    if (is_crate(container)) return refusal("BREAK THE " + container.name + " FIRST.");
    if (container.is_locked) return answer({container.name + " IS LOCKED."});
    if (!container.is_open) return answer({container.name + " IS CLOSED."});

    const NameMatch match = resolve_name(target, container.contents);
    if (match.ambiguous) return refusal("BE MORE SPECIFIC.");
    if (!match.name) return refusal("NO " + std::string(target) + " IN " + container.name + ".");
    return transfer_to_bag(game, container.contents, *match.name, &container);
}

CommandResult put_item(Game& game, std::string_view target, std::string_view container_phrase) {
    if (target.empty() || container_phrase.empty()) return refusal("PUT WHAT IN WHAT?");
    ContainerLookup lookup = look_up_container(game, container_phrase, "NO SUCH CONTAINER.");
    if (lookup.container == nullptr) return lookup.refusal;
    Container& container = *lookup.container;

    // PUT X IN BAG is treated as a TAKE. The bag is searched only when take_visible's whole answer
    // is its own NO X HERE line, so the player can be told the item is already there. That test
    // matches exact text, so rewording take_visible's line breaks it.
    if (&container == &game.world.bag()) {
        CommandResult taken = take_visible(game, target);
        const std::string nothing_here = "NO " + std::string(target) + " HERE.";
        if (taken.lines.size() != 1 || taken.lines.front() != nothing_here) return taken;
        const NameMatch in_bag = resolve_name(target, game.world.bag().contents);
        if (in_bag.ambiguous) return refusal("BE MORE SPECIFIC.");
        if (in_bag.name) return refusal("THE " + *in_bag.name + " IS ALREADY IN YOUR BAG.");
        return taken;
    }

    if (is_crate(container))
        return refusal("THE " + container.name + " IS FOR BREAKING, NOT STORAGE.");
    // A pending altar skips the lock and open checks and takes the item through offer_to_altar
    // instead of the capacity path.
    const bool offering = is_pending_altar(container);
    if (!offering) {
        if (container.is_locked) return answer({container.name + " IS LOCKED."});
        if (!container.is_open) return answer({container.name + " IS CLOSED."});
    }

    // A closed bag yields an empty match, so the player hears YOU DO NOT HAVE rather than a
    // message about the bag.
    const ItemStacks* bag = open_bag_stacks(game);
    const NameMatch match = bag ? resolve_name(target, *bag) : NameMatch{};
    if (match.ambiguous) return refusal("BE MORE SPECIFIC.");
    if (!match.name) return refusal("YOU DO NOT HAVE " + std::string(target) + ".");
    const std::string& id = *match.name;

    if (offering) return offer_to_altar(game, container, id);
    // Capacity is checked before the bag loses its unit, so a full container leaves both sides as
    // they were.
    if (!container_can_hold_one(game, container, id))
        return refusal("THE " + container.name + " CANNOT HOLD THAT MUCH.");
    remove_one(game.world.bag().contents, id);
    add_one(container.contents, id);
    return answer({"YOU PUT THE " + id + " IN THE " + container.name + "."});
}

CommandResult drop_item(Game& game, std::string_view target) {
    if (target.empty()) return refusal("DROP WHAT?");
    // Only the literal phrase BAG is caught here; any other phrase that resolves to the bag falls
    // through to the carried-item lookup.
    if (target == "BAG") return refusal("YOU CANNOT DROP YOUR BAG.");
    const ContainerMatch named = resolve_container_name(game, target);
    if (named.ambiguous) return container_question(game, target);
    if (named.container != nullptr && named.container != &game.world.bag())
        return refusal("YOU ARE NOT CARRYING THE " + named.container->name + ".");

    const std::vector<std::string> carried = carried_items(game);
    const NameMatch match = resolve_name(target, carried);
    if (match.ambiguous) return refusal("BE MORE SPECIFIC.");
    if (!match.name) return refusal("YOU ARE NOT CARRYING THE " + std::string(target) + ".");
    const std::string id = *match.name;

    Player& player = game.player;
    // Hands are searched before worn places, and both before the bag, so a held unit is dropped
    // ahead of a spare one in the bag.
    if (std::optional<std::string>* place = equipment_place_holding(player, id)) {
        const bool in_hand = place == &player.eq_l || place == &player.eq_r;
        if (in_hand) {
            if (id == kTorch && player.torch_lit)
                return refusal("YOU MUST PUT OUT THE TORCH FIRST.");
            clear_hand(game, place == &player.eq_l ? Hand::Left : Hand::Right);
        } else {
            place->reset();
        }
    } else {
        remove_one(game.world.bag().contents, id);
    }
    add_one(game.world.current_room(player).items, id);
    clear_stale_honing(game);
    return answer({"YOU DROP THE " + id + "."});
}

}  // namespace korven::objects
