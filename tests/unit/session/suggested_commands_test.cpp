// Every command the game suggests, in a menu, a question's choices or a help screen, is one the
// parser reads and the dispatcher routes: a suggestion the game does not know sends the player
// to "UNKNOWN COMMAND.".

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/objects/item_use.h"
#include "engine/objects/trade.h"
#include "engine/presentation/rich_text.h"
#include "engine/session/screens.h"
#include "engine/session/verb_table.h"
#include "engine/text/case.h"
#include "unit/objects/gear_fixture.h"
#include "unit/session/session_fixture.h"

namespace korven::testing {
namespace {

using Lines = std::vector<std::string>;

// A word that stands for each bracketed placeholder; a placeholder missing here fails the test,
// so a new one is checked too.
const std::map<std::string, std::string> kSamples = {
    {"OBJECT", "CHEST"}, {"CONTAINER", "CHEST"}, {"CRATE", "CRATE"},
    {"ITEM", "HERB"},    {"VENDOR", "MERCHANT"}, {"KEY", "KEY"},
    {"CHEST", "CHEST"},  {"DOOR", "DOOR"},       {"TARGET", "CHEST"},
    {"ENEMY", "GOBLIN"}, {"WEAPON", "DAGGER"},   {"EQUIPPED THROWABLE", "DAGGER"},
    {"LEFT", "LEFT"},    {"NUMBER", "2"},        {"ELEMENT", "FIRE"},
    {"HAND", "LEFT"},    {"DIRECTION", "NORTH"}, {"ROUTE", "POND"},
};

// The command with each [PLACEHOLDER] (the first of [A/B]) replaced by its sample word.
std::string with_samples(const std::string& suggestion) {
    std::string out;
    std::size_t at = 0;
    while (at < suggestion.size()) {
        const std::size_t open = suggestion.find('[', at);
        if (open == std::string::npos) break;
        const std::size_t close = suggestion.find(']', open);
        out += suggestion.substr(at, open - at);
        std::string name = suggestion.substr(open + 1, close - open - 1);
        name = name.substr(0, name.find('/'));
        const auto sample = kSamples.find(name);
        EXPECT_NE(sample, kSamples.end()) << "no sample word for [" << name << "]";
        out += sample != kSamples.end() ? sample->second : name;
        at = close + 1;
    }
    return out + suggestion.substr(at);
}

// A listing line of commands: "* " before it, alternatives parted by " / ", markup around it.
Lines listed_commands(const std::string& line) {
    std::string text = presentation::strip_color_markup(line);
    if (text.starts_with("* ")) text = text.substr(2);
    Lines commands;
    for (std::size_t at = 0;;) {
        const std::size_t bar = text.find(" / ", at);
        commands.push_back(text.substr(at, bar - at));
        if (bar == std::string::npos) break;
        at = bar + 3;
    }
    return commands;
}

bool is_command_word(const std::string& token) {
    if (token.starts_with('[')) return true;
    bool letter = false;
    for (char c : token)
        letter = letter || (c >= 'A' && c <= 'Z');
    return letter && text::upper(token) == token && token != "OR" && token != "AND";
}

// The commands written into the prose of a help topic: each run of capital words and
// placeholders that begins with a verb or a direction ("OPEN BAG", "TAKE [ITEM] FROM
// [CONTAINER]"). Punctuation after a word ends its run.
Lines commands_in_prose(const std::string& line) {
    Lines commands;
    std::istringstream words(line);
    std::string run;
    const auto end_run = [&] {
        const std::string first = run.substr(0, run.find(' '));
        if (!run.empty() &&
            (parser::split_verb(run).verb || parser::resolve_direction(first).has_value()))
            commands.push_back(run);
        run.clear();
    };
    for (std::string token; words >> token;) {
        // A placeholder of several words ([EQUIPPED THROWABLE]) is one token.
        while (token.starts_with('[') && token.find(']') == std::string::npos) {
            std::string more;
            if (!(words >> more)) break;
            token += " " + more;
        }
        bool ends = false;
        while (!token.empty() && std::string(",.;:").find(token.back()) != std::string::npos) {
            token.pop_back();
            ends = true;
        }
        if (!is_command_word(token)) {
            end_run();
            continue;
        }
        run += (run.empty() ? "" : " ") + token;
        if (ends) end_run();
    }
    end_run();
    return commands;
}

void expect_known(const std::string& suggestion, const std::string& where) {
    const std::string typed = with_samples(suggestion);
    const parser::Command command = parser::parse_command(typed);
    EXPECT_NE(command.verb, "unknown") << where << ": " << suggestion << " (typed " << typed << ")";
    EXPECT_EQ(session::verb_row(command.verb).verb, command.verb)
        << where << ": " << suggestion << " gives " << command.verb << ", which has no row";
}

TEST(SuggestedCommands, EveryCommandAMenuOrAHelpScreenNamesIsKnown) {
    world::Game game = gear_game(kGearWorld);
    fill_bag(game, {{"WHETSTONE (FIRE)", 1}});
    game.world.current_room(game.player).vendors.push_back("TRAVEL VENDOR");

    // The start menu quotes its commands.
    for (const std::string& line : session::menu_lines()) {
        for (std::size_t open = line.find('"'); open != std::string::npos;) {
            const std::size_t close = line.find('"', open + 1);
            expect_known(line.substr(open + 1, close - open - 1), "menu");
            open = line.find('"', close + 1);
        }
    }
    // The command lists of HELP and HELP HELP.
    const std::optional<std::string> lists[] = {std::nullopt, std::string("HELP")};
    for (const std::optional<std::string>& topic : lists) {
        const Lines lines = session::help_lines(topic);
        for (std::size_t i = 1; i < lines.size(); ++i)
            for (const std::string& command : listed_commands(lines[i]))
                expect_known(command, "help list " + lines.front());
    }
    // The choices a whetstone offers, and the vendor's books of help.
    const Lines menus[] = {objects::use_item(game, "WHETSTONE FIRE").lines,
                           objects::ask_vendor(game, "").lines};
    for (const Lines& menu : menus) {
        int offered = 0;
        for (const std::string& line : menu) {
            if (!presentation::strip_color_markup(line).starts_with("* ")) continue;
            for (const std::string& command : listed_commands(line)) {
                expect_known(command, menu.front());
                ++offered;
            }
        }
        EXPECT_GE(offered, 3) << menu.front();
    }
    // The prose of every help topic, and the topics an unknown one suggests.
    for (const char* topic : {"LOOK", "MOVE", "BAG", "DOORS", "COMBAT", "TIPS", "NONSENSE"}) {
        const Lines lines = session::help_lines(std::string(topic));
        ASSERT_FALSE(lines.empty());
        for (std::size_t i = 1; i < lines.size(); ++i)
            for (const std::string& command : commands_in_prose(lines[i]))
                expect_known(command, std::string("HELP ") + topic);
    }
}

// The extraction itself finds what it must, so the test above cannot pass by finding nothing.
TEST(SuggestedCommands, ProseGivesItsCommands) {
    EXPECT_EQ(commands_in_prose("OPEN BAG to reach it, and TAKE [ITEM] FROM [CONTAINER] then."),
              (Lines{"OPEN BAG", "TAKE [ITEM] FROM [CONTAINER]"}));
    EXPECT_EQ(commands_in_prose("TRY: HELP LOOK, HELP MOVE, OR HELP TIPS."),
              (Lines{"HELP LOOK", "HELP MOVE", "HELP TIPS"}));
    EXPECT_EQ(commands_in_prose("BLEED persists until BANDAGE cures it."), Lines{});
    EXPECT_EQ(listed_commands("* SOCKET [ELEMENT] INTO [HAND]"),
              Lines{"SOCKET [ELEMENT] INTO [HAND]"});
    EXPECT_EQ(with_samples("THROW [EQUIPPED THROWABLE] AT [ENEMY]"), "THROW DAGGER AT GOBLIN");
}

}  // namespace
}  // namespace korven::testing
