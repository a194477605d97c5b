/*
 * Finds a kind text's BarrierKind by linear search of BARRIER_KIND_NAMES; unmatched text is Other.
 */
#include "engine/content/barrier_kind.h"

#include "engine/content/kind_names.h"

namespace korven::content {

BarrierKind barrier_kind_named(std::string_view upper_kind) {
    for (const auto& [name, kind] : BARRIER_KIND_NAMES)
        if (upper_kind == name) return kind;
    return BarrierKind::Other;
}

}  // namespace korven::content
