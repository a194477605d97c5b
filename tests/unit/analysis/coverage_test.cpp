/*
 * Checks the mechanic survey that coverage builds from a world's content tables. Each test loads a
 * fixture world through content::start_up, surveys it, and then checks one of three things: the
 * exact list of uses for named mechanics, that engine-known kinds get an entry even when a world
 * never uses them, or the text report that coverage_lines renders. A mechanic missing from the
 * survey and a mechanic with an empty uses list are different results: the first fails a lookup,
 * the second means the mechanic is unused.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/analysis/coverage.h"
#include "engine/content/content_tables.h"

namespace korven::analysis {
namespace {

// Loads the tables fresh on every call. The local shared pointer keeps them alive while coverage
// reads them by reference.
std::vector<Mechanic> survey(const std::string& name) {
    const auto tables = content::start_up(std::string(KORVEN_FIXTURES_DIR) + "/" + name);
    return coverage(*tables);
}

// Linear search by exact name. The returned pointer points into the given vector, so it is valid
// only while that vector lives; null means the survey has no such line at all.
const Mechanic* find(const std::vector<Mechanic>& mechanics, const std::string& name) {
    for (const Mechanic& mechanic : mechanics)
        if (mechanic.name == name) return &mechanic;
    return nullptr;
}

// The sampler world uses a handful of mechanics on purpose; each is found where it stands, and
// its neighbours that the world leaves out say "unused" (an empty list).
TEST(Coverage, FindsEachMechanicWhereTheWorldUsesItAndNothingElse) {
    const std::vector<Mechanic> mechanics = survey("coverage_sampler");
    struct Case {
        const char* mechanic;
        std::vector<std::string> uses;
    };
    // Vector equality compares order as well as contents, so each uses list must match the
    // survey's order exactly. An empty list asserts that the entry exists but is unused.
    const std::vector<Case> cases = {
        {"barrier kind DOOR", {"surface/hall east (GATE)"}},
        {"barrier kind OVERGROWTH", {}},
        {"single-key lock", {"surface/hall east (GATE)"}},
        {"used-up key lock", {"surface/hall east (GATE)"}},
        {"multi-key lock", {}},
        {"shared door (one barrier on two routes)", {"surface/hall east (GATE)"}},
        {"keyed stair", {}},
        {"container kind CHEST", {"TRAP_CHEST"}},
        {"container kind CRATE", {"CRATE_1"}},
        {"container kind BARREL", {}},
        {"locked chest", {"TRAP_CHEST"}},
        {"trapped chest POISON", {"TRAP_CHEST"}},
        {"trapped chest BLEED", {}},
        {"crate with gold", {"CRATE_1"}},
        {"crate with enemies", {"CRATE_1"}},
        {"container that releases enemies", {}},
        {"sacrificial altar", {}},
        {"altar room (saving)", {"surface/vault"}},
        {"pattern STANDARD (ordinary attacks)", {"RAT"}},
        {"pattern ERRATIC", {"GHOST"}},
        // Defined in the enemies file but placed nowhere: not a use.
        {"pattern ELITE", {}},
        {"special BLEED", {"GHOST"}},
        {"special POISON", {}},
        {"telegraphed heavy blow", {"GHOST"}},
        {"telegraphed fire blow", {}},
        {"pursuer (tracks the player)", {"GHOST"}},
        {"guard", {}},
        {"weapon held SGL-B", {"DAGGER"}},
        {"weapon held DBL", {}},
        {"throwable weapon", {"DAGGER"}},
        {"sharpenable blade", {"DAGGER"}},
        {"healing item", {"HERB"}},
        {"item TORCH", {}},
        {"vendor", {"TRAVEL VENDOR"}},
        {"exchange", {"TRAVEL VENDOR"}},
        {"named route", {"surface/camp pond"}},
        {"passage word", {"surface/camp pond"}},
        {"dark room", {"surface/vault"}},
        {"dark rooms beyond the torch's charge (5)", {}},
        {"finale room", {}},
        {"final boss", {}},
    };
    // ASSERT_NE stops at the first name the survey lacks, so a renamed mechanic fails here rather
    // than crashing on a null dereference.
    for (const Case& c : cases) {
        const Mechanic* mechanic = find(mechanics, c.mechanic);
        ASSERT_NE(mechanic, nullptr) << c.mechanic;
        EXPECT_EQ(mechanic->uses, c.uses) << c.mechanic;
    }
}

// The lists come from the engine's own tables: every kind, pattern, status, element and hand
// rule the rules know has a line, whether or not a world uses it.
TEST(Coverage, ListsEveryKindTheEngineKnows) {
    // The minimal world uses almost nothing, so these entries can only come from the engine's own
    // tables of kinds.
    const std::vector<Mechanic> mechanics = survey("minimal");
    for (const char* name :
         {"barrier kind ROCKY WALL", "container kind SARCOPHAGUS", "container kind ALTAR",
          "pattern RELENTLESS", "pattern PREDATOR", "special STUN", "special BIND",
          "weakness to LIGHTNING", "resists EARTH", "hit giving DROWN", "hit giving CONFUSE",
          "weapon held SGL-L", "weapon held SGL-R", "item WHETSTONE (WATER)", "item GOLD COIN"})
        EXPECT_NE(find(mechanics, name), nullptr) << name;
}

TEST(Coverage, TheReportSaysUnusedAndCounts) {
    const std::vector<Mechanic> mechanics = survey("coverage_sampler");
    const std::vector<std::string> lines = coverage_lines(mechanics);
    const auto unused = std::count_if(mechanics.begin(), mechanics.end(),
                                      [](const Mechanic& m) { return m.uses.empty(); });
    // The last line is the summary, where used counts are derived as total minus unused. For
    // instance, 40 entries with 25 empty uses lists would read "15 of 40 mechanics used, 25
    // unused".
    EXPECT_EQ(lines.back(), std::to_string(mechanics.size() - unused) + " of " +
                                std::to_string(mechanics.size()) + " mechanics used, " +
                                std::to_string(unused) + " unused");
    // Entry lines start with two spaces and the name is followed by a space. This keeps a search
    // for one name from matching a longer name that shares its start.
    const auto line_of = [&](const std::string& start) {
        return *std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.starts_with("  " + start + " ");
        });
    };
    // An unused entry's line ends with the word unused; a used one ends with its uses, here the
    // single GHOST.
    EXPECT_TRUE(line_of("multi-key lock").ends_with("unused"));
    EXPECT_TRUE(line_of("pattern ERRATIC").ends_with("GHOST"));
    // Section headings such as CONTAINERS stand alone as whole lines, without the indent.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "CONTAINERS"), lines.end());
}

}  // namespace
}  // namespace korven::analysis
