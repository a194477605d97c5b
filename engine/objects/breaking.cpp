/*
 * Handles BREAK by resolving the phrase first against the room's barriers, then against
 * containers. break_barrier changes a barrier's state for good. smash_crate moves a crate's
 * contents and rolled gold to the room floor, lets out hidden enemies through the combat helpers,
 * and takes the crate out of the room. An ambiguous container phrase leaves a pending "break"
 * action in the room and costs no time.
 */
#include "engine/objects/breaking.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/combat/container_release.h"
#include "engine/combat/crate_ambush.h"
#include "engine/content/json_fields.h"
#include "engine/presentation/ui.h"
#include "engine/text/case.h"
#include "engine/text/words.h"
#include "engine/world/answer.h"
#include "engine/world/barrier_view.h"
#include "engine/world/container_question.h"
#include "engine/world/name_resolution.h"
#include "engine/world/room_state.h"

namespace korven::objects {
namespace {

using world::answer;
using world::Barrier;
using world::Container;
using world::refuse;
using world::Time;

// The state becomes known as well as broken, so later room views and denials name it BROKEN.
// Custom break text is upper-cased; without it a generic line is used.
CommandResult break_barrier(Barrier barrier) {
    const std::string name = barrier.name();
    if (barrier.state() == "BROKEN") return refuse("THE " + name + " IS ALREADY BROKEN.");
    if (!barrier.breakable()) return refuse("THE " + name + " CANNOT BE BROKEN.");
    barrier.set_state("BROKEN");
    barrier.set_state_known(true);
    const std::optional<std::string> text = barrier.break_text();
    return answer({text ? text::upper(*text) : "YOU SMASH THROUGH THE " + name + "."});
}

// What a smashed crate lets fall: its contents in order, with the gold draw as the GOLD COIN
// stack. A draw of 0 spills no coins and leaves a GOLD COIN stack the crate held as it was.
ItemStacks spill_list(Game& game, const Container& crate) {
    // Stacks with quantity 0 or less are dropped. Because set replaces, a crate holding 3 GOLD
    // COIN that draws 5 spills 5, not 8.
    ItemStacks spill;
    for (const auto& [item, quantity] : crate.contents)
        if (quantity > 0) spill.set(item, quantity);
    // With gold_max of 0 no draw is made at all.
    if (crate.gold_max > 0) {
        const int gold = world::randint(game, crate.gold_min, crate.gold_max);
        if (gold > 0) spill.set("GOLD COIN", gold);
    }
    return spill;
}

CommandResult smash_crate(Game& game, Container& crate) {
    world::Room& room = game.world.current_room(game.player);
    // This is read before anything is released, so it reflects only a fight already under way when
    // BREAK was typed.
    const bool fight_before = world::RoomState(room).has_combat();

    const ItemStacks spill = spill_list(game, crate);
    for (const auto& [item, quantity] : spill)
        room.items[item] += quantity;
    // The contents are cleared so the same items cannot be taken from the crate again.
    crate.contents.clear();

    const std::vector<std::string> released = combat::release_container_enemies(game, crate);

    // Once marked broken and removed from the room's list, the room view no longer shows it and a
    // second BREAK is refused.
    crate.is_broken = true;
    crate.is_open = false;
    std::erase(room.containers, crate.id);

    std::vector<std::string> lines = {"YOU SMASH THE " + crate.name + "."};
    if (!spill.empty()) {
        std::string line = "SPILLED: ";
        bool first = true;
        for (const auto& [item, quantity] : spill) {
            if (!first) line += ", ";
            line += presentation::format_stack(item, quantity);
            first = false;
        }
        lines.push_back(std::move(line));
    } else if (released.empty()) {
        lines.push_back("NOTHING SPILLS OUT.");
    }
    if (!released.empty()) {
        // A single enemy is named; two or more share one line.
        lines.push_back(released.size() == 1 ? "A " + released.front() + " BURSTS OUT!"
                                             : "ENEMIES BURST OUT!");
        // Newcomers simply join a fight already under way; otherwise they strike first.
        if (!fight_before) {
            std::vector<std::string> ambush = combat::crate_ambush(game);
            lines.insert(lines.end(), ambush.begin(), ambush.end());
        }
    }
    return answer(std::move(lines));
}

}  // namespace

CommandResult break_target(Game& game, std::string_view phrase) {
    if (text::normalize_phrase(phrase).empty()) return refuse("BREAK WHAT?");

    const world::BarrierMatch barrier = world::resolve_barrier(game, phrase);
    if (barrier.ambiguous) return refuse("WHICH BARRIER?");
    if (barrier.barrier != nullptr) return break_barrier(Barrier(*barrier.barrier));

    const world::ContainerMatch match = world::resolve_container_name(game, phrase);
    if (match.ambiguous) {
        world::Room& room = game.world.current_room(game.player);
        // The ordinal is stripped, so the stored question holds the base phrase that a later
        // number answers.
        world::set_pending_container_action(room, "break",
                                            world::split_container_ordinal(phrase).base);
        return answer(world::container_ambiguity_lines(game, phrase), Time::Free);
    }
    Container* crate = match.container;
    // The bag always resolves, but it stands in no room: it is not there to be broken.
    if (crate == nullptr || !crate->floor_id || !crate->room_id ||
        *crate->floor_id != game.player.floor_id || *crate->room_id != game.player.room_id)
        return refuse("NO SUCH CONTAINER.");
    // Only crates can be smashed; any other container is refused by its name.
    if (crate->kind != "CRATE") return refuse("THE " + crate->name + " IS NOT MEANT TO BE BROKEN.");
    if (crate->is_broken) return refuse("THE " + crate->name + " IS ALREADY BROKEN.");
    return smash_crate(game, *crate);
}

}  // namespace korven::objects
