/*
 * Runs the `coverage` subcommand. It reads the arguments, loads the folder through with_content,
 * and prints one line per entry that coverage_lines gives for the mechanics analysis. A mechanic
 * whose use list is empty counts as unused. With --strict, any unused mechanic makes the status 1.
 * Content that does not load gives 2 here, not the default 1.
 */
#include "tools/coverage_command.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "engine/analysis/coverage.h"
#include "tools/content_start.h"

namespace korven::tools {

namespace {

constexpr const char* kHelp =
    "usage: korven-content coverage DIR [--strict]\n"
    "\n"
    "Loads and checks DIR as the game does, then lists every mechanic the engine has (barrier\n"
    "kinds and locks, stairs, container kinds, traps and altars, enemy patterns, specials,\n"
    "telegraphs, guard, parry, disarm, pursuit, weaknesses and resistances, the items the rules\n"
    "know by name, hand rules, throwing and honing, vendors, exchanges, named routes, passage\n"
    "words, darkness, the finale) with where the content uses it: rooms as floor/room,\n"
    "containers, enemies and items by id, the first six of each. What nothing uses says\n"
    "\"unused\". Enemies and items count where the world places them.\n"
    "Exit status: 0 the report, 1 with --strict when anything is unused, 2 bad arguments or\n"
    "content.\n";

// Every argument error is reported on stderr with status 2, matching a load fault here.
int usage(const std::string& line) {
    std::fprintf(stderr, "korven-content coverage: %s (see --help)\n", line.c_str());
    return 2;
}

}  // namespace

int coverage_command(int argc, char** argv) {
    std::optional<std::string> dir;
    bool strict = false;
    for (int index = 0; index < argc; ++index) {
        const std::string arg = argv[index];
        // Arguments are read in order, so a bad argument before --help returns the usage error
        // first. Example: "coverage A B --help" fails on B.
        if (arg == "--help" || arg == "-h") {
            std::fputs(kHelp, stdout);
            return 0;
        }
        // Any other word beginning with "-", and a second folder, are rejected.
        if (arg == "--strict")
            strict = true;
        else if (!arg.starts_with("-") && !dir)
            dir = arg;
        else
            return usage("unexpected argument " + arg);
    }
    if (!dir) return usage("no content folder given");
    return with_content(
        *dir,
        [&](std::shared_ptr<const content::ContentTables> tables) {
            // The mechanics are computed once and used both for the printed report and for the
            // --strict test.
            const std::vector<analysis::Mechanic> mechanics = analysis::coverage(*tables);
            for (const std::string& line : analysis::coverage_lines(mechanics))
                std::printf("%s\n", line.c_str());
            const bool unused =
                std::any_of(mechanics.begin(), mechanics.end(),
                            [](const auto& mechanic) { return mechanic.uses.empty(); });
            return strict && unused ? 1 : 0;
        },
        2);
}

}  // namespace korven::tools
