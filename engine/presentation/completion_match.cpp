#include "engine/presentation/completion_match.h"

#include <algorithm>

#include "engine/text/case.h"
#include "engine/text/utf8.h"

namespace korven::presentation {

namespace {

std::size_t shared_prefix_length(std::string_view a, std::string_view b) {
    std::size_t length = 0;
    while (length < a.size() && length < b.size() && a[length] == b[length])
        ++length;
    return length;
}

// Where words start in the typed text, the end included when it follows a blank (the word not
// begun yet).
std::vector<std::size_t> word_starts(std::string_view typed) {
    std::vector<std::size_t> starts;
    for (std::size_t at = 0; at <= typed.size(); ++at) {
        const bool after_blank = at == 0 || typed[at - 1] == ' ';
        if (after_blank && (at == typed.size() || typed[at] != ' ')) starts.push_back(at);
    }
    return starts;
}

// Whether the player is typing in lower case: the last letter typed is a lower-case one. A line
// with no letter yet, or ending in a capital, goes on in the game's own capitals.
bool typing_in_lower_case(std::string_view typed) {
    std::size_t end = typed.size();
    while (end > 0) {
        std::size_t start = end - 1;
        while (start > 0 && text::is_continuation_byte(typed[start]))
            --start;
        const std::string_view character = typed.substr(start, end - start);
        const bool is_lower = text::upper(character) != character;
        const bool is_upper = text::lower(character) != character;
        if (is_lower != is_upper) return is_lower;
        end = start;
    }
    return false;
}

}  // namespace

Completion complete(std::string_view before_cursor, const CompletionPhrases& phrases) {
    const std::string typed = text::upper(before_cursor);
    // Each fitting phrase as the whole line it would make; they all begin with `typed`, so what
    // they share beyond it is what Tab can insert.
    std::vector<std::string> lines;
    Completion result;
    for (const std::size_t start : word_starts(typed)) {
        const std::string_view fragment = std::string_view(typed).substr(start);
        const auto consider = [&](const std::vector<std::string>& offered) {
            for (const std::string& phrase : offered) {
                if (phrase.empty() || !phrase.starts_with(fragment)) continue;
                lines.push_back(typed.substr(0, start) + phrase);
                result.choices.push_back(phrase);
            }
        };
        if (start == 0) consider(phrases.openings);
        consider(phrases.anywhere);
        // The longest stretch that fits wins: TORN N names TORN NOTE, not a word after TORN.
        if (!lines.empty()) break;
    }
    std::sort(result.choices.begin(), result.choices.end());
    result.choices.erase(std::unique(result.choices.begin(), result.choices.end()),
                         result.choices.end());
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    if (lines.empty()) return result;

    std::size_t shared = lines.front().size();
    for (const std::string& line : lines)
        shared = std::min(shared, shared_prefix_length(lines.front(), line));
    // The letters typed stay as they are; what Tab adds continues in their case.
    result.insert = lines.front().substr(typed.size(), shared - typed.size());
    if (typing_in_lower_case(before_cursor)) result.insert = text::lower(result.insert);
    if (lines.size() == 1) result.insert += ' ';
    return result;
}

}  // namespace korven::presentation
