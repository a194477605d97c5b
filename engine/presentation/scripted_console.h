#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/presentation/console.h"
#include "engine/presentation/input_buffer.h"

namespace korven::presentation {

// A console on strings, for tests and headless runs: typed input from a string, output
// collected in a string, terminal flags, environment and key presses set by the caller.
// By default it behaves like a pipe: neither side is a terminal and the environment is empty.
class ScriptedConsole : public Console {
  public:
    explicit ScriptedConsole(std::string_view input = {});

    std::optional<std::string> read_line() override;
    void write(std::string_view text) override;
    void flush() override { ++flushes_; }
    bool input_is_terminal() const override { return input_terminal_; }
    bool output_is_terminal() const override { return output_terminal_; }
    std::optional<std::string> environment(const char* name) const override;
    std::optional<Key> read_key() override;

    // Setting up the script.
    void add_input(std::string_view text) { input_.append(text); }
    void set_input_terminal(bool terminal) { input_terminal_ = terminal; }
    void set_output_terminal(bool terminal) { output_terminal_ = terminal; }
    void set_environment(std::string name, std::optional<std::string> value);
    // Keys are handed out in order; once they run out, read_key reports no key (end of input).
    void add_keys(std::string_view characters);
    void add_special_key() { keys_.push_back(Key::special()); }
    // Make the end of the typed input behave like Ctrl+C instead of end of input.
    void interrupt_at_end_of_input() { interrupt_at_end_ = true; }

    // What happened.
    const std::string& output() const { return output_; }
    void clear_output() { output_.clear(); }
    int flushes() const { return flushes_; }
    int keys_read() const { return keys_read_; }
    bool in_single_key_mode() const { return single_key_mode_; }
    int single_key_mode_entries() const { return single_key_mode_entries_; }

  protected:
    bool enter_single_key_mode() override;
    void leave_single_key_mode() noexcept override;

  private:
    InputBuffer input_;
    std::string output_;
    std::deque<Key> keys_;
    std::map<std::string, std::string, std::less<>> environment_;
    bool input_terminal_ = false;
    bool output_terminal_ = false;
    bool interrupt_at_end_ = false;
    bool single_key_mode_ = false;
    int single_key_mode_entries_ = 0;
    int flushes_ = 0;
    int keys_read_ = 0;
};

}  // namespace korven::presentation
