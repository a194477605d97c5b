// The manual page walks a new player through the camp of the shipped world. The walk is played
// here as the page writes it: it must reach the cellar steps, and every step the page does not
// call a refusal must be done, not refused.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/manual_page.h"
#include "walkthrough/walkthrough.h"

namespace korven::testing {
namespace {

// Whether the first line shown answers the command with a refusal or a question back.
bool refused(const std::string& screen) {
    const std::string first = screen.substr(0, screen.find('\n'));
    for (const char* mark : {"CANNOT", "CAN'T", "WHAT?", "WHICH", "BE MORE SPECIFIC", "DO NOT",
                             "FIRST.", " IS CLOSED.", " IS LOCKED.", "NEEDS", "UNKNOWN"})
        if (first.find(mark) != std::string::npos) return true;
    return first.starts_with("NO ");
}

TEST(ManualPage, TheFirstWalkPlaysAsWritten) {
    const std::vector<std::string> walk = manual_commands(KORVEN_MANUAL_PAGE, "A FIRST WALK");
    ASSERT_GT(walk.size(), 10u);
    // The page shows the one refusal a new player meets first.
    const std::vector<std::string> refusals = {"EAST"};

    Walkthrough walkthrough;
    walkthrough.file = KORVEN_MANUAL_PAGE;
    walkthrough.world = KORVEN_SHIPPED_CONTENT_DIR;
    walkthrough.seed = 1;
    walkthrough.steps.push_back({ScriptStep::Kind::Command, "START", 0, "korven.6"});
    for (const std::string& command : walk)
        walkthrough.steps.push_back({ScriptStep::Kind::Command, command, 0, "korven.6"});
    walkthrough.steps.push_back({ScriptStep::Kind::Where, "floor_1/f1_r1", 0, "korven.6"});

    std::vector<std::string> refused_commands;
    const WalkthroughOutcome outcome =
        play_walkthrough(walkthrough, [&](const CommandShown& shown) {
            if (shown.step->text != "START" && refused(shown.screen))
                refused_commands.push_back(shown.step->text + ": " + shown.screen);
        });
    EXPECT_EQ(outcome.failure, "");
    ASSERT_EQ(refused_commands.size(), refusals.size())
        << ::testing::PrintToString(refused_commands);
    for (std::size_t i = 0; i < refusals.size(); ++i)
        EXPECT_TRUE(refused_commands[i].starts_with(refusals[i] + ": ")) << refused_commands[i];
}

}  // namespace
}  // namespace korven::testing
