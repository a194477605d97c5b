#pragma once

#include <string>
#include <vector>

#include "engine/content/content_tables.h"

namespace korven::analysis {

// One thing the engine can do, and where the content asks for it.
struct Mechanic {
    std::string group;              // "BARRIERS AND LOCKS", "CONTAINERS", ...
    std::string name;               // "barrier kind OVERGROWTH", "trapped chest POISON", ...
    std::vector<std::string> uses;  // "floor/room", container, enemy or item ids; empty: unused
};

// Every mechanic the engine has, in a fixed order, each with its uses in the content. Kinds,
// patterns, statuses, elements and hand rules come from the engine's own tables, so a rule
// added there shows up here. Enemies and items count where the world places them (rooms,
// containers, vendors, loot, the starting bag and equipment, the finale), not merely where a
// file defines them.
std::vector<Mechanic> coverage(const content::ContentTables& tables);

// The report: one line a mechanic under its group's heading ("unused" when nothing uses it),
// then the count.
std::vector<std::string> coverage_lines(const std::vector<Mechanic>& mechanics);

}  // namespace korven::analysis
