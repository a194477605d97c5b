/*
 * Drives tests from a scripted list of random draws. Draws are queued while the test is set up,
 * and each randint takes the one at the front. Mistakes in the script are reported as gtest
 * failures, not exceptions, so the test is marked failed while play goes on.
 */
#include "support/scripted_rng.h"

#include <gtest/gtest.h>

namespace korven::testing {

ScriptedRng::ScriptedRng(std::initializer_list<Draw> draws) {
    for (const Draw& draw : draws)
        add_draw(draw.low, draw.high, draw.value);
}

ScriptedRng::~ScriptedRng() {
    expect_all_drawn();
}

void ScriptedRng::add_draw(int low, int high, int value) {
    if (value < low || value > high) {
        ADD_FAILURE() << "scripted draw " << low << ".." << high << " = " << value
                      << " is outside its own range";
        return;
    }
    script_.push_back({low, high, value});
}

int ScriptedRng::randint(int low, int high) {
    // The count goes up before the empty check, so an unexpected draw is numbered in its message
    // too; numbering starts at 1.
    const int number = ++draws_made_;
    if (script_.empty()) {
        ADD_FAILURE() << "draw " << number << " (" << low << ".." << high
                      << ") was not expected: the script has no draw left";
        // Answers with low so the game still gets a value in range and can keep running.
        return low;
    }
    const Draw draw = script_.front();
    // A draw whose range doesn't match is still used up and its value returned, so later draws
    // stay lined up with the script.
    script_.pop_front();
    if (draw.low != low || draw.high != high)
        ADD_FAILURE() << "draw " << number << " is " << low << ".." << high
                      << " but the script expects " << draw.low << ".." << draw.high << " = "
                      << draw.value;
    return draw.value;
}

void ScriptedRng::expect_all_drawn() {
    for (const Draw& draw : script_)
        ADD_FAILURE() << "scripted draw " << draw.low << ".." << draw.high << " = " << draw.value
                      << " was never made (" << draws_made_ << " draws made)";
    script_.clear();
}

}  // namespace korven::testing
