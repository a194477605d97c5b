// Random play on the shipped world with every invariant checked after every command.
//
//   korven-soak [--seed N] [--commands N] [--round-trip-every N] [--content DIR] [--trace]
//               [--progress-every N]
//
// SOAK_SEED and SOAK_COMMANDS stand in for the first two. A failure prints the seed, the
// problems, the lines that led to them (shortened where a replay allows) and exits with 1.

#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

#include "engine/content/content_tables.h"
#include "tests/soak/soak_run.h"

namespace {

namespace fs = std::filesystem;

// Parses a whole decimal number and exits with status 2, like the other usage errors, when the
// text is empty, has anything after the digits (so "12x" stops at the x and is refused) or is out
// of range, which strtoull reports through errno.
std::uint64_t number(const char* text, const char* what) {
    char* end = nullptr;
    // strtoull sets errno only on failure, so a value left over from an earlier call would
    // otherwise make a good number look out of range.
    errno = 0;
    const unsigned long long value = std::strtoull(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0') {
        std::cerr << "korven-soak: " << what << " must be a whole number, not " << text << "\n";
        std::exit(2);
    }
    return value;
}

// Each line is printed with a "  > " prompt in front, so the printed lines read like a typed
// session.
void print_lines(const std::vector<std::string>& lines) {
    for (const std::string& line : lines)
        std::cout << "  > " << line << "\n";
}

}  // namespace

int main(int argc, char** argv) {
    korven::soak::SoakOptions options;
    // The content folder is fixed when the program is built; --content replaces it.
    fs::path content_dir = KORVEN_SHIPPED_CONTENT_DIR;
    // The environment is read before the arguments, so a --seed or --commands flag overrides
    // SOAK_SEED or SOAK_COMMANDS.
    if (const char* seed = std::getenv("SOAK_SEED"); seed != nullptr && *seed != '\0')
        options.seed = number(seed, "SOAK_SEED");
    if (const char* commands = std::getenv("SOAK_COMMANDS"); commands != nullptr && *commands)
        options.commands = number(commands, "SOAK_COMMANDS");
    // --trace is the only flag without a value; every other flag takes the next argument, which is
    // why i moves on twice for them.
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (flag == "--trace") {
            options.trace = true;
            continue;
        }
        // A value flag given last ends the run with status 2 rather than reading past argv.
        if (i + 1 >= argc) {
            std::cerr << "korven-soak: " << flag << " wants a value\n";
            return 2;
        }
        const char* value = argv[++i];
        if (flag == "--seed") {
            options.seed = number(value, "--seed");
        } else if (flag == "--commands") {
            options.commands = number(value, "--commands");
        } else if (flag == "--round-trip-every") {
            options.round_trip_every = number(value, "--round-trip-every");
        } else if (flag == "--progress-every") {
            options.progress_every = number(value, "--progress-every");
        } else if (flag == "--content") {
            content_dir = value;
        } else {
            std::cerr << "korven-soak: unknown option " << flag << "\n";
            return 2;
        }
    }

    // Saves are flushed to the disk; in memory that costs nothing, and the soak is about the
    // game, not the disk.
    std::error_code no_shm;
    // /dev/shm is used only when it is a directory the program may write to; the error_code form
    // keeps is_directory from throwing on systems that lack it.
    const fs::path scratch = fs::is_directory("/dev/shm", no_shm) && ::access("/dev/shm", W_OK) == 0
                                 ? fs::path("/dev/shm")
                                 : fs::temp_directory_path();
    // mkdtemp replaces the trailing XXXXXX in place, hence a writable string passed through
    // data(); each run gets a fresh folder of its own.
    std::string pattern = (scratch / "korven-soak-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::perror("korven-soak: temporary folder");
        return 2;
    }
    options.package_dir = pattern;

    // 0 when the run passes, 1 when an invariant breaks, 2 for a usage, setup or thrown error.
    int status = 0;
    try {
        auto tables = korven::content::start_up(content_dir);
        const auto started = std::chrono::steady_clock::now();
        korven::soak::SoakReport report = korven::soak::run_soak(tables, options);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::cout << "seed " << options.seed << ": " << report.commands_run << " commands in "
                  << seconds << " s (" << static_cast<std::uint64_t>(report.commands_run / seconds)
                  << "/s), " << report.new_games << " new games, " << report.loads << " loads, "
                  << report.deaths << " deaths, " << report.rooms_visited << " rooms visited\n";
        if (report.failure) {
            const korven::soak::SoakFailure& failure = *report.failure;
            // The hint passes the failing command's number as --commands, so a second run with
            // that seed stops right at the failure.
            std::cout << "INVARIANT BROKEN at command " << failure.command_number << " (seed "
                      << options.seed << "; repeat with --seed " << options.seed << " --commands "
                      << failure.command_number << "):\n";
            for (const std::string& problem : failure.problems)
                std::cout << "  " << problem << "\n";
            std::cout << "lines since the game last started afresh ("
                      << (failure.window_starts_at_menu ? "at the menu" : "in play") << "):\n";
            print_lines(failure.window);
            // minimise gives nothing when the window is too long or does not fail on its own; only
            // the full window is printed then.
            if (auto shortest = korven::soak::minimise(tables, options, failure)) {
                std::cout << "a shorter stretch that fails from a new game with the same seed:\n";
                print_lines(*shortest);
            }
            status = 1;
        }
    } catch (const std::exception& error) {
        std::cerr << "korven-soak: " << error.what() << "\n";
        status = 2;
    }
    // Errors while removing the folder are ignored so that cleanup never changes the exit status.
    std::error_code ignored;
    fs::remove_all(options.package_dir, ignored);
    return status;
}
