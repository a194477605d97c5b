#pragma once

#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/world/command_result.h"

namespace korven::world {

// Adds lines at the end of others; every action and every turn gathers its answer this way.
inline void append_lines(std::vector<std::string>& to, std::vector<std::string> lines) {
    to.insert(to.end(), std::make_move_iterator(lines.begin()),
              std::make_move_iterator(lines.end()));
}

// Whether an answer spends the player's turn.
enum class Time { Spent, Free };

// A plain answer of lines, without presentation blocks.
inline CommandResult answer(std::vector<std::string> lines, Time time = Time::Spent) {
    CommandResult result;
    result.lines = std::move(lines);
    result.consumed_time = time == Time::Spent;
    return result;
}

// A refusal: one line, and the player's turn is not spent.
inline CommandResult refuse(std::string line) {
    return answer({std::move(line)}, Time::Free);
}

}  // namespace korven::world
