#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace korven::launcher {

// An archive entry name cleaned lexically, with both "/" and "\" read as separators: repeated
// separators collapsed, "." dropped, ".." resolved against the element before it, a trailing
// separator dropped, joined with "/". An empty result is ".".
std::string clean_entry_name(std::string_view name);

// The cleaned path under the install folder that an entry may be unpacked to, or nothing when
// the name would land outside it: the folder itself ("."), anything starting with ".." (which
// also refuses a plain name such as "..x"), or an absolute or drive-qualified name.
std::optional<std::string> safe_entry_path(std::string_view name);

}  // namespace korven::launcher
