#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/solver.h"
#include "engine/content/content_tables.h"

namespace korven::analysis {

struct BalanceOptions {
    int seeds = 200;  // fights per row, each on its own seeded random source
    SolveOptions solve;
};

// One fight of the report, fought `seeds` times from the same start.
struct BalanceRow {
    std::string enemy;                    // the boss, or the floor's hardest ordinary enemy
    std::vector<std::string> companions;  // the other enemies of the same fight
    bool boss = false;
    std::string room;                                // "floor/room NAME"
    int hp = 0, attack = 0, defense = 0, speed = 0;  // the hero's, when the fight opens
    std::string weapon;                              // what it strikes with; "FIST" for none
    int seeds = 0;
    int wins = 0;
    int median_turns = 0;
    int median_hp_left = 0;
    int median_healing = 0;
};

struct BalanceReport {
    Verdict verdict = Verdict::Stuck;  // of the route the fights were taken from
    int seeds = 0;
    std::vector<BalanceRow> rows;
};

// Solves the world, then fights each boss on the route, and the hardest ordinary enemy met on
// each floor, `seeds` times with what the route gave the hero by then. The same seed count gives
// the same report.
BalanceReport balance(std::shared_ptr<const content::ContentTables> tables,
                      const BalanceOptions& options = {});

// The report as a table, a header line first; and the same data as JSON.
std::vector<std::string> balance_table(const BalanceReport& report);
std::string balance_json(const BalanceReport& report);

}  // namespace korven::analysis
