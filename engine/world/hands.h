#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/world/game.h"

namespace korven::world {

enum class Hand { Left, Right };

// "LEFT" or "RIGHT", as commands carry a hand and answers name it.
std::string_view hand_name(Hand hand);
std::optional<Hand> hand_from_name(std::string_view name);
Hand other_hand(Hand hand);

std::optional<std::string>& hand_place(Player& player, Hand hand);
const std::optional<std::string>& hand_place(const Player& player, Hand hand);

// Whether the item fills both hands at once.
bool is_two_handed(const Game& game, std::string_view id);

// Empties the hand and answers what it held. A two-handed item leaves both hands, so the
// invariant "in both hands or in neither" holds after every caller.
std::optional<std::string> clear_hand(Game& game, Hand hand);

// Whether the item may be held in that hand; an empty hand (no id) always may. Two-handed items
// and items that cannot be held answer false: they never move into one hand alone.
bool item_allows_hand(const Game& game, const std::optional<std::string>& id, Hand hand);

// The three worn places, filled by helms, armours and accessories.
enum class WornSlot { Head, Body, Accessory };
std::optional<WornSlot> wearable_slot(const Game& game, std::string_view id);
std::optional<std::string>& worn_place(Player& player, WornSlot slot);

// The hand that holds the torch: the left one when it holds a TORCH, else the right one when
// it does; nothing when neither does.
std::optional<Hand> torch_hand(const Player& player);

}  // namespace korven::world
