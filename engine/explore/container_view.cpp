/*
 * Answers a look into one container, with a single line for any state that hides its contents;
 * otherwise each stack appears on its own line.
 */
#include "engine/explore/container_view.h"

#include "engine/presentation/ui.h"
#include "engine/world/answer.h"

namespace korven::explore {

using namespace world;

CommandResult look_container(Game& game, std::string_view container_id) {
    const Container* container = game.world.containers.find(container_id);
    // An inaccessible container gets the same answer as an unknown id.
    if (container == nullptr || !container_is_accessible(game.player, *container))
        return answer({"NO SUCH CONTAINER."});
    const std::string& name = container->name;
    if (container->is_broken) return answer({name + " IS BROKEN."});
    // Checked before locked or open, so a crate never lists its contents here.
    if (container->kind == "CRATE") return answer({name + " LOOKS READY TO BREAK."});
    if (container->is_locked) return answer({name + " IS LOCKED."});
    if (!container->is_open) return answer({name + " IS CLOSED."});
    if (container->contents.empty()) return answer({name + " IS EMPTY."});
    std::vector<std::string> lines;
    lines.reserve(container->contents.size());
    for (const auto& [item, quantity] : container->contents)
        lines.push_back(presentation::format_stack(item, quantity));
    return answer(std::move(lines));
}

}  // namespace korven::explore
