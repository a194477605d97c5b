/*
 * Runs the balance report from the command line. It parses the arguments after "balance" into a
 * content folder, a seed count and a JSON switch, loads the folder through with_content and hands
 * the tables to analysis::balance. The report is printed either as one JSON document or as the
 * lines of balance_table. A Stuck verdict prints a pointer to solve instead and gives status 1.
 * Usage errors go to stderr with status 2, and --help prints kHelp and returns 0 as soon as the
 * loop reaches it, unless an earlier argument was already refused.
 */
#include "tools/balance_command.h"

#include <cstdio>
#include <optional>
#include <string>

#include "engine/analysis/balance.h"
#include "tools/content_args.h"
#include "tools/content_start.h"

namespace korven::tools {

namespace {

// More seeds than this is a typing slip: the report would take minutes and say nothing new.
constexpr long kMostSeeds = 100'000;

constexpr const char* kHelp =
    "usage: korven-content balance DIR [--seeds N] [--json]\n"
    "\n"
    "Solves DIR as `solve` does, then fights every boss on the route, and the hardest ordinary\n"
    "enemy met on each floor, N times (200) with what the route gave the hero by then: its\n"
    "weapons, armour and healing, gold spent and boss rewards claimed. Gear lying in the rooms\n"
    "the route entered and in the containers it opened counts as carried, weight aside. Each\n"
    "fight starts at full hit points and is typed through the game's own rules on a seeded\n"
    "random source, so the same N gives the same report.\n"
    "\n"
    "The fighter readies its best weapon and worn items, hones its weapon before a boss when it\n"
    "has a WHETSTONE, heals below 40% of its hit points while it has healing, dodges a\n"
    "telegraphed heavy or fire blow, and otherwise strikes the weakest enemy in reach.\n"
    "\n"
    "Prints one row a fight: enemy, room, the hero's HP / ATK / DEF / SPD and weapon, the share\n"
    "of fights won, and the medians of turns, hit points left and healing items used. --json\n"
    "gives the same data as JSON.\n"
    "Exit status: 0 the report, 1 no route to fight along, 2 bad arguments or content.\n";

// Every usage error ends the command with status 2, the status kHelp gives for bad arguments.
int usage(const char* line) {
    std::fprintf(stderr, "korven-content balance: %s (see --help)\n", line);
    return 2;
}

}  // namespace

int balance_command(int argc, char** argv) {
    std::optional<std::string> dir;
    analysis::BalanceOptions options;
    bool json = false;
    // The loop starts at index 0 because argv holds only the arguments that follow "balance".
    for (int index = 0; index < argc; ++index) {
        const std::string arg = argv[index];
        if (arg == "--help" || arg == "-h") {
            std::fputs(kHelp, stdout);
            return 0;
        }
        if (arg == "--json") {
            json = true;
        } else if (arg == "--seeds") {
            // --seeds takes the next argument as its value; when there is none, the command fails
            // here instead of reading past argc.
            if (index + 1 >= argc) return usage("--seeds needs a number");
            // Only the range 1 to kMostSeeds is accepted, so 0, a negative count or 100001 is
            // refused, and the cast to int below cannot overflow.
            const std::optional<long> seeds = bounded_number(argv[++index], 1, kMostSeeds);
            if (!seeds) return usage("--seeds takes a whole number from 1 to 100000");
            options.seeds = static_cast<int>(*seeds);
        } else if (!arg.starts_with("-") && !dir) {
            dir = arg;
        } else {
            return usage(("unexpected argument " + arg).c_str());
        }
    }
    if (!dir) return usage("no content folder given");
    // The callback returns 1 for a Stuck verdict and 0 after printing, matching the exit statuses
    // the header documents.
    return with_content(
        *dir,
        [&](std::shared_ptr<const content::ContentTables> tables) {
            // The tables are moved into balance, so the callback must not use them after this
            // line.
            const analysis::BalanceReport report = analysis::balance(std::move(tables), options);
            if (report.verdict == analysis::Verdict::Stuck) {
                std::printf("STUCK: no route to fight along; `korven-content solve` says why\n");
                return 1;
            }
            if (json) {
                std::printf("%s\n", analysis::balance_json(report).c_str());
            } else {
                for (const std::string& line : analysis::balance_table(report))
                    std::printf("%s\n", line.c_str());
            }
            return 0;
        },
        2);
}

}  // namespace korven::tools
