/*
 * Formats console banners and item stacks; title centres by UTF-8 character count, not bytes, and
 * prints each of its three lines through print_colored.
 */
#include "engine/presentation/ui.h"

#include "engine/presentation/rich_text.h"
#include "engine/text/utf8.h"

namespace korven::presentation {

namespace {
constexpr std::size_t BANNER_WIDTH = 60;
}

void title(Console& console, std::string_view text) {
    const std::string rule(BANNER_WIDTH, '=');
    const std::size_t length = text::character_count(text);
    std::string centred;
    if (length >= BANNER_WIDTH) {
        centred = text;
    } else {
        // Example: a five-character title gets (60 - 5) / 2 = 27 spaces before it and 60 - 5 - 27
        // = 28 after it.
        const std::size_t before = (BANNER_WIDTH - length) / 2;
        centred.assign(before, ' ');
        centred += text;
        centred.append(BANNER_WIDTH - length - before, ' ');
    }
    print_colored(console, rule);
    print_colored(console, centred);
    print_colored(console, rule);
}

std::string format_stack(std::string_view name, std::int64_t quantity) {
    std::string out = "x";
    out += std::to_string(quantity);
    out += ' ';
    out += name;
    return out;
}

}  // namespace korven::presentation
