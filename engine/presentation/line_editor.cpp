#include "engine/presentation/line_editor.h"

#include <histedit.h>
#include <locale.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <optional>

#include "engine/presentation/completion_match.h"
#include "engine/presentation/edit_library.h"
#include "engine/presentation/termination_guard.h"
#include "engine/text/utf8.h"

namespace korven::presentation {

namespace {

// The editor converts between typed bytes and characters through the C library's character
// type, which is plain ASCII unless the process chose otherwise; typed text is UTF-8, so the
// editor works in a UTF-8 character type. Only this thread, only while the editor works.
class Utf8Characters {
  public:
    Utf8Characters() {
        static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
        if (utf8 != locale_t{}) previous_ = uselocale(utf8);
    }
    ~Utf8Characters() {
        if (previous_ != locale_t{}) uselocale(previous_);
    }
    Utf8Characters(const Utf8Characters&) = delete;
    Utf8Characters& operator=(const Utf8Characters&) = delete;

  private:
    locale_t previous_{};
};

// How many bytes a UTF-8 sequence with this first byte has; 0 for a byte that cannot start one.
int sequence_length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

constexpr wchar_t REPLACEMENT = 0xFFFD;

// Key bindings beyond the editor's defaults, so the keys work as in other line editors:
// Ctrl+W removes the word before the cursor, Ctrl+U everything before it, and the Home, End
// and Delete keys of the common terminals do what they say.
struct Binding {
    const char* keys;
    const char* command;
};
constexpr Binding BINDINGS[] = {
    {"^W", "ed-delete-prev-word"},      {"^U", "vi-kill-line-prev"},
    {"\x1b[H", "ed-move-to-beg"},       {"\x1b[F", "ed-move-to-end"},
    {"\x1bOH", "ed-move-to-beg"},       {"\x1bOF", "ed-move-to-end"},
    {"\x1b[1~", "ed-move-to-beg"},      {"\x1b[4~", "ed-move-to-end"},
    {"\x1b[7~", "ed-move-to-beg"},      {"\x1b[8~", "ed-move-to-end"},
    {"\x1b[3~", "ed-delete-next-char"}, {"\x1b[1;5D", "ed-prev-word"},
    {"\x1b[1;5C", "em-next-word"},
};

std::size_t terminal_width(std::FILE* out) {
    winsize size{};
    if (ioctl(fileno(out), TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
    return 80;
}

}  // namespace

std::unique_ptr<LineEditor> LineEditor::open(int input_fd, int output_fd, ByteSource source,
                                             CommandHistory history) {
    const EditLibrary* library = load_edit_library();
    if (library == nullptr) return nullptr;
    std::unique_ptr<LineEditor> editor(
        new LineEditor(*library, input_fd, std::move(source), std::move(history)));

    // The editor's own streams, on copies of the descriptors so closing them leaves the
    // console's alone.
    const int in_copy = dup(input_fd);
    const int out_copy = dup(output_fd);
    editor->in_ = in_copy >= 0 ? fdopen(in_copy, "r") : nullptr;
    editor->out_ = out_copy >= 0 ? fdopen(out_copy, "w") : nullptr;
    if (editor->in_ == nullptr || editor->out_ == nullptr) {
        if (editor->in_ == nullptr && in_copy >= 0) close(in_copy);
        if (editor->out_ == nullptr && out_copy >= 0) close(out_copy);
        return nullptr;
    }
    editor->have_original_ = tcgetattr(input_fd, &editor->original_) == 0;

    const Utf8Characters characters;
    editline* el = library->el_init("korven", editor->in_, editor->out_, editor->out_);
    if (el == nullptr) return nullptr;
    editor->editor_ = el;
    library->el_set(el, EL_CLIENTDATA, editor.get());
    library->el_set(el, EL_EDITOR, "emacs");
    // The console catches Ctrl+C itself; the editor's own signal handling would pass the signal
    // on to the whole process group.
    library->el_set(el, EL_SIGNAL, 0);
    library->el_set(el, EL_GETCFN, &LineEditor::read_character);
    library->el_set(el, EL_PROMPT, &LineEditor::prompt_text);

    editor->recall_ = library->history_init();
    if (editor->recall_ != nullptr) {
        HistEvent event;
        library->history(editor->recall_, &event, H_SETSIZE,
                         static_cast<int>(CommandHistory::LIMIT));
        for (const std::string& entry : editor->history_.entries())
            library->history(editor->recall_, &event, H_ENTER, entry.c_str());
        library->el_set(el, EL_HIST, library->history, editor->recall_);
    }

    library->el_set(el, EL_ADDFN, "korven-complete", "Complete a command or a name",
                    &LineEditor::complete_word);
    library->el_set(el, EL_BIND, "^I", "korven-complete", nullptr);
    library->el_set(el, EL_ADDFN, "korven-end-or-delete", "End the input or delete a character",
                    &LineEditor::end_or_delete);
    library->el_set(el, EL_BIND, "^D", "korven-end-or-delete", nullptr);
    for (const Binding& binding : BINDINGS)
        library->el_set(el, EL_BIND, binding.keys, binding.command, nullptr);
    return editor;
}

LineEditor::LineEditor(const EditLibrary& library, int input_fd, ByteSource source,
                       CommandHistory history)
    : library_(library),
      input_fd_(input_fd),
      source_(std::move(source)),
      history_(std::move(history)) {}

LineEditor::~LineEditor() {
    if (editor_ != nullptr) {
        const Utf8Characters characters;
        library_.el_end(editor_);
    }
    if (recall_ != nullptr) library_.history_end(recall_);
    // Ending the editor sets the terminal to what the editor thinks it was; put back exactly
    // what it was when the editor opened.
    if (have_original_) tcsetattr(input_fd_, TCSADRAIN, &original_);
    if (in_ != nullptr) std::fclose(in_);
    if (out_ != nullptr) std::fclose(out_);
}

LineEditor::Read LineEditor::read_line(std::string_view prompt) {
    prompt_ = prompt;
    stopped_ = false;
    termios before{};
    const bool saved = tcgetattr(input_fd_, &before) == 0;

    int count = 0;
    const char* got = nullptr;
    {
        const Utf8Characters characters;
        std::optional<TerminalRestoredOnTermination> restore;
        if (saved) restore.emplace(input_fd_, before);
        // The window may have changed size since the last line.
        library_.el_resize(editor_);
        width_ = terminal_width(out_);
        got = library_.el_gets(editor_, &count);
    }
    if (saved) {
        while (tcsetattr(input_fd_, TCSADRAIN, &before) != 0 && errno == EINTR) {
        }
    }
    std::fflush(out_);

    if (stopped_) return {Outcome::Stopped, {}};
    // The count is of characters, not bytes: the line is read up to its terminating zero.
    if (got == nullptr || count < 0) return {Outcome::EndOfInput, {}};
    std::string line(got);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    line = text::sanitize_utf8(std::move(line));
    if (history_.add(line) && recall_ != nullptr) {
        HistEvent event;
        const Utf8Characters characters;
        library_.history(recall_, &event, H_ENTER, line.c_str());
    }
    return {Outcome::Line, std::move(line)};
}

LineEditor& LineEditor::of(editline* editor) {
    void* self = nullptr;
    load_edit_library()->el_get(editor, EL_CLIENTDATA, &self);
    return *static_cast<LineEditor*>(self);
}

int LineEditor::read_character(editline* editor, wchar_t* character) {
    LineEditor& self = of(editor);
    char byte = 0;
    const auto next = [&]() -> int {
        for (;;) {
            switch (self.source_(byte)) {
                case ByteRead::Byte:
                    return 1;
                case ByteRead::End:
                    return 0;
                case ByteRead::Resized:
                    self.redraw_at_new_width();
                    continue;
                case ByteRead::Stopped:
                    break;
            }
            self.stopped_ = true;
            errno = EINTR;
            return -1;
        }
    };
    if (const int got = next(); got != 1) return got;
    const auto lead = static_cast<unsigned char>(byte);
    const int length = sequence_length(lead);
    if (length == 1) {
        *character = static_cast<wchar_t>(lead);
        return 1;
    }
    if (length == 0) {
        *character = REPLACEMENT;
        return 1;
    }
    char32_t code = lead & (0xFF >> (length + 1));
    for (int i = 1; i < length; ++i) {
        if (const int got = next(); got != 1) return got;
        const auto follow = static_cast<unsigned char>(byte);
        if ((follow & 0xC0) != 0x80) {
            *character = REPLACEMENT;
            return 1;
        }
        code = (code << 6) | (follow & 0x3F);
    }
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    *character =
        overlong || surrogate || code > 0x10FFFF ? REPLACEMENT : static_cast<wchar_t>(code);
    return 1;
}

// The editor lays the line out for the width it knows, so after a resize it would go on
// drawing for the old one and garble the line. Go back to the row the prompt is on, clear from
// there and let the editor draw prompt and line afresh at the new width. The terminal has moved
// the line already: it reflows a wrapped line to the new width (as tmux and the usual terminal
// windows do), which puts the cursor as many rows below the prompt as the new width gives.
void LineEditor::redraw_at_new_width() {
    const std::size_t new_width = terminal_width(out_);
    if (new_width == width_) return;
    const LineInfo* line = library_.el_line(editor_);
    const std::size_t before_cursor =
        text::character_count(prompt_) +
        text::character_count(
            std::string_view(line->buffer, static_cast<std::size_t>(line->cursor - line->buffer)));
    const std::size_t rows_up = before_cursor / new_width;
    std::string moves = "\r";
    if (rows_up > 0) moves += "\x1b[" + std::to_string(rows_up) + "A";
    moves += "\x1b[J";
    std::fputs(moves.c_str(), out_);
    std::fflush(out_);
    library_.el_resize(editor_);
    width_ = new_width;
    library_.el_set(editor_, EL_REFRESH);
}

// Ctrl+D on an empty line ends the input as it does without the editor, which shows nothing;
// the editor's own binding would write "^D" first. On a line it deletes the character under the
// cursor.
unsigned char LineEditor::end_or_delete(editline* editor, int) {
    const EditLibrary& library = of(editor).library_;
    const LineInfo* line = library.el_line(editor);
    if (line->buffer == line->lastchar) return CC_EOF;
    if (line->cursor == line->lastchar) return CC_ERROR;
    library.el_cursor(editor, 1);
    library.el_deletestr(editor, 1);
    return CC_REFRESH;
}

char* LineEditor::prompt_text(editline* editor) {
    return of(editor).prompt_.data();
}

unsigned char LineEditor::complete_word(editline* editor, int) {
    // Nothing may escape into the editing library, which cannot pass an exception on.
    try {
        return of(editor).complete();
    } catch (...) {
        return CC_ERROR;
    }
}

unsigned char LineEditor::complete() {
    if (!completion_) return CC_ERROR;
    const LineInfo* line = library_.el_line(editor_);
    const std::string before(line->buffer, static_cast<std::size_t>(line->cursor - line->buffer));
    const Completion completion = presentation::complete(before, completion_());
    if (!completion.insert.empty()) {
        if (library_.el_insertstr(editor_, completion.insert.c_str()) != 0) return CC_ERROR;
        return CC_REFRESH;
    }
    if (completion.choices.size() > 1) {
        list_choices(completion.choices);
        return CC_REDISPLAY;
    }
    return CC_ERROR;
}

// The choices in columns under the line being typed; the editor then shows the prompt and the
// line again below them.
void LineEditor::list_choices(const std::vector<std::string>& choices) {
    std::size_t widest = 0;
    for (const std::string& choice : choices)
        widest = std::max(widest, text::character_count(choice));
    const std::size_t column = widest + 2;
    const std::size_t per_row = std::max<std::size_t>(1, terminal_width(out_) / column);
    const std::size_t rows = (choices.size() + per_row - 1) / per_row;
    std::string listing = "\n";
    for (std::size_t row = 0; row < rows; ++row) {
        std::string line;
        for (std::size_t at = row; at < choices.size(); at += rows) {
            line += choices[at];
            if (at + rows < choices.size())
                line.append(column - text::character_count(choices[at]), ' ');
        }
        listing += line + "\n";
    }
    std::fputs(listing.c_str(), out_);
    std::fflush(out_);
}

}  // namespace korven::presentation
