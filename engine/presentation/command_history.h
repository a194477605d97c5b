#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korven::presentation {

// The commands typed at a terminal, kept across games in a file of one command per line,
// oldest first. Bounded, without empty lines and without a line repeating the one before.
// A file that cannot be read starts an empty history; one that cannot be written leaves the
// history in memory only: neither ever stops the game.
class CommandHistory {
  public:
    static constexpr std::size_t LIMIT = 1000;

    // An empty history kept in memory only.
    CommandHistory() = default;
    // The history stored at `file` (read now; written after every new command).
    explicit CommandHistory(std::filesystem::path file, std::size_t limit = LIMIT);

    // Keeps `line` unless it is blank or repeats the latest entry; true when it was kept.
    bool add(std::string_view line);

    const std::vector<std::string>& entries() const { return entries_; }

  private:
    void save() const;

    std::optional<std::filesystem::path> file_;
    std::size_t limit_ = LIMIT;
    std::vector<std::string> entries_;
};

// Where the history lives: $XDG_STATE_HOME/KORVEN/history when that is an absolute path, else
// $HOME/.local/state/KORVEN/history; nothing when neither can be known. `environment` answers
// a variable's value, nullopt when unset.
std::optional<std::filesystem::path> history_file(
    const std::function<std::optional<std::string>(const char*)>& environment);

}  // namespace korven::presentation
