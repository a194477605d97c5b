/*
 * Maps enemies and weapons onto the range bands. An enemy's stored range is upper-cased and
 * checked against RANGE_ORDER. A weapon's reach depends on whether its range family contains FLAIL
 * or SPEAR.
 */
#include "engine/combat/reach.h"

#include <algorithm>

#include "engine/text/case.h"

namespace korven::combat {

std::string enemy_range(const world::Combatant& combatant) {
    const std::string band = text::upper(combatant.range());
    for (std::string_view known : content::RANGE_ORDER)
        if (band == known) return band;
    // Unknown or empty ranges fall back to CLOSE.
    return "CLOSE";
}

std::vector<std::string_view> weapon_range(const world::Game& game,
                                           const std::optional<std::string>& item) {
    if (!item) return {"CLOSE"};
    const std::string family = game.tables().item_or_undefined(*item).range_family();
    // This is a substring search, so a family containing FLAIL or SPEAR anywhere gets the longer
    // reach.
    const bool long_reach =
        family.find("FLAIL") != std::string::npos || family.find("SPEAR") != std::string::npos;
    if (long_reach) return {"CLOSE", "MID"};
    return {"CLOSE"};
}

bool weapon_reaches(const world::Game& game, const std::optional<std::string>& item,
                    std::string_view band) {
    const std::vector<std::string_view> bands = weapon_range(game, item);
    return std::find(bands.begin(), bands.end(), band) != bands.end();
}

}  // namespace korven::combat
