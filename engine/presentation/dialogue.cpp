#include "engine/presentation/dialogue.h"

#include "engine/presentation/rich_text.h"

namespace korven::presentation {

namespace {

constexpr char ESC = '\x1b';
constexpr char CTRL_C = '\x03';

enum class Wait { Next, Skip };

// Reads keys until one of them decides what happens after the line just shown.
Wait wait_for_player(Console& console, DialogueSkip skip) {
    for (;;) {
        const auto key = console.read_key();
        if (!key) return Wait::Next;
        if (key->is(ESC) && skip == DialogueSkip::Allowed) return Wait::Skip;
        if (key->is('\r') || key->is('\n')) return Wait::Next;
        // Only reached when the terminal delivers Ctrl+C as a key instead of a signal.
        if (key->is(CTRL_C)) throw Interrupted();
    }
}

}  // namespace

bool dialogue_lines(Console& console, const std::vector<std::string>& lines, DialogueSkip skip) {
    const bool interactive = console.input_is_terminal() && console.output_is_terminal();
    const SingleKeyMode keys(console);
    for (const std::string& line : lines) {
        std::string shown = render_colored_text(apply_semantic_colors(line), color_mode(console));
        shown += "\n\n";
        console.write(shown);
        console.flush();
        if (!interactive) continue;
        if (wait_for_player(console, skip) == Wait::Skip) {
            console.write("\n");
            console.flush();
            return true;
        }
    }
    return false;
}

}  // namespace korven::presentation
