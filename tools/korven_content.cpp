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
#include "tools/content_start.h"
#include "tools/coverage_command.h"
#include "tools/map_command.h"
#include "tools/solve_command.h"

namespace {

std::string count(size_t n, std::string_view one, std::string_view many) {
    return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

int check(const char* dir) {
    return korven::tools::with_content(dir, [](auto tables) {
        auto world = korven::world::build_world(*tables, tables->SETTINGS);
        size_t rooms = 0;
        for (const auto& [id, floor] : world.floors)
            rooms += floor.rooms.size();
        std::printf("OK\n%s, %s, %s, %s, %s, %s\n",
                    count(world.floors.size(), "floor", "floors").c_str(),
                    count(rooms, "room", "rooms").c_str(),
                    count(tables->CONTAINER_DEFS.size(), "container", "containers").c_str(),
                    count(tables->ENEMY_DEFS.size(), "enemy", "enemies").c_str(),
                    count(tables->ITEM_DEFS.size(), "item", "items").c_str(),
                    count(world.vendors.size(), "vendor", "vendors").c_str());
        return 0;
    });
}

int usage() {
    std::fprintf(stderr, "usage: korven-content check DIR\n");
    std::fprintf(stderr, "       korven-content map DIR [--floor ID]\n");
    std::fprintf(stderr, "       korven-content solve DIR [--goal FLOOR/ROOM] [--max-states N]\n");
    std::fprintf(stderr, "       korven-content balance DIR [--seeds N] [--json]\n");
    std::fprintf(stderr, "       korven-content coverage DIR [--strict]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "check") == 0) return check(argv[2]);
    if (argc >= 2 && std::strcmp(argv[1], "map") == 0)
        return korven::tools::map_command(argc - 2, argv + 2);
    if (argc >= 2 && std::strcmp(argv[1], "solve") == 0)
        return korven::tools::solve_command(argc - 2, argv + 2);
    if (argc >= 2 && std::strcmp(argv[1], "balance") == 0)
        return korven::tools::balance_command(argc - 2, argv + 2);
    if (argc >= 2 && std::strcmp(argv[1], "coverage") == 0)
        return korven::tools::coverage_command(argc - 2, argv + 2);
    return usage();
}
