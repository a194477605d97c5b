#include "engine/presentation/completion_match.h"

#include <algorithm>

#include "engine/text/case.h"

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
    result.insert = lines.front().substr(typed.size(), shared - typed.size());
    if (lines.size() == 1) result.insert += ' ';
    return result;
}

}  // namespace korven::presentation
