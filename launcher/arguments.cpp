/*
 * Turns the command line into one of four requests and answers the two informational ones:
 * read_arguments picks the request from argv alone, and answer_request prints the help or version
 * text to `out`, or the usage line to `errors`, and gives the exit status. Neither touches any
 * file.
 */
#include "launcher/arguments.h"

#include <string>

namespace korven::launcher {

namespace {

constexpr std::string_view HELP_TEXT =
    "usage: korven [--help | --version]\n"
    "\n"
    "KORVEN, a turn-based text dungeon crawler. Started without arguments it keeps its\n"
    "files in the per-user install folder and opens the game: type commands such as\n"
    "START, LOOK, TAKE TORCH, OPEN CHEST or NORTH at the \"> \" prompt, HELP for the\n"
    "command list, QUIT (or Ctrl+C, or the end of input) to leave.\n"
    "\n"
    "At a terminal the line can be edited (arrows, Home, End, Ctrl+A/E/K/U/W), Up and\n"
    "Down recall earlier commands, and Tab completes commands and the names in view.\n"
    "\n"
    "  --help     show this text and exit\n"
    "  --version  show the version and the digest of the game it carries, and exit\n"
    "\n"
    "See korven(6) for the files and the environment it uses.\n";

void put(std::FILE* stream, std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fflush(stream);
}

}  // namespace

LaunchRequest read_arguments(int argc, const char* const* argv) {
    // No arguments, including an argc of zero, means play.
    if (argc <= 1) return LaunchRequest::Play;
    // More than one argument is misuse even when one of them is --help, and options must match
    // exactly, so "--HELP" or "-h" is misuse too.
    if (argc > 2) return LaunchRequest::Misuse;
    const std::string_view option = argv[1];
    if (option == "--help") return LaunchRequest::Help;
    if (option == "--version") return LaunchRequest::Version;
    return LaunchRequest::Misuse;
}

int answer_request(LaunchRequest request, std::string_view payload_digest, std::FILE* out,
                   std::FILE* errors) {
    switch (request) {
        case LaunchRequest::Help:
            put(out, HELP_TEXT);
            return 0;
        case LaunchRequest::Version:
            // KORVEN_VERSION is joined to the surrounding literals at compile time, and the digest
            // is appended as given.
            put(out,
                "korven " KORVEN_VERSION "\npayload SHA-256 " + std::string(payload_digest) + "\n");
            return 0;
        case LaunchRequest::Play:
        case LaunchRequest::Misuse:
            break;
    }
    put(errors, USAGE_LINE);
    return 2;
}

}  // namespace korven::launcher
