#include "engine/session/game_main.h"

#include <cstdio>

#include "engine/content/content_tables.h"
#include "engine/world/game.h"

namespace korven::session {

int game_main(const std::filesystem::path& package_dir) {
    auto tables = content::start_up(package_dir / "content");
    world::Game game(tables);
    std::printf("KORVEN\n");
    return 0;
}

}  // namespace korven::session
