// The manual page names commands; each must be one the game reads. A command the page teaches
// and the parser answers with "UNKNOWN COMMAND." is a fault of the page (or of the parser).

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/parser/command_parser.h"
#include "support/manual_page.h"

namespace korven::parser {
namespace {

TEST(ManualPage, EveryCommandItNamesIsOneTheGameReads) {
    const std::vector<std::string_view> verbs = command_verbs();
    for (const char* section : {"COMMANDS", "A FIRST WALK"}) {
        const std::vector<std::string> commands =
            testing::manual_commands(KORVEN_MANUAL_PAGE, section);
        EXPECT_GT(commands.size(), 10u) << "the page has a section " << section;
        for (const std::string& typed : commands) {
            const Command command = parse_command(typed);
            EXPECT_NE(std::find(verbs.begin(), verbs.end(), command.verb), verbs.end())
                << section << ": " << typed << " reads as " << command.verb;
            EXPECT_NE(command.verb, "unknown") << section << ": " << typed;
            EXPECT_NE(command.verb, "empty") << section << ": " << typed;
        }
    }
}

// The reading of the page itself: a hand or an option inside brackets belongs to the command
// before it.
TEST(ManualPage, ListTagsGiveWholeCommands) {
    const std::vector<std::string> commands =
        testing::manual_commands(KORVEN_MANUAL_PAGE, "COMMANDS", "X");
    for (const char* expected : {"LOOK IN X", "EQUIP X", "UNEQUIP LEFT", "TAKE X FROM X",
                                 "THROW X AT X", "GIVE X", "CLIMB STAIRS"})
        EXPECT_NE(std::find(commands.begin(), commands.end(), expected), commands.end())
            << expected;
    for (const char* fragment : {"RIGHT", "WITH X", "TO X"})
        EXPECT_EQ(std::find(commands.begin(), commands.end(), fragment), commands.end())
            << fragment;
}

}  // namespace
}  // namespace korven::parser
