/*
 * Runs the `check` subcommand. It reads the arguments and confirms the folder exists, then loads
 * the folder through with_content, passing a positions table the loader fills. When loading
 * succeeds, it builds the world to print counts and then prints each warning as a file:line:column
 * line. Rooms and vendors are counted from the built world; containers, enemies and items are
 * counted from the tables' definitions.
 */
#include "tools/check_command.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/content/json_reader.h"
#include "engine/world/world.h"
#include "tools/check/warnings.h"
#include "tools/content_start.h"

namespace korven::tools {
namespace {

// Example: count(1, "floor", "floors") gives "1 floor"; count(0, ...) gives "0 floors".
std::string count(size_t n, std::string_view one, std::string_view many) {
    return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

int check(const std::string& dir, bool strict) {
    // The table is declared outside the lambda because with_content fills it through its address
    // during loading, and the lambda then reads it by reference to place each warning.
    content::JsonPositions positions;
    return with_content(
        dir,
        [&](auto tables) {
            auto world = world::build_world(*tables, tables->SETTINGS);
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
            const std::vector<Warning> warnings = content_warnings(tables, positions);
            for (const Warning& warning : warnings)
                std::printf("%s\n", warning.line().c_str());
            // Warnings never change the status without --strict; load faults give 1 from
            // with_content's fault status.
            return strict && !warnings.empty() ? 1 : 0;
        },
        1, &positions);
}

}  // namespace

int check_command(int argc, char** argv) {
    std::string dir;
    bool strict = false;
    // The first argument not starting with "--" is the folder. A second one, or any other "--"
    // word, stops with status 2.
    for (int i = 0; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--strict") {
            strict = true;
        } else if (!arg.starts_with("--") && dir.empty()) {
            dir = arg;
        } else {
            std::fprintf(stderr, "korven-content check: unknown argument %s\n", argv[i]);
            return 2;
        }
    }
    if (dir.empty()) {
        std::fprintf(stderr, "usage: korven-content check DIR [--strict]\n");
        return 2;
    }
    // The error_code overload keeps is_directory from throwing; a file system error is treated as
    // no folder.
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        std::fprintf(stderr, "korven-content check: no content folder at %s\n", dir.c_str());
        return 2;
    }
    // Any std::exception that leaves check is reported on one line with status 2.
    try {
        return check(dir, strict);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "korven-content check: %s\n", e.what());
        return 2;
    }
}

}  // namespace korven::tools
