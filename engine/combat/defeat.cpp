/*
 * Turns an enemy's death into lines: its defeat text, then a single roll of its loot onto the
 * floor of the player's room. Loot candidates come from the enemy table's carried items first,
 * then from the combatant's authored drops. Each candidate the item table knows gets one percent
 * draw. The loot_resolved flag keeps any later call from rolling again.
 */
#include "engine/combat/defeat.h"

#include <algorithm>

#include "engine/content/json_fields.h"

namespace korven::combat {
namespace {

struct LootCandidate {
    std::string item;
    int quantity;
    int drop_chance;
};

std::vector<LootCandidate> loot_candidates(const world::Game& game, world::Combatant& combatant) {
    std::vector<LootCandidate> candidates;
    for (const content::EnemyCarriedItem& carried :
         world::enemy_def(game.tables(), combatant).carried_items)
        candidates.push_back({carried.item, carried.quantity, carried.drop_chance});
    // Authored drops that are not objects are skipped. A drop without an item yields an empty id.
    // A missing quantity counts as 1 and a missing chance as 100.
    for (const Json& drop : combatant.authored_drops()) {
        if (!drop.is_object()) continue;
        const Json* item = content::find_member(drop, "item");
        candidates.push_back({item != nullptr ? content::plain_text(*item) : std::string(),
                              content::int_member(drop, "quantity", 1),
                              content::int_member(drop, "drop_chance", 100)});
    }
    return candidates;
}

std::vector<std::string> roll_loot(world::Game& game, world::Combatant& combatant) {
    std::vector<std::string> lines;
    world::Room& room = game.world.current_room(game.player);
    for (const LootCandidate& candidate : loot_candidates(game, combatant)) {
        if (game.tables().item(candidate.item) == nullptr) continue;
        // A quantity of 0 or below still drops one. The chance is pinned to 0..100, so 150 draws
        // as 100 and -5 as 0.
        const int quantity = std::max(1, candidate.quantity);
        if (!world::chance(game, std::clamp(candidate.drop_chance, 0, 100))) continue;
        room.items[candidate.item] += quantity;
        lines.push_back("THE " + combatant.label() + " DROPS " + candidate.item + " x" +
                        std::to_string(quantity) + ".");
    }
    return lines;
}

}  // namespace

std::vector<std::string> defeat_text_lines(const world::Game& game,
                                           const world::Combatant& combatant) {
    const std::vector<std::string>& text = world::enemy_def(game.tables(), combatant).defeat_text;
    if (!text.empty()) return text;
    return {"THE " + combatant.label() + " IS DEAD."};
}

std::vector<std::string> resolve_enemy_defeat(world::Game& game, world::Combatant& combatant) {
    combatant.clear_prepared();
    std::vector<std::string> lines = defeat_text_lines(game, combatant);
    // The flag is set before rolling. A second resolution of the same combatant therefore shows
    // the defeat text again but adds no loot.
    if (combatant.loot_resolved()) return lines;
    combatant.set_loot_resolved(true);
    const std::vector<std::string> loot = roll_loot(game, combatant);
    lines.insert(lines.end(), loot.begin(), loot.end());
    return lines;
}

}  // namespace korven::combat
