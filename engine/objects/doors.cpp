/*
 * Applies OPEN and CLOSE to a barrier through its Barrier view, keyed on the literal state strings
 * OPEN, CLOSED, LOCKED and BROKEN. A permanent obstruction never changes state here: once broken
 * it reports what remains and that the path is clear, and otherwise it refuses. Any other barrier
 * flips between OPEN and CLOSED.
 */
#include "engine/objects/doors.h"

#include "engine/objects/container_lookup.h"
#include "engine/world/answer.h"

namespace korven::objects {

using namespace world;

namespace {

CommandResult path_is_clear(const Barrier& barrier) {
    return refusal("ONLY " + obstruction_remains(barrier) + " REMAINS. THE PATH IS CLEAR.");
}

}  // namespace

std::string obstruction_remains(const Barrier& barrier) {
    // Every kind other than overgrowth is described as a wall.
    return barrier.kind_type() == content::BarrierKind::Overgrowth ? "BURNED FOLIAGE"
                                                                   : "DESTROYED WALL";
}

CommandResult open_barrier(Barrier barrier) {
    const std::string name = barrier.name();
    const std::string state = barrier.state();
    if (barrier.is_permanent_obstruction()) {
        if (state == "BROKEN") return path_is_clear(barrier);
        return refusal("THE " + name + " CANNOT BE OPENED.");
    }
    // Trying a locked door spends the turn but teaches nothing: only examining it does.
    if (state == "LOCKED")
        return answer({barrier.state_known() ? "THE " + name + " IS LOCKED."
                                             : "THE " + name + " DOES NOT OPEN."});
    if (state == "OPEN") return refusal("THE " + name + " IS ALREADY OPEN.");
    if (state == "BROKEN") return refusal("THE " + name + " IS BROKEN OPEN.");
    // Any state not handled above, such as CLOSED, opens.
    barrier.set_state("OPEN");
    return answer({"YOU OPEN THE " + name + "."});
}

CommandResult close_barrier(Barrier barrier) {
    const std::string name = barrier.name();
    const std::string state = barrier.state();
    if (barrier.is_permanent_obstruction()) {
        if (state == "BROKEN") return path_is_clear(barrier);
        return refusal("THE " + name + " CANNOT BE CLOSED.");
    }
    if (state == "BROKEN") return refusal("THE " + name + " CANNOT BE CLOSED. IT IS BROKEN.");
    // Closing a LOCKED barrier reports it already closed and leaves it LOCKED.
    if (state == "CLOSED" || state == "LOCKED")
        return refusal("THE " + name + " IS ALREADY CLOSED.");
    barrier.set_state("CLOSED");
    return answer({"YOU CLOSE THE " + name + "."});
}

}  // namespace korven::objects
