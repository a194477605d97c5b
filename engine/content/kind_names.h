#pragma once

#include <string_view>
#include <utility>

#include "engine/content/barrier_kind.h"
#include "engine/content/item_def.h"

namespace korven::content {

// The barrier kind texts the rules name, with their kinds; any other text is Other.
inline constexpr std::pair<std::string_view, BarrierKind> BARRIER_KIND_NAMES[] = {
    {"DOOR", BarrierKind::Door},
    {"OVERGROWTH", BarrierKind::Overgrowth},
    {"WALL", BarrierKind::Wall},
    {"ROCKY WALL", BarrierKind::RockyWall},
};

// The item `type` texts that give a hand rule; any other text holds in no hand.
inline constexpr std::pair<std::string_view, HandRule> HAND_RULE_NAMES[] = {
    {"SGL-L", HandRule::LeftOnly},
    {"SGL-R", HandRule::RightOnly},
    {"SGL-B", HandRule::Either},
    {"DBL", HandRule::Both},
};

}  // namespace korven::content
