#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/world/game.h"

// Walkthroughs: a command script played through the real session on a seeded random source,
// from the start menu as deep as the script goes. The format is described in README.md beside
// this file.

namespace korven::testing {

// One line of a script that does something: a command to type, or a check of what happened.
struct ScriptStep {
    enum class Kind { Command, Expect, Where, Boss };
    Kind kind = Kind::Command;
    std::string text;  // the command, the expected line, "floor/room" or the boss's enemy id
    int line = 0;      // where it stands in the script file, counted from 1
    std::string file;  // the name of that script file
};

struct Walkthrough {
    std::filesystem::path file;
    std::filesystem::path world;  // the content folder
    std::uint64_t seed = 0;
    std::vector<ScriptStep> steps;
};

class WalkthroughError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Reads a script. `world: shipped` names the shipped content; any other name a folder under
// `fixtures_dir`. `from: NAME@LINE` takes the world, the seed and the steps up to LINE of the
// script NAME beside this one, so a script can branch from another where a choice is made.
Walkthrough read_walkthrough(const std::filesystem::path& file,
                             const std::filesystem::path& shipped_dir,
                             const std::filesystem::path& fixtures_dir);

// What one typed command showed, as a player on a pipe sees it.
struct CommandShown {
    const ScriptStep* step;
    std::string screen;  // the output lines, without prompt or echo
    std::string where;   // "floor/room ROOM NAME" after the command
    int hp = 0, max_hp = 0;
    const world::Game* game = nullptr;  // the game as the command left it
};

struct WalkthroughOutcome {
    // Empty when every command was accepted and every check held; otherwise what went wrong
    // first, with the script line, the room and the last lines shown.
    std::string failure;
    int commands_played = 0;
    std::vector<std::string> bosses_fought;  // enemy ids, in the order their fights began
};

// Plays the script. `shown` (optional) sees every command as it is played, for a driver that
// prints the whole session; with `keep_going` the play goes on past failed checks, so an author
// sees everything the script does at once (the first failure is still the one reported).
WalkthroughOutcome play_walkthrough(const Walkthrough& walkthrough,
                                    const std::function<void(const CommandShown&)>& shown = {},
                                    bool keep_going = false);

}  // namespace korven::testing
