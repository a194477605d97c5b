/*
 * Reads transcript files and plays them. read_transcript splits a file into a header (world:,
 * draws:, blank lines and # comments) and a screen, which starts at the first prompt line and runs
 * to the end; each prompt line also gives a typed line. play_transcript feeds those lines to the
 * session loop with the scripted draws, then cuts the output at its first prompt for comparison.
 */
#include "transcripts/transcript.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/content/content_tables.h"
#include "engine/presentation/scripted_console.h"
#include "engine/session/session.h"

namespace korven::testing {
namespace {

constexpr std::string_view PROMPT = "> ";

// A console on strings that shows each typed line after its prompt, as a terminal echoes it.
class EchoingConsole : public presentation::ScriptedConsole {
  public:
    using ScriptedConsole::ScriptedConsole;
    // Echoing each line read puts the typed text after its prompt, as a transcript file records
    // it; at the end of input nothing is written.
    std::optional<std::string> read_line() override {
        std::optional<std::string> line = ScriptedConsole::read_line();
        if (line) write(*line + "\n");
        return line;
    }
};

std::string trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

int number(const std::string& text, const std::string& where) {
    std::size_t used = 0;
    try {
        const int value = std::stoi(text, &used);
        // The whole text must be the number, so "30x" is refused; the throws stoi makes on invalid
        // or out-of-range text end in the same error.
        if (used == text.size()) return value;
    } catch (const std::exception&) {
    }
    throw TranscriptError(where + ": \"" + text + "\" is not a whole number");
}

// "1..100 = 30"
Draw read_draw(const std::string& text, const std::string& where) {
    const auto dots = text.find("..");
    const auto equals = text.find('=');
    // The '=' must come after the '..'. For example, " 1..100 = 30" gives low 1, high 100 and
    // value 30 once each part is trimmed.
    if (dots == std::string::npos || equals == std::string::npos || equals < dots)
        throw TranscriptError(where + ": a draw is written LOW..HIGH = VALUE, not \"" + text +
                              "\"");
    return {number(trim(text.substr(0, dots)), where),
            number(trim(text.substr(dots + 2, equals - dots - 2)), where),
            number(trim(text.substr(equals + 1)), where)};
}

std::string without_final_line_ends(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

}  // namespace

Transcript read_transcript(const std::filesystem::path& file,
                           const std::filesystem::path& fixtures_dir) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw TranscriptError(file.string() + ": cannot be read");
    Transcript transcript;
    bool in_screen = false;
    bool world_named = false;
    std::string line;
    for (int number_of_line = 1; std::getline(in, line); ++number_of_line) {
        const std::string where = file.filename().string() + ":" + std::to_string(number_of_line);
        const bool typed = line.starts_with(PROMPT) || line == ">";
        // Once a typed line has been seen, every later line belongs to the screen, even a blank
        // line, a '#' line or one that looks like a header.
        in_screen = in_screen || typed;
        if (in_screen) {
            // A prompt answered with an empty line may have lost its trailing space.
            if (line == ">") line = PROMPT;
            if (typed) transcript.typed.push_back(line.substr(PROMPT.size()));
            transcript.screen += line + "\n";
            continue;
        }
        if (trim(line).empty() || line.starts_with("#")) continue;
        const auto colon = line.find(':');
        // A line with no colon is taken whole as its key, so it fails below as an unknown line.
        const std::string key = colon == std::string::npos ? line : trim(line.substr(0, colon));
        const std::string value = colon == std::string::npos ? "" : trim(line.substr(colon + 1));
        if (key == "world") {
            transcript.world = fixtures_dir / value;
            world_named = true;
        } else if (key == "draws") {
            // Several draws: lines add to one list in file order.
            std::stringstream list(value);
            for (std::string draw; std::getline(list, draw, ',');)
                transcript.draws.push_back(read_draw(draw, where));
        } else {
            throw TranscriptError(where + ": \"" + line +
                                  "\" is neither world:, draws:, a comment nor a typed line");
        }
    }
    if (!world_named) throw TranscriptError(file.string() + ": names no world");
    if (transcript.typed.empty()) throw TranscriptError(file.string() + ": types nothing");
    // Trailing line ends are dropped from both the written and the played screen, so blank lines
    // at the end of a file don't count.
    transcript.screen = without_final_line_ends(std::move(transcript.screen));
    return transcript;
}

Played play_transcript(const Transcript& transcript) {
    std::string input;
    for (const std::string& line : transcript.typed)
        input += line + "\n";
    EchoingConsole console(input);
    ScriptedRng rng;
    for (const Draw& draw : transcript.draws)
        rng.add_draw(draw.low, draw.high, draw.value);

    world::Game game(content::start_up(transcript.world));
    // This is set before the run, so every draw in the session goes through the script. rng
    // outlives game and is destroyed when this function returns, which reports any draw left over.
    game.rng = &rng;
    session::run(game, console);

    // The title and the menu come before the first prompt: every session shows them alike.
    const std::string& output = console.output();
    // For example, output "TITLE\n> LOOK" finds "\n> " at 5, so the screen starts at 6, the
    // prompt; output with no prompt at all gives an empty screen.
    std::size_t first_prompt = output.starts_with(PROMPT) ? 0 : output.find("\n> ");
    first_prompt = first_prompt == std::string::npos ? output.size()
                   : first_prompt == 0               ? 0
                                                     : first_prompt + 1;
    return {without_final_line_ends(output.substr(first_prompt)), !game.running};
}

std::vector<std::filesystem::path> find_transcripts(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
        if (entry.is_regular_file() && entry.path().extension() == ".transcript")
            files.push_back(entry.path());
    // Directory order is unspecified, so sorting keeps the order and names of the tests the same
    // from run to run.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace korven::testing
