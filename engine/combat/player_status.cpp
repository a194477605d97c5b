#include "engine/combat/player_status.h"

#include <algorithm>

#include "engine/content/json_fields.h"

namespace korven::combat {
namespace {

bool lasts_until_cured(std::string_view status) {
    return status == "BLEED" || status == "POISON";
}

bool has_status(const Json& statuses, std::string_view status) {
    const Json* entry = content::find_member(statuses, status);
    if (entry == nullptr || !entry->is_object()) return false;
    return lasts_until_cured(status) ||
           content::as_int(content::find_member(*entry, "duration")) > 0;
}

std::optional<std::string> given_line(std::string_view status) {
    if (status == "BLEED") return "YOU BLEED.";
    if (status == "POISON") return "YOU ARE POISONED.";
    if (status == "BURN") return "YOU BURN.";
    if (status == "STUN") return "YOU ARE STUNNED.";
    if (status == "BIND") return "YOU ARE BOUND.";
    return std::nullopt;
}

}  // namespace

std::optional<std::string> apply_player_status(world::Game& game, std::string_view status,
                                               int duration, int damage) {
    Json& statuses = game.player.statuses;
    if (!statuses.is_object()) statuses = Json::object();
    if ((status == "STUN" || status == "BIND") && has_status(statuses, status))
        return "YOU RESIST THE RENEWED " + std::string(status) + ".";
    Json entry = {{"damage", std::max(0, damage)}};
    if (!lasts_until_cured(status)) entry["duration"] = std::max(1, duration);
    statuses[std::string(status)] = std::move(entry);
    return given_line(status);
}

}  // namespace korven::combat
