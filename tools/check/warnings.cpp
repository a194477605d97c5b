/*
 * Turns warnings raised at content-map paths into warnings at a file, line and column, and finds
 * near-miss spellings for keys. A path is one string: a leading separator character, then parts
 * split by NUL characters, with the section first. add maps the section to its file through
 * CONTENT_FILES and looks up the path's recorded place, trimming trailing parts until one is
 * found. content_warnings runs the four warning families into one sink. take then sorts the
 * warnings by the order of CONTENT_FILES, then by line and column.
 */
#include "tools/check/warnings.h"

#include <algorithm>
#include <tuple>

#include "engine/content/content_loader.h"

namespace korven::tools {

std::string Warning::line() const {
    return file + ":" + std::to_string(at.line) + ":" + std::to_string(at.column) + ": " + text;
}

void WarningSink::add(const std::string& path, std::string text) {
    // The first part of a path is the section; the place is that of the deepest part recorded.
    const size_t section_end = path.find('\0', 1);
    const std::string_view section = std::string_view(path).substr(1, section_end - 1);
    std::string file(section);
    // A section that no entry names keeps its own name as the file; if several entries match, the
    // last one wins.
    for (const auto& entry : content::CONTENT_FILES)
        if (entry.section == section) file = std::string(entry.file);
    std::string at = path;
    const content::TextPosition* place = positions_.find(at);
    // Trimming never goes shorter than the section itself. Example: a path of section "rooms",
    // room "f3_r2" and key "dakr" with no place recorded for the key tries the room's path, then
    // the section's path alone.
    while (place == nullptr && at.size() > section_end && section_end != std::string::npos) {
        at.resize(at.rfind('\0'));
        place = positions_.find(at);
    }
    // A warning with no recorded place at any level still appears, at 1:1.
    warnings_.push_back(
        {std::move(file), place ? *place : content::TextPosition{1, 1}, std::move(text)});
}

std::vector<Warning> WarningSink::take() {
    // Files missing from CONTENT_FILES rank after every listed file.
    auto file_rank = [](const std::string& file) {
        for (size_t i = 0; i < content::CONTENT_FILES.size(); ++i)
            if (content::CONTENT_FILES[i].file == file) return i;
        return content::CONTENT_FILES.size();
    };
    // A stable sort keeps warnings at the same file and place in the order they were added.
    std::stable_sort(warnings_.begin(), warnings_.end(), [&](const Warning& a, const Warning& b) {
        return std::tuple(file_rank(a.file), a.at.line, a.at.column) <
               std::tuple(file_rank(b.file), b.at.line, b.at.column);
    });
    return std::move(warnings_);
}

// The families run in this order, which is also the order their warnings keep when they share a
// place.
std::vector<Warning> content_warnings(std::shared_ptr<const content::ContentTables> tables,
                                      const content::JsonPositions& positions) {
    WarningSink sink(positions);
    warn_unknown_keys(tables->CONTENT, sink);
    warn_places(*tables, sink);
    warn_locks(*tables, sink);
    warn_untypeable_names(tables, sink);
    return sink.take();
}

std::string_view nearest_key(std::string_view key, std::span<const std::string_view> known) {
    // Edit distance where swapping two neighbouring letters is one edit.
    auto distance = [](std::string_view a, std::string_view b) {
        // d[i][j] is the distance between the first i letters of a and the first j letters of b;
        // row and column zero count pure insertions or deletions.
        std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
        for (size_t i = 0; i <= a.size(); ++i)
            d[i][0] = i;
        for (size_t j = 0; j <= b.size(); ++j)
            d[0][j] = j;
        for (size_t i = 1; i <= a.size(); ++i)
            for (size_t j = 1; j <= b.size(); ++j) {
                const size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
                d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
                // Example: "ab" against "ba" gives d[2][2] = d[0][0] + 1 = 1, not the 2 that two
                // substitutions would cost.
                if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                    d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
            }
        return d[a.size()][b.size()];
    };
    // One slip in a short word, two in a longer one; anything further is another word.
    const size_t allowed = key.size() <= 4 ? 1 : 2;
    std::string_view best;
    // Starting one past the allowance means only candidates within it are taken. Ties keep the
    // earlier candidate in `known`, and an empty `known` returns an empty view. Example: "dakr"
    // has 4 letters and an allowance of 1, and "dark" is one swap away.
    size_t best_distance = allowed + 1;
    for (std::string_view candidate : known) {
        const size_t d = distance(key, candidate);
        if (d < best_distance) {
            best = candidate;
            best_distance = d;
        }
    }
    return best;
}

}  // namespace korven::tools
