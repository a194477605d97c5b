/*
 * Parses the arguments of the solve subcommand into a content directory and solver options. It
 * passes the loaded content tables to the solver, prints each line of the report to standard
 * output and turns the verdict into an exit status. Arguments are read once, left to right; the
 * first bad or misplaced one stops parsing, printing the help text on standard error and answering
 * 2. Loading goes through with_content, which gets the directory and a callback that runs the
 * solver.
 */
#include "tools/solve_command.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "engine/analysis/solver.h"
#include "tools/content_start.h"

namespace korven::tools {

namespace {

// Printed whole both for --help and for every usage fault. The model and limits it describes
// belong to analysis::solve, not to the argument parsing in this file.
constexpr const char* kHelp =
    "usage: korven-content solve DIR [--goal FLOOR/ROOM] [--every-room] [--max-states N] [--fair]\n"
    "\n"
    "Loads and checks DIR as the game does, then plays a new game by typed commands through the\n"
    "game's own rules, looking for a route from the start to the goal: the finale room, or the\n"
    "room given with --goal. In a world without a finale room the goal is to enter every room;\n"
    "--every-room asks for that in any world.\n"
    "\n"
    "Prints WINNABLE and the route, one command per line (EXPLORED in a world without a finale),\n"
    "or STUCK and why: ways that stay shut and what they lack, keys used up while another lock\n"
    "still waits for them, items too heavy for the bag, vendors left behind, rooms never entered.\n"
    "Then the fights on the route, with the hero's gear at each, and the search's numbers.\n"
    "\n"
    "A dark room is no lock: the game hides only its view, and a player may cross it blind. The\n"
    "search looks for a route under the torch's light first; when there is none it takes one\n"
    "through dark rooms without light, and a line BLIND: names every dark room so crossed.\n"
    "  --fair  count only routes that enter every dark room under light; STUCK (status 1)\n"
    "          when there is none, naming the dark rooms that need it\n"
    "\n"
    "Exit status: 0 winnable, 1 stuck or the content does not load, 2 usage.\n"
    "\n"
    "The model and its limits:\n"
    "  - every fight is won at once; hit points, conditions and tactics are not weighed, so a\n"
    "    fight too hard for the gear listed beside it is for the author to judge;\n"
    "  - chances count only when certain: loot with a drop chance below 100 and the disarm pin\n"
    "    never help; gold ranges give their minimum;\n"
    "  - a route under light lights the torch before each dark room; oil is counted by the\n"
    "    flask and bought when the light falls short, kept two flasks deep at vendors reached\n"
    "    without spending light (while the gold left still buys any key on sale), and bought\n"
    "    when a barrier burns only under the torch; a torch relit inside a dark room spends a\n"
    "    use on it, which the count does not foresee; a route through dark rooms crossed\n"
    "    blind lights none of them and keeps its oil for burning;\n"
    "  - only items that open a way are carried: keys, oil, the torch, gold, a weapon for an\n"
    "    altar still waiting (a weapon in hand is unequipped and offered), items a vendor\n"
    "    exchanges, as many as the exchange asks; armour, potions and herbs are ignored;\n"
    "  - coins taken from a container, or received in an exchange, are dropped on the floor\n"
    "    and taken up as a stack, which makes them gold;\n"
    "  - a barrier whose burning tool is not the torch burns at once, as the game allows;\n"
    "  - the search branches only where something can be lost (a key another lock wants too,\n"
    "    gold, an exchange, an offering) and only for what opens a way shut at the edge of\n"
    "    what it reached; it takes everything else greedily, nearest first, so the route is\n"
    "    the shortest it found, not always the shortest there is; it stops branching after\n"
    "    --max-states states (2000) or 30 seconds and says so;\n"
    "  - ropes, throwing, escape items and saving are not used; exit locks that only a saved\n"
    "    game opens stay shut.\n";

// The single exit for every argument fault. The help goes to standard error, apart from any report
// on standard output, and 2 is the usage status that the help text promises.
int usage() {
    std::fputs(kHelp, stderr);
    return 2;
}

}  // namespace

int solve_command(int argc, char** argv) {
    std::optional<std::string> dir;
    analysis::SolveOptions options;
    for (int index = 0; index < argc; ++index) {
        const std::string arg = argv[index];
        // Help takes effect wherever it appears, but only if no earlier argument has already
        // failed. Since it was asked for, it goes to standard output with status 0.
        if (arg == "--help" || arg == "-h") {
            std::fputs(kHelp, stdout);
            return 0;
        }
        // A flag that takes a value needs one after it. --goal or --max-states given as the last
        // argument matches no branch and ends in usage(). The goal text is not checked here.
        if (arg == "--goal" && index + 1 < argc) {
            options.goal = argv[++index];
        } else if (arg == "--max-states" && index + 1 < argc) {
            char* end = nullptr;
            // A trailing character fails the *end test: for "12x", end stops at 'x'. The value < 1
            // test rejects zero, negatives and an empty string, which parses as 0 with end at its
            // terminator.
            const long value = std::strtol(argv[++index], &end, 10);
            if (end == nullptr || *end != '\0' || value < 1) return usage();
            options.max_states = static_cast<std::size_t>(value);
        } else if (arg == "--every-room") {
            options.every_room = true;
        } else if (arg == "--fair") {
            options.fair = true;
        } else if (!arg.starts_with("--") && !dir) {
            dir = arg;
        } else {
            return usage();
        }
    }
    // Flags given without a directory are a usage fault.
    if (!dir) return usage();
    return with_content(*dir, [&](std::shared_ptr<const content::ContentTables> tables) {
        // The tables are moved into the solver, which is the callback's only use of them.
        const analysis::SolveReport report = analysis::solve(std::move(tables), options);
        for (const std::string& line : analysis::report_lines(report))
            std::printf("%s\n", line.c_str());
        // Only Stuck answers 1. Every other verdict answers 0, including a world explored without
        // a finale.
        return report.verdict == analysis::Verdict::Stuck ? 1 : 0;
    });
}

}  // namespace korven::tools
