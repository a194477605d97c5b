/*
 * Handles offering an item to an altar container that wants a sacrifice. is_pending_altar tells
 * callers that an altar still waits. offer_to_altar checks the weapon requirement, takes one of
 * the item from the bag, and unlocks and opens the altar on whatever it holds.
 */
#include "engine/objects/altar.h"

#include "engine/objects/container_lookup.h"
#include "engine/presentation/ui.h"
#include "engine/world/answer.h"
#include "engine/world/bag.h"

namespace korven::objects {

using namespace world;

bool is_pending_altar(const Container& container) {
    return container.sacrifice_type.has_value() && !container.sacrifice_complete;
}

// sacrifice_type is dereferenced, so callers must first check is_pending_altar or otherwise ensure
// the altar has a type.
CommandResult offer_to_altar(Game& game, Container& altar, const std::string& item) {
    // Only the "WEAPON" type checks the item; any other type accepts whatever is offered.
    if (*altar.sacrifice_type == "WEAPON" &&
        !game.tables().item_or_undefined(item).counts_as_offered_weapon())
        return refusal("THE " + altar.name + " REQUIRES A WEAPON.");
    // The offering is given up: it does not enter the altar, so no capacity applies.
    remove_one(game.world.bag().contents, item);
    // Completing the sacrifice makes is_pending_altar false. Unlocking and opening it lets its
    // contents be taken like any open container's.
    altar.sacrifice_complete = true;
    altar.is_locked = false;
    altar.is_open = true;
    std::vector<std::string> lines = {"YOU PLACE THE " + item + " UPON THE " + altar.name + ".",
                                      "THE OFFERING IS ACCEPTED."};
    // The released items are listed but remain in the altar's contents.
    if (!altar.contents.empty()) {
        lines.push_back("THE ALTAR RELEASES:");
        for (const auto& [id, quantity] : altar.contents)
            lines.push_back("* " + presentation::format_stack(id, quantity));
    }
    return answer(std::move(lines));
}

}  // namespace korven::objects
