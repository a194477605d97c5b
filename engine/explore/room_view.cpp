/*
 * Builds the text of the room the player stands in. room_view_lines gathers loose items, unbroken
 * containers, vendors, living enemies and routes into one "YOU CAN SEE:" list. Containers are
 * summarised by room_container_summary, and guarded routes are named through route_entry and
 * barrier_display_name. A dark room is shown only when torch light reaches it, and after the
 * listing, mark_dark_room_revealed_by_torch may add a closing line.
 */
#include "engine/explore/room_view.h"

#include "engine/presentation/rich_text.h"
#include "engine/presentation/ui.h"
#include "engine/text/case.h"
#include "engine/world/combatants.h"
#include "engine/world/name_resolution.h"
#include "engine/world/torch_light.h"

namespace korven::explore {

using namespace world;
namespace {

// A route's entry: its barrier when one guards it, else the route word itself.
std::string route_entry(World& world, const Room& room, std::string_view route,
                        std::string_view bare) {
    // The barrier is looked up by the stored route key, while bare is the label to show when no
    // barrier guards the route.
    if (Json* barrier = barrier_for(world, room, route))
        return barrier_display_name(Barrier(*barrier), route);
    return std::string(bare);
}

}  // namespace

// Overgrowth and walls show their state by fixed words. Any other barrier shows its state only
// once known: a known "LOCKED" gate on "down" gives "LOCKED GATE DOWN", an unknown one "GATE
// DOWN".
std::string barrier_display_name(const Barrier& barrier, std::string_view route_key) {
    const content::BarrierKind kind = barrier.kind_type();
    const std::string route = text::upper(std::string(route_key));
    const bool broken = barrier.state() == "BROKEN";
    if (kind == content::BarrierKind::Overgrowth)
        return (broken ? "BURNED FOLIAGE " : "OVERGROWTH ") + route;
    if (content::is_wall(kind)) return (broken ? "DESTROYED WALL " : "ROCKY WALL ") + route;
    if (barrier.state_known()) return barrier.state() + " " + barrier.name() + " " + route;
    return barrier.name() + " " + route;
}

std::string room_container_summary(Game& game, std::string_view container_id) {
    const Container* container = game.world.containers.find(container_id);
    // An id with no container record is listed as the bare id.
    if (container == nullptr) return std::string(container_id);
    std::string line = container_display_name(game, *container);
    // Contents are listed only for an open container that is neither the bag nor a crate.
    if (container->id == kBag || !container->is_open || container->kind == "CRATE") return line;
    if (container->contents.empty()) return line + " (EMPTY)";
    line += " (CONTAINING: ";
    bool first = true;
    // Each stack goes through format_stack, and the stacks are joined with ", " between them.
    for (const auto& [item, quantity] : container->contents) {
        if (!first) line += ", ";
        first = false;
        line += presentation::format_stack(item, quantity);
    }
    line += ")";
    return line;
}

std::vector<std::string> room_view_lines(Game& game) {
    World& world = game.world;
    Room& room = world.current_room(game.player);
    std::vector<std::string> lines;
    lines.push_back(presentation::room_name_text(room.def->name));
    // Darkness is checked before the description, so an unlit dark room lists nothing else.
    if (room.def->dark && !torch_lights_room(game, room)) {
        lines.emplace_back("IT IS DARK.");
        return lines;
    }
    lines.push_back(presentation::room_description_text(room.desc()));

    std::vector<std::string> seen;
    // Entries keep this order: items, containers, vendors, enemies, then routes.
    for (const auto& [item, quantity] : room.items)
        seen.push_back(presentation::format_stack(item, quantity));
    for (const std::string& id : room.containers) {
        const Container* container = world.containers.find(id);
        // Broken containers are left out, while closed ones are still listed by name.
        if (container != nullptr && !container->is_broken)
            seen.push_back(room_container_summary(game, id));
    }
    // Vendor ids with no record are skipped.
    for (const std::string& id : room.vendors)
        if (const Vendor* vendor = world.vendors.find(id)) seen.push_back(vendor->name);
    for (const Combatant& enemy : living_enemies_in_room(game, room))
        seen.push_back(enemy_display_name(game.tables(), enemy));
    // One physical route gives one line: an exit "up" or "down" beside a stair is the stair.
    for (const auto& [route, destination] : room.def->exits.items()) {
        // These exits are skipped so the route appears once, as the stair entry added below, which
        // still shows the barrier on "up" or "down".
        if ((route == "up" && room.def->stair_up) || (route == "down" && room.def->stair_down))
            continue;
        seen.push_back(route_entry(world, room, route, text::upper(route)));
    }
    if (room.def->stair_up) seen.push_back(route_entry(world, room, "up", "STAIRS UP"));
    if (room.def->stair_down) seen.push_back(route_entry(world, room, "down", "STAIRS DOWN"));

    // The heading appears only when at least one entry exists.
    if (!seen.empty()) {
        lines.reserve(lines.size() + seen.size() + 1);
        lines.emplace_back("YOU CAN SEE:");
        for (std::string& entry : seen)
            lines.push_back("* " + entry);
    }
    // This check comes after the listing, so any line it returns ends the view.
    if (room.def->dark)
        if (std::optional<std::string> out = mark_dark_room_revealed_by_torch(game, room))
            lines.push_back(std::move(*out));
    return lines;
}

}  // namespace korven::explore
