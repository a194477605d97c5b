#pragma once

#include <string_view>

#include "engine/world/command_result.h"
#include "engine/world/game.h"

namespace korven::objects {

// A container phrase resolved for an action: the container, or the answer that stands instead
// (the question among like containers, or the action's own "not found" line). Neither spends
// time.
struct ContainerLookup {
    world::Container* container = nullptr;
    world::CommandResult refusal;
};
ContainerLookup look_up_container(world::Game& game, std::string_view phrase,
                                  std::string_view not_found);

// The question among like containers, as a free answer.
world::CommandResult container_question(world::Game& game, std::string_view phrase);

// A one-line answer that spends no time.
world::CommandResult refusal(std::string line);

}  // namespace korven::objects
