#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/scripted_rng.h"

// Transcripts: one scripted session per file, the screen a player would see with the lines
// they typed. The format is described in README.md beside this file.

namespace korven::testing {

struct Transcript {
    std::filesystem::path world;     // the content folder the session is played on
    std::vector<Draw> draws;         // what the random source answers, in order
    std::vector<std::string> typed;  // the lines typed, in order
    std::string screen;              // the expected screen from the first prompt on
};

// A file that does not follow the format.
class TranscriptError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Reads a transcript; `world:` names a folder under `fixtures_dir`.
Transcript read_transcript(const std::filesystem::path& file,
                           const std::filesystem::path& fixtures_dir);

struct Played {
    std::string screen;  // from the first prompt on, typed lines shown after their prompts
    bool ended = false;  // the game stopped running before the typed lines ran out
};

// Plays the transcript's lines through the session loop on a scripted console, with the
// scripted draws as the game's random source (the test fails on an unexpected or unused draw).
Played play_transcript(const Transcript& transcript);

// Every transcript file below `dir`, sorted.
std::vector<std::filesystem::path> find_transcripts(const std::filesystem::path& dir);

}  // namespace korven::testing
