#pragma once

#include <string_view>

namespace korven::content {

// What a barrier is, as far as any rule cares. The authored kind text stays the barrier's own
// (it names the barrier in messages); rules decide by this.
enum class BarrierKind { Door, Overgrowth, Wall, RockyWall, Other };

// The kind an upper-cased kind text names; "DOOR" is a door, any text no rule names is Other.
BarrierKind barrier_kind_named(std::string_view upper_kind);

// OVERGROWTH, WALL and ROCKY WALL can only be destroyed, never opened or unlocked.
inline bool is_permanent_obstruction(BarrierKind kind) {
    return kind == BarrierKind::Overgrowth || kind == BarrierKind::Wall ||
           kind == BarrierKind::RockyWall;
}

// Walls of either kind look and break alike.
inline bool is_wall(BarrierKind kind) {
    return kind == BarrierKind::Wall || kind == BarrierKind::RockyWall;
}

}  // namespace korven::content
