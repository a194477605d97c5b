/*
 * Starts the game: the content tables are loaded from the package's content folder, the save
 * module is told the package directory, and a title-screen game runs on a POSIX console until it
 * ends or is interrupted.
 */
#include "engine/session/game_main.h"

#include "engine/content/content_tables.h"
#include "engine/presentation/posix_console.h"
#include "engine/save/save_file.h"
#include "engine/session/session.h"

namespace korven::session {

int game_main(const std::filesystem::path& package_dir) {
    // Content faults end start-up before the title; the caller reports them.
    auto tables = content::start_up(package_dir / "content");
    save::set_package_dir(package_dir);
    world::Game game = world::Game::at_title(tables);
    presentation::PosixConsole console;
    try {
        run(game, console);
    } catch (const presentation::Interrupted&) {
        console.write("\nQUIT.\n");
    }
    // Reached both after a normal end and after an interrupt, so the buffered output reaches the
    // terminal before the routine returns.
    console.flush();
    return 0;
}

}  // namespace korven::session
