/*
 * Keeps one pending container question per room as a small verb and target object in the room's
 * state. A later bare-number reply is turned into a full command from it.
 */
#include "engine/world/container_question.h"

#include "engine/content/json_fields.h"
#include "engine/text/words.h"
#include "engine/world/room_state.h"

namespace korven::world {
namespace {

constexpr std::string_view kPendingKey = room_key::pending_container_action;

}  // namespace

void set_pending_container_action(Room& room, std::string_view verb, std::string_view target) {
    room.state[std::string(kPendingKey)] =
        Json{{"verb", std::string(verb)}, {"target", std::string(target)}};
}

void clear_pending_container_action(Room& room) {
    // Only an object state is touched; a null or other state is left as it is.
    if (room.state.is_object()) room.state.erase(std::string(kPendingKey));
}

bool has_pending_container_action(const Room& room) {
    return content::find_member(room.state, kPendingKey) != nullptr;
}

std::optional<PendingContainerAction> numbered_container_answer(const Room& room,
                                                                std::string_view raw_line) {
    const std::string_view digits = text::trim(raw_line);
    // Whitespace around the number is ignored, and any line that is not all digits gives no
    // answer.
    if (!text::is_all_digits(digits)) return std::nullopt;
    const Json* pending = content::find_member(room.state, kPendingKey);
    if (pending == nullptr || !pending->is_object()) return std::nullopt;
    // A pending break on CRATE with the input " 2 " gives the verb break and the target "CRATE 2".
    // The pending entry is not cleared here.
    return PendingContainerAction{content::optional_text(*pending, "verb").value_or("unknown"),
                                  content::optional_text(*pending, "target").value_or("CONTAINER") +
                                      " " + std::string(digits)};
}

}  // namespace korven::world
