#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "transcripts/transcript.h"

namespace korven::testing {
namespace {

const std::filesystem::path kTranscripts = KORVEN_TRANSCRIPTS_DIR;
const std::filesystem::path kFixtures = KORVEN_FIXTURES_DIR;

// Each transcript is a test of its own, named for its path: explore/look_room.transcript is
// explore_look_room.
class Transcripts : public ::testing::TestWithParam<std::filesystem::path> {};

// Where two screens part: the first line that differs, as "line N: written / played".
std::string first_difference(const std::string& written, const std::string& played) {
    std::istringstream a(written);
    std::istringstream b(played);
    std::string left;
    std::string right;
    for (int line = 1;; ++line) {
        const bool more_left = static_cast<bool>(std::getline(a, left));
        const bool more_right = static_cast<bool>(std::getline(b, right));
        if (!more_left && !more_right) return "none";
        if (more_left != more_right || left != right)
            return "screen line " + std::to_string(line) +
                   ":\n  written: " + (more_left ? left : "(the end)") +
                   "\n  played:  " + (more_right ? right : "(the end)");
    }
}

TEST_P(Transcripts, PlayAsWritten) {
    const Transcript transcript = read_transcript(GetParam(), kFixtures);
    const Played played = play_transcript(transcript);
    // The whole screen as played, ready to be checked and copied into the file.
    if (played.screen != transcript.screen)
        ADD_FAILURE() << "the screen differs at "
                      << first_difference(transcript.screen, played.screen)
                      << "\nThe screen as played:\n"
                      << played.screen;
    EXPECT_TRUE(played.ended) << "the typed lines ran out before the game ended: end with QUIT";
}

std::string test_name(const ::testing::TestParamInfo<std::filesystem::path>& info) {
    std::string name = std::filesystem::relative(info.param, kTranscripts).replace_extension();
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Files, Transcripts, ::testing::ValuesIn(find_transcripts(kTranscripts)),
                         test_name);

// The harness itself, on transcripts written here.
class TranscriptFile : public ::testing::Test {
  protected:
    // ctest runs each test in a process of its own, side by side: each writes its own file.
    std::filesystem::path write(const std::string& text) {
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        const auto path = std::filesystem::path(::testing::TempDir()) /
                          (name + "." + std::to_string(::getpid()) + ".transcript");
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
};

TEST_F(TranscriptFile, ReadsWorldDrawsTypedLinesAndTheScreen) {
    const Transcript transcript = read_transcript(write("# What it shows.\n"
                                                        "world: minimal\n"
                                                        "draws: 1..100 = 30, 1..6 = 6\n"
                                                        "draws: 0..1 = 0\n"
                                                        "\n"
                                                        "> LOOK\n"
                                                        "CAMP\n"
                                                        "\n"
                                                        ">\n"
                                                        "> QUIT\n"
                                                        "QUIT.\n\n\n"),
                                                  kFixtures);
    EXPECT_EQ(transcript.world, kFixtures / "minimal");
    ASSERT_EQ(transcript.draws.size(), 3u);
    EXPECT_EQ(transcript.draws[1].low, 1);
    EXPECT_EQ(transcript.draws[1].high, 6);
    EXPECT_EQ(transcript.draws[1].value, 6);
    EXPECT_EQ(transcript.typed, (std::vector<std::string>{"LOOK", "", "QUIT"}));
    EXPECT_EQ(transcript.screen, "> LOOK\nCAMP\n\n> \n> QUIT\nQUIT.");
}

TEST_F(TranscriptFile, RefusesWhatItCannotRead) {
    const char* faults[] = {
        "> LOOK\n",                                // no world
        "world: minimal\n",                        // nothing typed
        "world: minimal\ndraws: 1-6 = 2\n> Q\n",   // a draw without ..
        "world: minimal\ndraws: 1..6 = x\n> Q\n",  // a value that is no number
        "world: minimal\nseed: 4\n> Q\n",          // an unknown header line
    };
    for (const char* text : faults)
        EXPECT_THROW(read_transcript(write(text), kFixtures), TranscriptError) << text;
}

// A draw the script lists but the session never makes fails the transcript.
TEST_F(TranscriptFile, ADrawLeftOverFailsTheTranscript) {
    const Transcript transcript =
        read_transcript(write("world: minimal\ndraws: 1..6 = 2\n> QUIT\nQUIT.\n"), kFixtures);
    EXPECT_NONFATAL_FAILURE(play_transcript(transcript), "1..6 = 2 was never made");
}

}  // namespace
}  // namespace korven::testing
