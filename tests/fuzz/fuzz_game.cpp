/*
 * Loads the shipped world's tables once per process, and points saving at one scratch folder of
 * this process, clearing its save before every input.
 */
#include "tests/fuzz/fuzz_game.h"

#include <filesystem>
#include <system_error>

#include "engine/save/save_file.h"
#include "tests/fuzz/fuzz_support.h"

namespace korven::fuzz {

std::shared_ptr<const content::ContentTables> shipped_tables() {
    static const std::shared_ptr<const content::ContentTables> tables =
        content::start_up(KORVEN_SHIPPED_CONTENT_DIR);
    return tables;
}

void start_without_save() {
    static const ScratchFolder package("package");
    // The comma expression runs the redirect once, when the static is first initialised; the
    // removal below runs on every call.
    static const bool pointed = (save::set_package_dir(package.path()), true);
    (void)pointed;
    std::error_code ignored;
    std::filesystem::remove(save::save_path(), ignored);
}

}  // namespace korven::fuzz
