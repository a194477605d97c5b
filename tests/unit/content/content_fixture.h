#pragma once

// Helpers shared by the content and world suites: the minimal fixture world as a content map,
// and throw-away copies of a fixture folder for tests that need real files.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/content_loader.h"
#include "engine/content/content_tables.h"
#include "engine/content/json.h"

namespace korven::test {

inline std::filesystem::path fixture_dir(const std::string& name) {
    return std::filesystem::path(KORVEN_FIXTURES_DIR) / name;
}

// The minimal fixture world as a content map. Read with the JSON library's own parser rather
// than ours, so a fault in our reader shows in the reader's tests and not everywhere.
inline Json minimal_content() {
    static const Json cached = [] {
        Json content = Json::object();
        for (const auto& file : content::CONTENT_FILES) {
            std::ifstream in(fixture_dir("minimal") / file.file);
            content[std::string(file.section)] = Json::parse(in);
        }
        return content;
    }();
    return cached;
}

// One change to a content map, applied to a fresh copy of the minimal world.
using Mutation = std::function<void(Json&)>;

inline Json minimal_content_with(const Mutation& change) {
    Json content = minimal_content();
    change(content);
    return content;
}

// Shorthands for the places mutations reach into.
inline Json& room(Json& content, const std::string& floor, const std::string& id) {
    return content["rooms"][floor]["rooms"][id];
}

// Tables formed from a content map without validating it first.
inline std::shared_ptr<const content::ContentTables> tables_from(Json content) {
    return content::form_tables(std::move(content));
}

inline std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A copy of a fixture folder in a fresh temporary folder, removed again at the end of the test.
class TempContentDir {
  public:
    explicit TempContentDir(const std::string& fixture = "minimal") {
        std::string pattern = (std::filesystem::temp_directory_path() / "korven-test-XXXXXX");
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (mkdtemp(buffer.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        // Messages name the folder with links resolved, so tests compare against that form.
        path_ = std::filesystem::canonical(buffer.data());
        if (!fixture.empty()) {
            for (const auto& entry : std::filesystem::directory_iterator(fixture_dir(fixture)))
                std::filesystem::copy_file(entry.path(), path_ / entry.path().filename());
        }
    }
    ~TempContentDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempContentDir(const TempContentDir&) = delete;
    TempContentDir& operator=(const TempContentDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

    void write(const std::string& name, const std::string& text) const {
        std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
        out << text;
    }
    void remove(const std::string& name) const { std::filesystem::remove(path_ / name); }

  private:
    std::filesystem::path path_;
};

}  // namespace korven::test
