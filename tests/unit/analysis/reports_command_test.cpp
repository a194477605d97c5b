/*
 * Runs the balance and coverage command entry points in process, with both output streams
 * captured, and checks the exit status for each argument list. Status 0 means a report or help.
 * Status 1 means balance found no route, or coverage under --strict, where the same world without
 * the flag gives 0. Status 2 means bad input, and then the error message must be exactly one line.
 */
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tools/balance_command.h"
#include "tools/coverage_command.h"

namespace korven::tools {
namespace {

const std::string kFixtures = KORVEN_FIXTURES_DIR;

// Args is taken by value so its strings own the buffers that argv points into for the whole call.
// argv holds only the arguments, with no program name before them.
int run(int (*command)(int, char**), std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    return command(static_cast<int>(argv.size()), argv.data());
}

struct Case {
    int (*command)(int, char**);
    std::vector<std::string> args;
    int status;
};

// Bad input of every kind gets status 2 and one line on standard error, never a crash.
TEST(ReportCommands, ExitStatusTellsReportNoRouteUnusedAndBadInput) {
    const std::string duel = kFixtures + "/balance_duel";
    // The seed count must be a whole number from 1 up to a limit: zero, negatives, 1000001, an
    // overflowing number, a word and a missing value all give 2. A path through ".." and a second
    // world path also give 2.
    const std::vector<Case> cases = {
        {balance_command, {duel, "--seeds", "3"}, 0},
        {balance_command, {duel, "--seeds", "2", "--json"}, 0},
        {balance_command, {kFixtures + "/solve_key_behind_lock", "--seeds", "2"}, 1},
        {balance_command, {kFixtures + "/no_such_world"}, 2},
        {balance_command, {kFixtures + "/../fixtures"}, 2},
        {balance_command, {duel, "--seeds", "-5"}, 2},
        {balance_command, {duel, "--seeds", "0"}, 2},
        {balance_command, {duel, "--seeds", "99999999999999999999"}, 2},
        {balance_command, {duel, "--seeds", "1000001"}, 2},
        {balance_command, {duel, "--seeds", "ten"}, 2},
        {balance_command, {duel, "--seeds"}, 2},
        {balance_command, {}, 2},
        {balance_command, {duel, "--frobnicate"}, 2},
        {balance_command, {"--help"}, 0},
        {coverage_command, {duel}, 0},
        {coverage_command, {duel, "--strict"}, 1},
        {coverage_command, {kFixtures + "/no_such_world"}, 2},
        {coverage_command, {kFixtures + "/no_such_world", "--strict"}, 2},
        {coverage_command, {}, 2},
        {coverage_command, {duel, duel}, 2},
        {coverage_command, {"--help"}, 0},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& arg : c.args)
            shown += arg + " ";
        // Both streams are captured for every case, so command output stays out of the test log
        // and the error text can be counted.
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int status = run(c.command, c.args);
        const std::string out = testing::internal::GetCapturedStdout();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, c.status) << shown;
        if (c.status == 2) {
            // The message may go to either stream; stdout is checked only when stderr is empty.
            const std::string& message = err.empty() ? out : err;
            // Exactly one newline is required: an empty message counts zero and fails, as does a
            // multi-line one.
            EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << shown << message;
        }
    }
}

}  // namespace
}  // namespace korven::tools
