#include "engine/session/verb_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string_view>

#include "engine/parser/command_parser.h"
#include "unit/session/session_fixture.h"

namespace korven::testing {
namespace {

// A verb the parser gives but the table lacks would answer "NOT IMPLEMENTED." without anyone
// noticing; a row for a verb the parser never gives is a misspelt one.
TEST(VerbTable, HoldsOneRowForEachVerbTheParserGives) {
    const std::vector<std::string_view> parsed = parser::command_verbs();
    std::set<std::string_view> rows;
    for (const session::VerbRow& row : session::verb_table()) {
        EXPECT_TRUE(rows.insert(row.verb).second) << row.verb << " has two rows";
        EXPECT_NE(std::find(parsed.begin(), parsed.end(), row.verb), parsed.end())
            << row.verb << " has a row but the parser never gives it";
        EXPECT_NE(row.action, nullptr) << row.verb;
    }
    for (const std::string_view verb : parsed)
        EXPECT_TRUE(rows.contains(verb)) << verb << " has no row";
}

TEST(VerbTable, AVerbWithoutARowIsNotImplementedAndSpendsNoTime) {
    world::Game game = session_game();
    parser::Command command;
    command.verb = "juggle";
    const world::CommandResult result = session::resolve(game, command);
    EXPECT_EQ(result.lines, std::vector<std::string>{"NOT IMPLEMENTED."});
    EXPECT_FALSE(result.consumed_time);
    EXPECT_EQ(game.world.turns, 0);
}

}  // namespace
}  // namespace korven::testing
