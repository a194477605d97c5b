/*
 * Ends a honing or an enchantment whose named weapon the player no longer possesses, resetting
 * every field that describes it.
 */
#include "engine/world/honing.h"

#include "engine/world/bag.h"

namespace korven::world {

void clear_stale_honing(Game& game) {
    Player& p = game.player;
    // Returns early when no weapon is named or the player still possesses it.
    if (!p.sharpened_weapon || player_possesses_item(game, *p.sharpened_weapon)) return;
    p.sharpened_weapon.reset();
    p.sharpened_hits_left = 0;
}

void clear_stale_enchantment(Game& game) {
    Player& p = game.player;
    if (!p.enchanted_weapon || player_possesses_item(game, *p.enchanted_weapon)) return;
    p.enchanted_weapon.reset();
    p.enchanted_element.reset();
    p.enchanted_hits_left = 0;
}

}  // namespace korven::world
