// Plays a walkthrough script and prints every command with what it showed, where the hero then
// stands and the hero's hit points, then the first failure if any. For writing scripts:
//     walkthrough_play tests/walkthrough/shipped.commands
#include <cstdio>
#include <exception>

#include "walkthrough/walkthrough.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: walkthrough_play SCRIPT\n");
        return 2;
    }
    try {
        const auto walkthrough = korven::testing::read_walkthrough(
            argv[1], KORVEN_SHIPPED_CONTENT_DIR, KORVEN_FIXTURES_DIR);
        const auto outcome = korven::testing::play_walkthrough(
            walkthrough,
            [](const korven::testing::CommandShown& shown) {
                std::printf("> %s    [line %d]\n%s  -- %s, HP %d/%d\n\n", shown.step->text.c_str(),
                            shown.step->line, shown.screen.c_str(), shown.where.c_str(), shown.hp,
                            shown.max_hp);
            },
            true);
        std::printf("%d commands played; bosses fought:", outcome.commands_played);
        for (const auto& boss : outcome.bosses_fought)
            std::printf(" %s;", boss.c_str());
        std::printf("\n");
        if (outcome.failure.empty()) return 0;
        std::printf("FAILED: %s", outcome.failure.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
    }
    return 1;
}
