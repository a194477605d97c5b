#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/content/content_tables.h"
#include "engine/parser/command_parser.h"
#include "engine/save/save_file.h"
#include "engine/session/dispatch.h"
#include "engine/world/game.h"
#include "engine/world/rng.h"

namespace korven::testing {

namespace fs = std::filesystem;

// A package folder of the test's own, so tests running side by side never share a save; the
// save functions point at it while the test runs.
class SaveFolder {
  public:
    SaveFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        package_ =
            fs::temp_directory_path() / ("korven_save_" + name + "_" + std::to_string(::getpid()));
        fs::remove_all(package_);
        fs::create_directories(package_);
        save::set_package_dir(package_);
    }
    ~SaveFolder() {
        std::error_code ignored;
        fs::permissions(package_ / "saves", fs::perms::owner_all, ignored);
        fs::remove_all(package_, ignored);
    }
    SaveFolder(const SaveFolder&) = delete;
    SaveFolder& operator=(const SaveFolder&) = delete;

    const fs::path& package() const { return package_; }
    fs::path file() const { return package_ / "saves" / "korven_save.json"; }

  private:
    fs::path package_;
};

inline std::string read_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void write_text(const fs::path& path, std::string_view text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A small world with a camp (chest, vendor), a chapel altar and a crypt behind a door, where a
// one-hit ghoul with a non-ASCII name waits; the hero's name holds characters outside ASCII too.
inline std::shared_ptr<const content::ContentTables> chapel_content() {
    static auto tables = content::start_up(fs::path(KORVEN_FIXTURES_DIR) / "chapel");
    return tables;
}

inline std::shared_ptr<const content::ContentTables> shipped_content() {
    static auto tables = content::start_up(fs::path(KORVEN_SHIPPED_CONTENT_DIR));
    return tables;
}

// Every draw answers its lowest value: fights go the same way on every run.
class LowestRng : public world::Rng {
  public:
    int randint(int low, int /*high*/) override { return low; }
};

// One line typed in play; the turn counter moves as the loop would move it.
inline world::CommandResult play(world::Game& game, std::string_view line) {
    return session::resolve(game, parser::parse_command(line));
}

}  // namespace korven::testing
