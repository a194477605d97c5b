/*
 * Shared answers for object commands. refusal and container_question wrap answer with Time::Free.
 * look_up_container returns either the resolved container with an empty answer, or no container
 * together with the question for an ambiguous phrase or the caller's not-found line.
 */
#include "engine/objects/container_lookup.h"

#include "engine/world/answer.h"
#include "engine/world/name_resolution.h"

namespace korven::objects {

using namespace world;

CommandResult refusal(std::string line) {
    return answer({std::move(line)}, Time::Free);
}

CommandResult container_question(Game& game, std::string_view phrase) {
    return answer(container_ambiguity_lines(game, phrase), Time::Free);
}

ContainerLookup look_up_container(Game& game, std::string_view phrase, std::string_view not_found) {
    const ContainerMatch match = resolve_container_name(game, phrase);
    if (match.ambiguous) return {nullptr, container_question(game, phrase)};
    if (match.container == nullptr) return {nullptr, refusal(std::string(not_found))};
    return {match.container, {}};
}

}  // namespace korven::objects
