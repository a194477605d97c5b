#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/world/records.h"

namespace korven::world {

// A question that asked the player to choose among like containers, remembered in the room's
// state so that a bare number typed next answers it ("BREAK CRATE" ... "2").
struct PendingContainerAction {
    std::string verb;
    std::string target;
};

void set_pending_container_action(Room& room, std::string_view verb, std::string_view target);
void clear_pending_container_action(Room& room);
bool has_pending_container_action(const Room& room);

// The command a typed line stands for when it is a bare number and a question is pending: the
// remembered verb (default "unknown") with the target "{remembered target} {digits}" (default
// target "CONTAINER"). Nothing for any other line or when no question is pending.
std::optional<PendingContainerAction> numbered_container_answer(const Room& room,
                                                                std::string_view raw_line);

}  // namespace korven::world
