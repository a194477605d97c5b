#pragma once

// The commands the game's manual page names, read from its source, so tests can hold the page
// to what the game does. Only the tags of the page's lists are read (the line after each .TP):
// that is where the page names commands, one after another.

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace korven::testing {

// The words of a macro line as the formatter splits them: blanks separate them, and a quoted
// stretch is one word.
inline std::vector<std::string> macro_arguments(std::string_view line) {
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at < line.size()) {
        if (line[at] == ' ') {
            ++at;
        } else if (line[at] == '"') {
            const std::size_t end = line.find('"', at + 1);
            words.emplace_back(line.substr(at + 1, end - at - 1));
            at = end == std::string_view::npos ? line.size() : end + 1;
        } else {
            const std::size_t end = std::min(line.find(' ', at), line.size());
            words.emplace_back(line.substr(at, end - at));
            at = end;
        }
    }
    return words;
}

// A command as a player types it: each italic placeholder (\fIthing\fP) becomes `sample`.
inline std::string typed_form(std::string text, std::string_view sample) {
    for (std::size_t at; (at = text.find("\\fI")) != std::string::npos;) {
        const std::size_t end = text.find("\\fP", at);
        text.replace(at, end == std::string::npos ? std::string::npos : end + 3 - at, sample);
    }
    return text;
}

// The commands in the list tags of one section (.SH NAME), in order. In a tag, the bold words
// are commands and the roman ones punctuation; a bold word inside an option of the roman text
// ("[" LEFT " | " RIGHT "]") is a part of the command before it, not a command, and is left out.
inline std::vector<std::string> manual_commands(const std::filesystem::path& page,
                                                std::string_view section,
                                                std::string_view sample = "CRATE") {
    std::ifstream in(page);
    std::vector<std::string> commands;
    bool inside = false;
    bool tag_next = false;
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with(".SH ")) {
            std::string name = line.substr(4);
            if (name.size() >= 2 && name.front() == '"') name = name.substr(1, name.size() - 2);
            inside = name == section;
            continue;
        }
        if (!inside) continue;
        if (line == ".TP") {
            tag_next = true;
            continue;
        }
        if (!tag_next) continue;
        tag_next = false;
        const bool alternating = line.starts_with(".BR ");
        if (!alternating && !line.starts_with(".B ")) continue;
        const std::vector<std::string> words = macro_arguments(std::string_view(line).substr(3));
        if (!alternating) {
            std::string joined;
            for (const std::string& word : words)
                joined += (joined.empty() ? "" : " ") + word;
            commands.push_back(typed_form(joined, sample));
            continue;
        }
        for (std::size_t i = 0; i < words.size(); i += 2) {
            std::string before = i == 0 ? "" : words[i - 1];
            before.erase(before.find_last_not_of(' ') + 1);
            if (before.ends_with("[") || before.ends_with("|")) continue;
            commands.push_back(typed_form(words[i], sample));
        }
    }
    return commands;
}

}  // namespace korven::testing
