#pragma once

#include <cstdio>
#include <string_view>

namespace korven::launcher {

inline constexpr std::string_view USAGE_LINE = "usage: korven [--help | --version]\n";

// What the command line asks for. The game itself takes no arguments; the two options only
// answer questions about the executable, so they never unpack anything or start the game.
enum class LaunchRequest { Play, Help, Version, Misuse };

LaunchRequest read_arguments(int argc, const char* const* argv);

// Answers a request other than Play on the given streams and gives the exit status: 0 for
// --help and --version (on `out`), 2 for anything else (the usage line on `errors`).
int answer_request(LaunchRequest request, std::string_view payload_digest, std::FILE* out,
                   std::FILE* errors);

}  // namespace korven::launcher
