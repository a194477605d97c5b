#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/analysis/playthrough.h"
#include "engine/content/content_tables.h"

namespace korven::analysis {

struct SolveOptions {
    // The room to reach, "floor/room"; none means the world's finale room, or, in a world that
    // has none yet, every room.
    std::optional<std::string> goal;
    // The search stops branching after this many states or this long, and reports the best
    // playthrough it has. Every state holds a whole game, so the bound is on memory as well.
    std::size_t max_states = 2000;
    std::chrono::seconds max_time{30};
    // Counts only routes that enter every dark room under the torch's light. Without it a route
    // may cross dark rooms blind, as the game allows, and the report names them.
    bool fair = false;
    // Enter every room even when the world has a finale: proves that no room is out of reach,
    // which a route to the finale alone does not.
    bool every_room = false;
};

enum class Verdict {
    Winnable,  // the goal room was reached
    Explored,  // every room was entered (no finale in the world, or every room asked for)
    Stuck,
};

struct SolveReport {
    Verdict verdict = Verdict::Stuck;
    std::string goal;                  // what was sought, for the report
    std::vector<std::string> route;    // the commands of the best playthrough found
    std::vector<FightRecord> fights;   // the fights on that route
    std::vector<std::string> reasons;  // why it is stuck; empty otherwise
    std::vector<std::string> blind;    // dark rooms the route enters without light
    std::size_t states = 0;            // playthroughs the search settled
    bool limited = false;              // it stopped at a bound with branches left
    double seconds = 0;
    std::size_t rooms = 0;          // rooms in the world
    std::size_t rooms_entered = 0;  // rooms the best playthrough entered
};

// Searches the world the tables hold, from a new game, for a route to the goal.
SolveReport solve(std::shared_ptr<const content::ContentTables> tables,
                  const SolveOptions& options = {});

// The report as the content tool prints it: the verdict first, then the route one command per
// line, then the fights and the search's numbers; for a stuck world, the reasons.
std::vector<std::string> report_lines(const SolveReport& report);

}  // namespace korven::analysis
