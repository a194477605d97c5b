#pragma once

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korven::presentation {

// Ctrl+C, wherever the game was: at the prompt, in dialogue or while a command was resolved.
// The entry routine catches it, writes a line end and "QUIT." and ends the game normally.
class Interrupted : public std::exception {
  public:
    const char* what() const noexcept override { return "interrupted"; }
};

// One key press read in single-key mode.
struct Key {
    enum class Kind {
        Character,  // one byte of input, `character` holds it
        Special,    // an arrow, function or other key that arrives as an escape sequence
    };
    Kind kind = Kind::Character;
    char character = 0;

    static Key of(char c) { return Key{Kind::Character, c}; }
    static Key special() { return Key{Kind::Special, 0}; }
    bool is(char c) const { return kind == Kind::Character && character == c; }
    bool operator==(const Key&) const = default;
};

// The phrases Tab may complete at the prompt, as the game writes them (upper case, one or more
// words each): `openings` only at the start of the line (the commands), `anywhere` at the start
// of any word (names, directions).
struct CompletionPhrases {
    std::vector<std::string> openings;
    std::vector<std::string> anywhere;
};
// Asked afresh at every Tab, so the phrases follow the game's state.
using CompletionSource = std::function<CompletionPhrases()>;

// Everything the game needs from the console, so the session runs unchanged on a terminal, a
// pipe or a test's strings.
class Console {
  public:
    virtual ~Console() = default;

    // One typed line without its line end ("\n", "\r\n" or "\r"), invalid UTF-8 replaced by
    // U+FFFD; nullopt once input has ended. Throws Interrupted after Ctrl+C.
    virtual std::optional<std::string> read_line() = 0;

    // The command typed after `prompt`, as read_line gives it. A console that edits lines shows
    // the prompt itself, so it can draw it again; any other writes it and reads a line.
    virtual std::optional<std::string> read_command(std::string_view prompt) {
        write(prompt);
        return read_line();
    }

    // Where Tab completion finds its phrases; consoles that do not complete ignore it.
    virtual void set_completion_source(CompletionSource source) { (void)source; }

    // Output is buffered; it reaches the screen on flush() and before any read that waits.
    virtual void write(std::string_view text) = 0;
    virtual void flush() = 0;

    virtual bool input_is_terminal() const = 0;
    virtual bool output_is_terminal() const = 0;

    // An environment variable's value: nullopt when it is not set, "" when set but empty. The
    // colour variables NO_COLOR and TERM are answered as they were when the console opened.
    virtual std::optional<std::string> environment(const char* name) const = 0;

    // One key press; nullopt when input is not a terminal, has ended or cannot be read.
    // Meant for single-key mode. Throws Interrupted after Ctrl+C.
    virtual std::optional<Key> read_key() = 0;

  protected:
    friend class SingleKeyMode;
    // Switch input to delivering keys one by one without echo, Ctrl+C still interrupting, and
    // discard what was typed ahead. False when nothing was changed (input is not a terminal or
    // its settings cannot be changed); then there is nothing to leave.
    virtual bool enter_single_key_mode() = 0;
    // Restore the saved input settings once pending output is written. Must not throw.
    virtual void leave_single_key_mode() noexcept = 0;
};

// Single-key mode for the lifetime of this object: left again on every way out of the scope,
// exceptions and Ctrl+C included.
class SingleKeyMode {
  public:
    explicit SingleKeyMode(Console& console)
        : console_(console), active_(console.enter_single_key_mode()) {}
    ~SingleKeyMode() {
        if (active_) console_.leave_single_key_mode();
    }
    SingleKeyMode(const SingleKeyMode&) = delete;
    SingleKeyMode& operator=(const SingleKeyMode&) = delete;

  private:
    Console& console_;
    bool active_;
};

}  // namespace korven::presentation
