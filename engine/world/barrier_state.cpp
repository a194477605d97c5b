/*
 * Decides from a barrier record's kind whether it is a permanent obstruction. It also folds a
 * requested or stored state into the only two states such an obstruction may hold.
 */
#include "engine/world/barrier_state.h"

#include "engine/content/barrier_kind.h"
#include "engine/content/settings.h"
#include "engine/text/case.h"

namespace korven::world {

bool is_permanent_obstruction(const Json& barrier) {
    const Json* kind = content::find_member(barrier, "kind");
    // A record with no kind is never a permanent obstruction.
    if (kind == nullptr) return false;
    return content::is_permanent_obstruction(
        content::barrier_kind_named(text::upper(content::plain_text(*kind))));
}

std::string normalize_barrier_state(const Json& barrier, std::optional<std::string_view> state) {
    std::string text;
    if (state) {
        // A state passed in wins over the record's own, even when the record has one.
        text = text::upper(std::string(*state));
    } else {
        const Json* own = content::find_member(barrier, "state");
        text = own ? text::upper(content::plain_text(*own)) : "CLOSED";
    }
    if (is_permanent_obstruction(barrier)) return text == "BROKEN" ? "BROKEN" : "INTACT";
    return text;
}

}  // namespace korven::world
