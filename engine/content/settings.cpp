/*
 * Reads settings JSON on demand, falling back to built-in defaults whenever a section or field is
 * missing. Integer settings go through `game_setting`; the starting place, container capacities
 * and dialogue skip each apply their own rule for absent values.
 */
#include "engine/content/settings.h"

namespace korven::content {

int game_setting(const Json& settings, std::string_view section, std::string_view field,
                 int fallback) {
    const Json* part = find_member(settings, section);
    // A missing section gives `fallback`; a missing or non-integer field gives it too, through
    // `as_int`.
    return part == nullptr ? fallback : as_int(find_member(*part, field), fallback);
}

int bag_capacity_setting(const Json& settings) {
    return as_int(find_member(settings, settings_key::bag_capacity), kDefaultBagCapacity);
}

StartingPlace starting_place(const Json& settings) {
    const Json* section = find_member(settings, settings_key::player);
    // With no `player` section or no such key, the result is the default; any present value is
    // converted by `plain_text`.
    auto text = [&](std::string_view key, std::string_view absent) {
        const Json* value = section != nullptr ? find_member(*section, key) : nullptr;
        return value != nullptr ? plain_text(*value) : std::string(absent);
    };
    return {text(player_key::starting_floor, player_default::starting_floor),
            text(player_key::starting_room, player_default::starting_room)};
}

int default_container_capacity(std::string_view kind, const Json& settings) {
    // Kinds are compared exactly: "SARCOPHAGUS" and "COFFIN" share the burial capacity, and any
    // unlisted kind gets `other_capacity` (25 when unset).
    if (kind == "BARREL") return game_setting(settings, setting::barrel_capacity);
    if (kind == "CHEST") return game_setting(settings, setting::chest_capacity);
    if (kind == "CRATE") return game_setting(settings, setting::crate_capacity);
    if (kind == "SARCOPHAGUS" || kind == "COFFIN")
        return game_setting(settings, setting::burial_capacity);
    return game_setting(settings, setting::other_capacity);
}

bool dialogue_skip_allowed(const Json& settings) {
    const Json* presentation = find_member(settings, settings_key::presentation);
    // A missing section or key allows skipping.
    if (presentation == nullptr) return true;
    const Json* value = find_member(*presentation, settings_key::dialogue_skip);
    return value == nullptr || is_truthy(*value);
}

}  // namespace korven::content
