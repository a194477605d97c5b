#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/content/content_tables.h"
#include "engine/world/world.h"

namespace korven::tools {

// A Graphviz DOT graph of a world as it stands: one cluster per floor, one node per room, one
// edge per exit and stair, marked with what an author needs to follow a route through it
// (passage words, barriers with their state and keys, locked exits and stairs, dark rooms,
// altars, vendors, enemies and bosses, the finale, containers and loose items). Listed in content
// order, so the same world always gives the same text. With `only_floor`, that floor alone; rooms
// it leads to on other floors are drawn as dashed stubs outside its cluster.
std::string world_map_dot(const content::ContentTables& tables, const world::World& world,
                          const world::RoomRef& start,
                          std::optional<std::string_view> only_floor = std::nullopt);

// A text as the inside of a DOT quoted string: quotes and backslashes escaped, line ends as \n.
std::string dot_escape(std::string_view text);

// `korven-content map DIR [--floor ID]`, with the arguments after "map". Prints the graph and
// answers 0; a content fault: its message and 1; bad arguments or an unknown floor: 2.
int map_command(int argc, const char* const* argv);

}  // namespace korven::tools
