#pragma once

#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/content_tables.h"
#include "engine/content/json_reader.h"

namespace korven::tools {

// One thing an author most likely did not mean, at the place in the file where it was written.
struct Warning {
    std::string file;  // "rooms.json"
    content::TextPosition at;
    std::string text;  // what is wrong and what to do

    std::string line() const;  // "rooms.json:120:9: unknown key `dakr` in room f3_r2; ..."
};

// Collects warnings at paths of the content map (section name first), finding their places.
class WarningSink {
  public:
    explicit WarningSink(const content::JsonPositions& positions) : positions_(positions) {}

    void add(const std::string& path, std::string text);
    void add(std::initializer_list<std::string_view> path, std::string text) {
        add(content::JsonPositions::path(path), std::move(text));
    }

    // Every warning, by file in the order the game reads them, then by place.
    std::vector<Warning> take();

  private:
    const content::JsonPositions& positions_;
    std::vector<Warning> warnings_;
};

// Every warning for content that loaded and passed validation, in file and place order.
std::vector<Warning> content_warnings(std::shared_ptr<const content::ContentTables> tables,
                                      const content::JsonPositions& positions);

// The families of warnings, each over the whole content.
void warn_unknown_keys(const Json& content, WarningSink& sink);
void warn_places(const content::ContentTables& tables, WarningSink& sink);
void warn_locks(const content::ContentTables& tables, WarningSink& sink);
void warn_untypeable_names(std::shared_ptr<const content::ContentTables> tables, WarningSink& sink);

// The spelling nearest to `key` among `known` when it is close enough to be a slip of the
// fingers (a letter missed, added, changed, or two swapped); empty otherwise.
std::string_view nearest_key(std::string_view key, std::span<const std::string_view> known);

}  // namespace korven::tools
