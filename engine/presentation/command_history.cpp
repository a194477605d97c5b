#include "engine/presentation/command_history.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <system_error>

#include "engine/text/utf8.h"
#include "engine/text/words.h"

namespace korven::presentation {

namespace fs = std::filesystem;

CommandHistory::CommandHistory(fs::path file, std::size_t limit)
    : file_(std::move(file)), limit_(limit) {
    std::ifstream in(*file_, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // A file edited by hand may hold anything: keep it to what a typed line can be.
        const std::string clean = text::sanitize_utf8(line);
        if (text::trim(clean).empty() || (!entries_.empty() && entries_.back() == clean)) continue;
        entries_.push_back(clean);
    }
    if (entries_.size() > limit_)
        entries_.erase(entries_.begin(),
                       entries_.begin() + static_cast<std::ptrdiff_t>(entries_.size() - limit_));
}

bool CommandHistory::add(std::string_view line) {
    if (text::trim(line).empty() || (!entries_.empty() && entries_.back() == line)) return false;
    entries_.emplace_back(line);
    if (entries_.size() > limit_) entries_.erase(entries_.begin());
    save();
    return true;
}

void CommandHistory::save() const {
    if (!file_) return;
    std::error_code ignored;
    fs::create_directories(file_->parent_path(), ignored);
    // Written beside the file and renamed over it, so a game that ends mid-write, or a second
    // game writing at the same time, never leaves half a history.
    fs::path partial = *file_;
    partial += ".part-" + std::to_string(::getpid());
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        for (const std::string& entry : entries_)
            out << entry << '\n';
        out.flush();
        // What a player typed is theirs alone to read.
        fs::permissions(partial, fs::perms::owner_read | fs::perms::owner_write, ignored);
        if (!out) {
            out.close();
            fs::remove(partial, ignored);
            return;
        }
    }
    fs::rename(partial, *file_, ignored);
    if (ignored) fs::remove(partial, ignored);
}

std::optional<fs::path> history_file(
    const std::function<std::optional<std::string>(const char*)>& environment) {
    const fs::path leaf = fs::path("KORVEN") / "history";
    if (const std::optional<std::string> state = environment("XDG_STATE_HOME");
        state && !state->empty() && fs::path(*state).is_absolute())
        return fs::path(*state) / leaf;
    if (const std::optional<std::string> home = environment("HOME"); home && !home->empty())
        return fs::path(*home) / ".local" / "state" / leaf;
    return std::nullopt;
}

}  // namespace korven::presentation
