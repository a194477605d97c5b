#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/content/json.h"

namespace korven::content {

struct ContentFile {
    std::string_view section;
    std::string_view file;
};

// The order in which the files are read, and so which fault is reported first.
inline constexpr std::array<ContentFile, 10> CONTENT_FILES{{
    {"rooms", "rooms.json"},
    {"containers", "containers.json"},
    {"enemies", "enemies.json"},
    {"items", "items.json"},
    {"helms", "helms.json"},
    {"armors", "armors.json"},
    {"accessories", "accessories.json"},
    {"weapons", "weapons.json"},
    {"vendors", "vendors.json"},
    {"settings", "settings.json"},
}};

// The folder as messages name it: absolute, with links resolved where they exist.
std::filesystem::path absolute_content_dir(const std::filesystem::path& dir);

class JsonPositions;
struct ContentTables;

// One file's top-level object, or ContentLoadError. With `positions`, also where its keys stand.
Json load_json_file(const std::filesystem::path& path, JsonPositions* positions = nullptr);

// The text of a file already read, as load_json_file judges it; `shown` names the file in
// messages. Lets a caller that holds the text in memory (the fuzz targets) skip the disk.
Json parse_content_file(std::string text, const std::string& shown,
                        JsonPositions* positions = nullptr);

// Section name -> top-level object, in the table's order; stops at the first fault. With
// `positions`, also where every key stands, by paths that begin with the section name.
Json load_content(const std::filesystem::path& content_dir, JsonPositions* positions = nullptr);

// The whole content start-up, as `start_up` does it, also recording where every key of the files
// stands (for the authors' tool; the game never asks for positions).
std::shared_ptr<const ContentTables> start_up(const std::filesystem::path& content_dir,
                                              JsonPositions& positions);

}  // namespace korven::content
