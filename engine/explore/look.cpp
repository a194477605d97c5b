/*
 * Answers LOOK and LOOK IN by matching the typed phrase against, in turn, the hero, the room's
 * barriers, its containers and finally item names, and passing the first match to a view. Barriers
 * and items get their text from look_barrier and look_item here; containers and the bare room go
 * to look_container and room_view_lines. item_is_visible is the gate that stops LOOK describing an
 * item the player could not see, so a known but hidden name gets the same refusal as an unknown
 * one.
 */
#include "engine/explore/look.h"

#include "engine/content/json_fields.h"
#include "engine/explore/container_view.h"
#include "engine/explore/room_view.h"
#include "engine/text/case.h"
#include "engine/text/words.h"
#include "engine/world/answer.h"
#include "engine/world/name_resolution.h"

namespace korven::explore {

using namespace world;
namespace {

// The comparison is exact, so the pronouns match only in the upper case the parser passes; the
// hero's own name counts as well.
bool names_the_hero(const Game& game, std::string_view target) {
    return target == "SELF" || target == "ME" || target == "MYSELF" || target == game.player.name;
}

// An entry whose count has fallen to 0 counts as not held, the same as a missing entry.
bool holds(const ItemStacks& stacks, std::string_view item) {
    const int* count = stacks.find(item);
    return count != nullptr && *count >= 1;
}

}  // namespace

CommandResult look(Game& game, std::string_view target) {
    if (target.empty()) return answer(room_view_lines(game));
    if (names_the_hero(game, target))
        return refuse("YOU ARE AS TIRED AS THE FALLEN SUN, BUT YOUR CONVICTION RINGS TRUE.");

    // A barrier shadows a container that shares its name.
    const BarrierMatch barrier = resolve_barrier(game, target);
    if (barrier.ambiguous) return refuse("WHICH BARRIER?");
    if (barrier.barrier != nullptr) return look_barrier(Barrier(*barrier.barrier));

    // A container that resolves but is not accessible to the player falls through to the item
    // lookup instead of being refused, so the same words can still name an item.
    const ContainerMatch container = resolve_container_name(game, target);
    if (container.ambiguous) return answer(container_ambiguity_lines(game, target), Time::Free);
    if (container.container != nullptr &&
        container_is_accessible(game.player, *container.container))
        return look_container(game, container.container->id);

    // A name must both resolve and be in view. Otherwise the answer matches an unknown word, so
    // LOOK cannot be used to learn that an item exists somewhere else.
    const NameMatch name = resolve_name(game, target);
    if (name.ambiguous) return refuse("BE MORE SPECIFIC.");
    if (name.name && item_is_visible(game, *name.name)) return look_item(game, *name.name);
    return refuse("YOU CAN'T SEE THAT.");
}

// Only a blank or all-space phrase is refused here. Unlike look, there is no accessibility check,
// because look_container itself explains why a container cannot be looked into.
CommandResult look_in(Game& game, std::string_view target) {
    if (text::trim(target).empty()) return refuse("LOOK IN WHAT?");
    const ContainerMatch container = resolve_container_name(game, target);
    if (container.ambiguous) return answer(container_ambiguity_lines(game, target), Time::Free);
    if (container.container == nullptr) return refuse("NO SUCH CONTAINER.");
    return look_container(game, container.container->id);
}

CommandResult look_barrier(Barrier barrier) {
    const content::BarrierKind kind = barrier.kind_type();
    const bool broken = barrier.state() == "BROKEN";
    // Overgrowth and walls answer with fixed lines and return before set_state_known, so only the
    // other barrier kinds have their state marked known.
    if (kind == content::BarrierKind::Overgrowth)
        return refuse(broken ? "BURNED FOLIAGE REVEALS THE PASSAGE."
                             : "OVERGROWTH BLOCKS THE PASSAGE.");
    if (content::is_wall(kind))
        return refuse(broken ? "A DESTROYED WALL REVEALS THE PASSAGE."
                             : "A ROCKY WALL BLOCKS THE PASSAGE.");
    // This is set before answering, so from now on the room view, a blocked move and OPEN name the
    // barrier's state.
    barrier.set_state_known(true);
    return answer({text::upper(barrier.description()),
                   "THE " + barrier.name() + " IS " + barrier.state() + "."},
                  Time::Free);
}

// Sources are tried from the player outward, and the first hit returns true.
bool item_is_visible(Game& game, std::string_view item) {
    const Player& p = game.player;
    if (is_equipped(p, item)) return true;
    const World& world = game.world;
    // The bag's contents count only while it is open.
    if (world.bag().is_open && holds(world.bag().contents, item)) return true;
    const Room& room = world.current_room(p);
    if (holds(room.items, item)) return true;
    // Ids with no container record are skipped, and a closed container hides what it holds.
    for (const std::string& id : room.containers) {
        const Container* container = world.containers.find(id);
        if (container != nullptr && container->is_open && holds(container->contents, item))
            return true;
    }
    return false;
}

// An item with no definition still answers, with its bare name only.
CommandResult look_item(const Game& game, std::string_view item) {
    const std::string name(item);
    const content::ItemDef* definition = game.tables().item(item);
    if (definition == nullptr) return answer({name});
    // Optional lines follow the description only for fields the definition has, always in the
    // order DMG, CRIT, TYPE.
    std::vector<std::string> lines = {name, "-------", definition->description};
    const content::ItemDef::Shown& shown = definition->shown;
    if (shown.damage) lines.push_back("DMG: " + *shown.damage);
    if (shown.crit) lines.push_back("CRIT: " + *shown.crit);
    if (shown.type) lines.push_back("TYPE: " + *shown.type);
    return answer(std::move(lines));
}

}  // namespace korven::explore
