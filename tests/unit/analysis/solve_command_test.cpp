/*
 * Calls solve_command with argument lists and checks its exit status: 0 when a route exists or
 * help is asked, 1 when the world is stuck or cannot be loaded, and 2 for usage errors.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tools/solve_command.h"

namespace korven::tools {
namespace {

// Builds argv from strings owned by the by-value parameter, with no program name in front.
int run(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    return solve_command(static_cast<int>(argv.size()), argv.data());
}

const std::string kFixtures = KORVEN_FIXTURES_DIR;

TEST(SolveCommand, ExitStatusTellsWinnableStuckAndUsage) {
    struct Case {
        std::vector<std::string> args;
        int status;
    };
    // Options may come before or after the path. --goal changes the target, so the locked world
    // becomes 0; --fair refuses routes crossed blind. An absent world gives 1, not 2.
    const std::vector<Case> cases = {
        {{kFixtures + "/solve_trade_break_burn"}, 0},
        {{kFixtures + "/solve_key_behind_lock"}, 1},
        {{kFixtures + "/solve_key_behind_lock", "--goal", "surface/hall"}, 0},
        // Dark rooms crossed blind make a route, but not a fair one.
        {{kFixtures + "/solve_dark_blind"}, 0},
        {{kFixtures + "/solve_dark_blind", "--fair"}, 1},
        {{"--fair", kFixtures + "/solve_trade_break_burn"}, 0},
        {{kFixtures + "/no_such_world"}, 1},
        {{}, 2},
        {{"--frobnicate", kFixtures + "/solve_trade_break_burn"}, 2},
        {{kFixtures + "/solve_trade_break_burn", "--max-states", "zero"}, 2},
        {{kFixtures + "/solve_trade_break_burn", "--goal"}, 2},
        {{"--help"}, 0},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& arg : c.args)
            shown += arg + " ";
        EXPECT_EQ(run(c.args), c.status) << shown;
    }
}

}  // namespace
}  // namespace korven::tools
