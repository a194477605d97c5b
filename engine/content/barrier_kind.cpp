#include "engine/content/barrier_kind.h"

namespace korven::content {

BarrierKind barrier_kind_named(std::string_view upper_kind) {
    if (upper_kind == "DOOR") return BarrierKind::Door;
    if (upper_kind == "OVERGROWTH") return BarrierKind::Overgrowth;
    if (upper_kind == "WALL") return BarrierKind::Wall;
    if (upper_kind == "ROCKY WALL") return BarrierKind::RockyWall;
    return BarrierKind::Other;
}

}  // namespace korven::content
