/*
 * A console whose input, output, keys and environment all live in memory. read_line serves lines
 * from an InputBuffer filled by the constructor and add_input, and read_key pops keys queued by
 * add_keys. Counters record flushes, keys read and single-key-mode entries so a test can check how
 * the console was used. Terminal flags default to false, and read_key and enter_single_key_mode
 * both refuse while input is not a terminal.
 */
#include "engine/presentation/scripted_console.h"

namespace korven::presentation {

ScriptedConsole::ScriptedConsole(std::string_view input) {
    input_.append(input);
}

std::optional<std::string> ScriptedConsole::read_line() {
    // The buffer is read as input that has already ended. Once it is empty, the result is no line,
    // or Interrupted when the script asks for it.
    auto line = input_.take_line(/*input_ended=*/true);
    if (!line && interrupt_at_end_) throw Interrupted();
    return line;
}

void ScriptedConsole::write(std::string_view text) {
    output_.append(text);
}

std::optional<std::string> ScriptedConsole::environment(const char* name) const {
    const auto found = environment_.find(std::string_view(name));
    if (found == environment_.end()) return std::nullopt;
    return found->second;
}

std::optional<Key> ScriptedConsole::read_key() {
    // Keys are handed out only while input counts as a terminal.
    if (!input_terminal_ || keys_.empty()) return std::nullopt;
    const Key key = keys_.front();
    keys_.pop_front();
    ++keys_read_;
    return key;
}

void ScriptedConsole::set_environment(std::string name, std::optional<std::string> value) {
    if (value)
        environment_[std::move(name)] = std::move(*value);
    else
        environment_.erase(name);
}

void ScriptedConsole::add_keys(std::string_view characters) {
    for (char c : characters)
        keys_.push_back(Key::of(c));
}

bool ScriptedConsole::enter_single_key_mode() {
    // Refuses while input is not a terminal; otherwise it counts the entry.
    if (!input_terminal_) return false;
    single_key_mode_ = true;
    ++single_key_mode_entries_;
    return true;
}

void ScriptedConsole::leave_single_key_mode() noexcept {
    single_key_mode_ = false;
}

}  // namespace korven::presentation
