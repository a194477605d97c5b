#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/content_tables.h"

namespace korven::soak {

struct SoakOptions {
    std::uint64_t seed = 1;
    std::uint64_t commands = 20000;
    // The save round trip is the costliest check; every Nth command takes it (1: every one).
    std::uint64_t round_trip_every = 10;
    // Where the game's saves go: a folder of this run's own.
    std::filesystem::path package_dir;
    // Every line and its answer to standard output, to watch what random play does.
    bool trace = false;
    // A line on standard error after every this many commands (0: none), for long runs.
    std::uint64_t progress_every = 0;
};

// One broken invariant (or a command that threw) and the lines that led to it.
struct SoakFailure {
    std::uint64_t command_number = 0;  // 1-based, counted from the start of the run
    std::vector<std::string> problems;
    // The lines typed since the game last started afresh, the failing one last, and whether
    // that stretch began at the start menu rather than in play.
    std::vector<std::string> window;
    bool window_starts_at_menu = false;
};

struct SoakReport {
    std::uint64_t commands_run = 0;
    std::uint64_t new_games = 0;  // START, and QUIT taken as the program started again
    std::uint64_t loads = 0;
    std::uint64_t deaths = 0;
    std::uint64_t rooms_visited = 0;  // distinct rooms entered over the whole run
    std::optional<SoakFailure> failure;
};

// Plays the game from the start menu with random lines, checking every invariant after every
// command, until `commands` lines have been typed or one check fails.
SoakReport run_soak(std::shared_ptr<const content::ContentTables> tables,
                    const SoakOptions& options);

// The shortest stretch of the failure's window found (within a bounded number of replays) that
// still breaks an invariant when typed into a new game with the same seed; the window itself
// when no shorter one does, and nothing when even the window does not fail on its own (it then
// depends on a save written before it).
std::optional<std::vector<std::string>> minimise(
    std::shared_ptr<const content::ContentTables> tables, const SoakOptions& options,
    const SoakFailure& failure);

}  // namespace korven::soak
