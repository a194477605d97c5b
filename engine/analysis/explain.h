#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/analysis/playthrough.h"
#include "engine/analysis/world_facts.h"

namespace korven::analysis {

// Notes a take that the game refused, when the bag was too small for the item.
void note_refusal(Playthrough& play, const std::string& item);
// Notes a key about to be used up while more locks want it than the player holds keys for.
void note_key_use(Playthrough& play, const std::string& key, const std::string& lock_id);

// Why the playthrough got no further: the goal not reached, each way out of the reached rooms
// that stays shut and what it lacks, keys lost for good, items too heavy, vendors left behind,
// the rooms never entered.
std::vector<std::string> stuck_reasons(Playthrough& play, const WorldFacts& facts,
                                       const std::set<std::string>& goals);

}  // namespace korven::analysis
