/*
 * Tests the walkthrough harness by reading scripts with read_walkthrough and playing them with
 * play_walkthrough. The Scripts suite plays each shipped script to its end and compares the bosses
 * it fought, in order. The Harness fixture writes small scripts into a temporary folder of its
 * own, which SetUp creates empty and TearDown removes, so write and failure_of work only inside a
 * test. With those scripts it checks four things: a failed check is reported with its file, line,
 * room and last lines; malformed scripts throw WalkthroughError; one seed replays the same
 * screens; and a from: branch plays its base up to a line.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "walkthrough/walkthrough.h"

namespace korven::testing {
namespace {

// The folder that holds the shipped scripts, fixed at build time by the KORVEN_WALKTHROUGH_DIR
// macro.
const std::filesystem::path kDir = KORVEN_WALKTHROUGH_DIR;

// Passes both the shipped content folder and the fixtures folder to read_walkthrough, so the
// scripts below can name a world kept in either folder.
Walkthrough read(const std::filesystem::path& file) {
    return read_walkthrough(file, KORVEN_SHIPPED_CONTENT_DIR, KORVEN_FIXTURES_DIR);
}

// The scripts themselves: each must play to its end with every check holding.
struct Script {
    // The file name relative to kDir; the part before its first dot also names the test instance.
    const char* file;
    std::vector<std::string> bosses;  // every boss the script must fight, in order
};

class Scripts : public ::testing::TestWithParam<Script> {};

// An empty failure string means every check held. The boss list is compared in full and in order,
// so an extra, missing or reordered fight fails.
TEST_P(Scripts, PlayToTheirEnd) {
    const Walkthrough walkthrough = read(kDir / GetParam().file);
    const WalkthroughOutcome outcome = play_walkthrough(walkthrough);
    EXPECT_EQ(outcome.failure, "");
    EXPECT_EQ(outcome.bosses_fought, GetParam().bosses);
}

// The shipped and declined scripts must fight the same ten bosses in the same order. The name
// generator below turns "shipped.commands" into the instance name "shipped".
INSTANTIATE_TEST_SUITE_P(
    Walkthrough, Scripts,
    ::testing::Values(Script{"shipped.commands",
                             {"OSSUARY KEEPER", "THE EMBALMER", "ANTORSIS", "MOTHER OF EELS",
                              "ANTORSIS II", "WARCHIEF MOGHRA", "ANTORSIS III", "ARCHANGEL MICHAEL",
                              "ANTORSIS IV", "ANTORSIS ASCENDED"}},
                      Script{"declined.commands",
                             {"OSSUARY KEEPER", "THE EMBALMER", "ANTORSIS", "MOTHER OF EELS",
                              "ANTORSIS II", "WARCHIEF MOGHRA", "ANTORSIS III", "ARCHANGEL MICHAEL",
                              "ANTORSIS IV", "ANTORSIS ASCENDED"}},
                      Script{"throne.commands", {"KING", "HEIR", "WYRM"}}),
    [](const ::testing::TestParamInfo<Script>& param) {
        // Test names may hold only letters, digits and underscores, so the name is cut at the
        // first dot: "throne.commands" gives "throne".
        std::string name = param.param.file;
        return name.substr(0, name.find('.'));
    });

// The harness, on small scripts over the throne fixture: it must catch a script gone wrong and
// say where.
class Harness : public ::testing::Test {
  protected:
    // The folder name joins the process id and the test name, so separate test processes and
    // separate tests get different folders. remove_all first clears anything left there by an
    // earlier run.
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("korven_walkthrough_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // Writes the text to the test folder, replacing any earlier file of that name; the default
    // name is why the expected reports begin with "case.commands". The ofstream is a temporary, so
    // it is flushed and closed at the end of its statement, before the path is returned and read.
    std::filesystem::path write(const std::string& text,
                                const std::string& name = "case.commands") {
        const auto file = folder_ / name;
        std::ofstream(file) << text;
        return file;
    }
    // Reads and plays a script in one step. If read refuses the script, the WalkthroughError
    // propagates instead of a failure string being returned.
    std::string failure_of(const std::string& script) {
        return play_walkthrough(read(write(script))).failure;
    }
    std::filesystem::path folder_;
};

TEST_F(Harness, ReportsTheFirstFailedCheckWithItsLineRoomAndLastLines) {
    const struct {
        const char* what;
        const char* script;
        std::vector<std::string> report;  // parts the report must hold
    } cases[] = {
        {"a line not shown",
         "world: throne\nseed: 1\nSTART\nexpect: CAMP\n# a comment\nLOOK\nexpect: NO SUCH LINE\n",
         {"case.commands:7: expected the line \"NO SUCH LINE\"",
          "after command 2 \"LOOK\" (line 6)", "in surface/surface CAMP",
          "last lines shown:", "    CAMP"}},
        {"the wrong room",
         "world: throne\nseed: 1\nSTART\nNORTH\nwhere: surface/surface\n",
         {"case.commands:5: expected the hero in surface/surface",
          "in surface/throne THRONE ROOM"}},
        {"a command the game does not know",
         "world: throne\nseed: 1\nSTART\nFROBNICATE\n",
         {"case.commands:4: the game did not understand \"FROBNICATE\"", "UNKNOWN COMMAND."}},
        {"a boss never fought",
         "world: throne\nseed: 1\nSTART\nboss: KING\n",
         {"case.commands:4: the boss KING was never met in a fight"}},
        {"a boss met but not beaten",
         "world: throne\nseed: 1\nSTART\nNORTH\nboss: KING\n",
         {"case.commands:5: the boss KING was fought but its reward was not claimed"}},
        {"typing after the game ended",
         "world: throne\nseed: 1\nSTART\nQUIT\nLOOK\n",
         {"case.commands:5: the game has ended; \"LOOK\" cannot be typed"}},
    };
    // A missing part is reported with the case's label and the whole failure text, so one run
    // shows every mismatch across all cases.
    for (const auto& c : cases) {
        const std::string failure = failure_of(c.script);
        for (const std::string& part : c.report)
            EXPECT_NE(failure.find(part), std::string::npos)
                << c.what << ": missing \"" << part << "\" in\n"
                << failure;
    }
}

TEST_F(Harness, ReportsTheHerosDeath) {
    // A hero with one hit point walks back and forth past a skeleton until it lands a blow.
    std::string script = "world: last_stand\nseed: 3\nSTART\nNORTH\n";
    // Sixty moves after the first NORTH. With seed 3 the blow lands within them, and the report
    // must show the death, the hit points at 0 of 30 and the game's last line indented as shown
    // lines are.
    for (int i = 0; i < 30; ++i)
        script += "SOUTH\nNORTH\n";
    const std::string failure = failure_of(script);
    EXPECT_NE(failure.find(": the hero died"), std::string::npos) << failure;
    EXPECT_NE(failure.find("HP 0/30"), std::string::npos) << failure;
    EXPECT_NE(failure.find("    YOU WERE KILLED."), std::string::npos) << failure;
}

TEST_F(Harness, SameSeedPlaysTheSameGame) {
    // Plays one read script twice, with a callback that records the screen after each command.
    // START, NORTH and ATTACK give three screens a run, and both runs must match line for line.
    std::vector<std::string> screens[2];
    const Walkthrough walkthrough = read(write("world: throne\nseed: 11\nSTART\nNORTH\nATTACK\n"));
    for (auto& screens_of_run : screens)
        play_walkthrough(walkthrough, [&](const CommandShown& shown) {
            screens_of_run.push_back(shown.screen);
        });
    // ASSERT stops the test here on a wrong count, so the comparison below is made only on runs of
    // the expected length.
    ASSERT_EQ(screens[0].size(), 3u);
    EXPECT_EQ(screens[0], screens[1]);
}

// A branch plays another script's world, seed and steps up to a line, then its own: the throne's
// offer declined where the base script takes it.
TEST_F(Harness, ABranchPlaysItsBaseUpToALineThenItsOwnSteps) {
    write(
        "world: throne\nseed: 1\nSTART\nNORTH\nATTACK KING\nboss: KING\nYES\n"
        "expect: YOU GRIP THE SWORD WITH BOTH HANDS.\n",
        "base.commands");
    const WalkthroughOutcome declined = play_walkthrough(read(write(
        "from: base.commands@6\nNO\nexpect: YOU REFUSE THE BLADE.\nATTACK HEIR\nboss: HEIR\n")));
    EXPECT_EQ(declined.failure, "");
    EXPECT_EQ(declined.commands_played, 5);  // three of the base, two of its own
    EXPECT_EQ(declined.bosses_fought, (std::vector<std::string>{"KING", "HEIR", "WYRM"}));

    // A check of the base that fails is reported at its own file and line.
    write("world: throne\nseed: 1\nSTART\nNORTH\nwhere: surface/surface\n", "base.commands");
    const std::string failure =
        play_walkthrough(read(write("from: base.commands@5\nLOOK\n"))).failure;
    EXPECT_NE(failure.find("base.commands:5: expected the hero in surface/surface"),
              std::string::npos)
        << failure;
}

// Each script must be refused by read itself, before any command is played; a script read without
// a throw is a failure in its own right.
TEST_F(Harness, RefusesMalformedScripts) {
    const struct {
        const char* script;
        const char* message;
    } cases[] = {
        {"seed: 1\nSTART\n", "names no world"},
        {"world: throne\nSTART\n", "gives no seed"},
        {"world: throne\nseed: x1\nSTART\n", "case.commands:2: the seed \"x1\" is no number"},
        {"world: throne\nseed: 1\nSTART\nseed: 2\n",
         "case.commands:4: seed: belongs before the first command"},
        {"world: throne\nseed: 1\nexpect: CAMP\n",
         "case.commands:3: expect: checks a command, and none came yet"},
        {"from: base.commands\nSTART\n",
         "case.commands:1: from: \"base.commands\" is not a script and a line"},
        {"from: base.commands@x\nSTART\n", "is not a script and a line"},
        {"from: base.commands@3\nseed: 2\n",
         "case.commands:2: seed: belongs before the first command"},
        {"world: throne\nseed: 1\nSTART\nfrom: base.commands@3\n",
         "case.commands:4: from: belongs before the first command"},
        {"from: missing.commands@3\nSTART\n", "missing.commands: cannot be read"},
    };
    // base.commands is written first, so the from: cases that name it fail for their own reason
    // rather than for a missing file.
    write("world: throne\nseed: 1\nSTART\n", "base.commands");
    for (const auto& c : cases) {
        try {
            read(write(c.script));
            ADD_FAILURE() << "accepted:\n" << c.script;
        } catch (const WalkthroughError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << e.what() << "\nwanted: " << c.message;
        }
    }
}

}  // namespace
}  // namespace korven::testing
