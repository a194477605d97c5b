// The save through the real korven executable: written at an altar into the install folder,
// kept when a new payload is unpacked over the old one, and found again by LOAD.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "process.h"

namespace korven::e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string read_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_text(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

class SaveE2eTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "korven-save-e2e-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        base_ = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(base_, ignored);
    }

    // The game's output for `input`, after checking that it ended well.
    std::string run(const std::string& input) {
        std::map<std::string, std::string> environment{{"LOCALAPPDATA", base_.string()}};
#ifdef KORVEN_SANITIZED_BUILD
        environment["ASAN_OPTIONS"] = "detect_leaks=0";
#endif
        Process game(KORVEN_EXECUTABLE, environment);
        game.write(input);
        game.close_input();
        EXPECT_EQ(game.wait_for(60s), 0) << game.errors();
        return game.out();
    }

    fs::path at(const std::string& relative) const {
        return base_ / "KORVEN" / relative;
    }

  private:
    fs::path base_;
};

TEST_F(SaveE2eTest, ASaveMadeAtAnAltarSurvivesANewPayload) {
    run("");
    const fs::path save_file = at("app/KORVEN/saves/korven_save.json");
    // A hand-written save that only places the hero at the first shrine: loading fills in the
    // rest from the authored world, and the hero kneels there.
    write_text(save_file, R"({"player": {"floor_id": "floor_1", "room_id": "f1_r7"}})");
    const std::string kneeling = run("LOAD\nSAVE\nQUIT\n");
    EXPECT_NE(kneeling.find("YOUR PROGRESS HAS BEEN RESTORED."), std::string::npos) << kneeling;
    EXPECT_NE(kneeling.find("YOUR PROGRESS HAS BEEN SAVED: " + save_file.string()),
              std::string::npos)
        << kneeling;
    const std::string saved = read_text(save_file);
    const nlohmann::json written = nlohmann::json::parse(saved);
    EXPECT_EQ(written["player"]["last_altar_room_id"], "f1_r7");
    EXPECT_EQ(written["player"]["hp"], written["player"]["max_hp"]);
    EXPECT_NE(saved.back(), '\n');

    write_text(at(".bundle-version"), "a stamp from an older payload\n");
    const std::string loaded = run("LOAD\nQUIT\n");
    EXPECT_EQ(read_text(save_file), saved);
    EXPECT_FALSE(fs::exists(at(".carried-save")));
    EXPECT_NE(loaded.find("YOUR PROGRESS HAS BEEN RESTORED."), std::string::npos) << loaded;
    EXPECT_NE(loaded.find("SHRINE OF THE FALLEN SUN"), std::string::npos) << loaded;
}

}  // namespace
}  // namespace korven::e2e
