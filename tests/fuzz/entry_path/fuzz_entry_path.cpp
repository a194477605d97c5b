// Archive entry names through the launcher's cleaning and safety rules. A name judged safe must
// stay inside the install folder however the path is later joined, and cleaning must be done in
// one pass.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "launcher/entry_path.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace korven;
    using fuzz::fail;
    const std::string_view name = fuzz::as_text(data, size);

    // Whatever the input, even a name the safety rule rejects, cleaning must give a non-empty name
    // that cleaning again leaves unchanged.
    const std::string cleaned = launcher::clean_entry_name(name);
    if (cleaned.empty()) fail("a cleaned name that is empty");
    if (launcher::clean_entry_name(cleaned) != cleaned) fail("cleaning twice changes the name");

    const std::optional<std::string> safe = launcher::safe_entry_path(name);
    // A name judged unsafe needs no further check.
    if (!safe) return 0;
    if (*safe != cleaned) fail("a safe path that is not the cleaned name");
    if (safe->find('\\') != std::string::npos) fail("a safe path with a backslash");
    // Walks the slash-separated elements: substr with npos takes the last element, so a leading,
    // trailing or doubled slash yields an empty element and fails.
    std::string_view rest = *safe;
    for (;;) {
        const std::size_t slash = rest.find('/');
        const std::string_view element = rest.substr(0, slash);
        if (element.empty() || element == "." || element == "..")
            fail("a safe path with an empty, '.' or '..' element: " + *safe);
        if (slash == std::string_view::npos) break;
        rest.remove_prefix(slash + 1);
    }
    if (safe->find('\0') == std::string::npos) {
        const std::filesystem::path install = "/install/folder";
        // Joining onto a fixed folder and normalising lexically resolves any '..' without touching
        // the disk; taken relative to the folder, a result that is empty, '.', or starts with '..'
        // means the path names the folder itself or escapes it.
        const std::filesystem::path joined = (install / *safe).lexically_normal();
        const std::filesystem::path inside = joined.lexically_relative(install);
        if (inside.empty() || *inside.begin() == ".." || inside == ".")
            fail("a safe path that leaves the install folder: " + *safe);
    }
    return 0;
}
