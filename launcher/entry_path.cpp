#include "launcher/entry_path.h"

#include <vector>

namespace korven::launcher {

namespace {

bool is_separator(char c) {
    return c == '/' || c == '\\';
}

// A drive-qualified name ("C:\x", "C:x") is absolute or drive-relative where "\" is the
// separator; it is refused here too, so one archive is judged the same everywhere.
bool has_drive_prefix(std::string_view name) {
    return name.size() >= 2 && name[1] == ':' &&
           ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
}

}  // namespace

std::string clean_entry_name(std::string_view name) {
    const bool rooted = !name.empty() && is_separator(name.front());
    std::vector<std::string_view> elements;
    std::size_t position = 0;
    while (position < name.size()) {
        std::size_t end = position;
        while (end < name.size() && !is_separator(name[end]))
            ++end;
        std::string_view element = name.substr(position, end - position);
        position = end + 1;
        if (element.empty() || element == ".") continue;
        if (element == "..") {
            if (!elements.empty() && elements.back() != "..") {
                elements.pop_back();
            } else if (!rooted) {
                elements.push_back(element);
            }
            // ".." at the root stays at the root.
            continue;
        }
        elements.push_back(element);
    }
    std::string cleaned = rooted ? "/" : "";
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (i > 0) cleaned += '/';
        cleaned += elements[i];
    }
    return cleaned.empty() ? "." : cleaned;
}

std::optional<std::string> safe_entry_path(std::string_view name) {
    std::string cleaned = clean_entry_name(name);
    if (cleaned == "." || cleaned.starts_with("..") || cleaned.front() == '/' ||
        has_drive_prefix(cleaned)) {
        return std::nullopt;
    }
    return cleaned;
}

}  // namespace korven::launcher
