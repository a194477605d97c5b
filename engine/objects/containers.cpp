/*
 * Carries out OPEN and CLOSE, trying the room's barriers before containers, so a phrase that
 * matches both reaches open_barrier or close_barrier. Opening a container sets is_open, lets out
 * the enemies it held, springs its trap and lists its contents. Only if enemies rose does it then
 * start combat, and the answer's lines follow that same order. Closing a container only clears
 * is_open.
 */
#include "engine/objects/containers.h"

#include <string>
#include <vector>

#include "engine/combat/container_release.h"
#include "engine/combat/turn_flow.h"
#include "engine/objects/container_lookup.h"
#include "engine/objects/doors.h"
#include "engine/objects/traps.h"
#include "engine/presentation/ui.h"
#include "engine/world/answer.h"
#include "engine/world/name_resolution.h"

namespace korven::objects {
namespace {

using namespace world;

void append(std::vector<std::string>& lines, std::vector<std::string> more) {
    lines.insert(lines.end(), std::make_move_iterator(more.begin()),
                 std::make_move_iterator(more.end()));
}

std::string release_line(const std::vector<std::string>& released, const std::string& name) {
    // A single released name N gives A N RISES FROM THE {name}!, while two or more get the general
    // line. This is called only when something was released.
    if (released.size() == 1) return "A " + released.front() + " RISES FROM THE " + name + "!";
    return "ENEMIES RISE FROM THE " + name + "!";
}

void add_contents_lines(std::vector<std::string>& lines, const Container& container,
                        bool enemies_released) {
    const ItemStacks& contents = container.contents;
    // After a release line, an empty container adds nothing rather than claiming IT IS EMPTY.
    if (contents.empty()) {
        if (!enemies_released) lines.push_back("IT IS EMPTY.");
        return;
    }
    // One stack gives a single INSIDE IS line; several give a header followed by one bullet per
    // stack, in stored order.
    if (contents.size() == 1) {
        const auto& [id, quantity] = contents.front();
        lines.push_back("INSIDE IS " + presentation::format_stack(id, quantity) + ".");
        return;
    }
    lines.push_back("INSIDE ARE:");
    for (const auto& [id, quantity] : contents)
        lines.push_back("* " + presentation::format_stack(id, quantity));
}

CommandResult open_container(Game& game, Container& container) {
    const std::string& name = container.name;
    // The checks run broken, crate, locked, then already open. The locked line uses answer, while
    // the others are free refusals.
    if (container.is_broken) return refusal(name + " IS BROKEN.");
    if (container.kind == "CRATE")
        return refusal("YOU DO NOT OPEN THE " + name + ". YOU BREAK IT.");
    if (container.is_locked) return answer({name + " IS LOCKED."});
    if (container.is_open) return refusal(name + " IS ALREADY OPEN.");

    // is_open is set before the release and the trap run. The contents are listed after the trap's
    // lines, and combat lines come last.
    container.is_open = true;
    std::vector<std::string> lines = {"YOU OPEN THE " + name + "."};
    const std::vector<std::string> released = combat::release_container_enemies(game, container);
    if (!released.empty()) lines.push_back(release_line(released, name));
    append(lines, spring_trap(game, container));
    add_contents_lines(lines, container, !released.empty());
    if (!released.empty()) append(lines, combat::start_combat_if_needed(game));
    return answer(std::move(lines));
}

CommandResult close_container(Container& container) {
    const std::string& name = container.name;
    // Here the crate check comes before the broken check, the reverse of opening, so a broken
    // crate answers DOES NOT CLOSE.
    if (container.kind == "CRATE") return refusal("THE " + name + " DOES NOT CLOSE.");
    if (container.is_broken) return refusal(name + " IS BROKEN.");
    if (!container.is_open) return refusal(name + " IS ALREADY CLOSED.");
    container.is_open = false;
    return answer({"YOU CLOSE THE " + name + "."});
}

}  // namespace

CommandResult open_target(Game& game, std::string_view phrase) {
    if (phrase.empty()) return refusal("OPEN WHAT?");
    const BarrierMatch barrier = resolve_barrier(game, phrase);
    if (barrier.ambiguous) return refusal("WHICH BARRIER?");
    // The match is wrapped in a fresh Barrier view, which is passed by value.
    if (barrier.barrier != nullptr) return open_barrier(Barrier(*barrier.barrier));
    ContainerLookup lookup = look_up_container(game, phrase, "NO SUCH CONTAINER.");
    if (lookup.container == nullptr) return lookup.refusal;
    return open_container(game, *lookup.container);
}

CommandResult close_target(Game& game, std::string_view phrase) {
    if (phrase.empty()) return refusal("CLOSE WHAT?");
    const BarrierMatch barrier = resolve_barrier(game, phrase);
    if (barrier.ambiguous) return refusal("WHICH BARRIER?");
    if (barrier.barrier != nullptr) return close_barrier(Barrier(*barrier.barrier));
    ContainerLookup lookup = look_up_container(game, phrase, "NO SUCH CONTAINER.");
    if (lookup.container == nullptr) return lookup.refusal;
    return close_container(*lookup.container);
}

}  // namespace korven::objects
