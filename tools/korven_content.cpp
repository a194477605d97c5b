// Content authors' tool: checks a content folder exactly as the game's start-up does.
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <string_view>

#include "engine/content/content_tables.h"
#include "engine/content/errors.h"
#include "engine/world/world.h"
#include "tools/balance_command.h"
#include "tools/check_command.h"
#include "tools/content_start.h"
#include "tools/coverage_command.h"
#include "tools/map_command.h"
#include "tools/solve_command.h"

namespace {

// Prints every subcommand's form to stderr and gives status 2, the same status the subcommands use
// for bad arguments.
int usage() {
    std::fprintf(stderr, "usage: korven-content check DIR [--strict]\n");
    std::fprintf(stderr, "       korven-content map DIR [--floor ID]\n");
    std::fprintf(stderr,
                 "       korven-content solve DIR [--goal FLOOR/ROOM] [--every-room] "
                 "[--max-states N] [--fair]\n");
    std::fprintf(stderr, "       korven-content balance DIR [--seeds N] [--json]\n");
    std::fprintf(stderr, "       korven-content coverage DIR [--strict]\n");
    return 2;
}

}  // namespace

// The word after the program name picks the subcommand. That subcommand receives only the
// arguments after its own name, so its index 0 is the first argument given to it.
int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "check") == 0)
        return korven::tools::check_command(argc - 2, argv + 2);
    if (argc >= 2 && std::strcmp(argv[1], "map") == 0)
        return korven::tools::map_command(argc - 2, argv + 2);
    if (argc >= 2 && std::strcmp(argv[1], "solve") == 0)
        return korven::tools::solve_command(argc - 2, argv + 2);
    if (argc >= 2 && std::strcmp(argv[1], "balance") == 0)
        return korven::tools::balance_command(argc - 2, argv + 2);
    if (argc >= 2 && std::strcmp(argv[1], "coverage") == 0)
        return korven::tools::coverage_command(argc - 2, argv + 2);
    // No subcommand word, or one not matched above, prints the usage and gives 2.
    return usage();
}
