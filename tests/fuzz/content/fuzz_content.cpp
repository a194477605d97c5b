// One content file through loading and validation with the other nine of a small world (a
// vendor, a barrier, an altar, a dark room, a trapped chest, passages), then, when the content
// passes, through forming the tables and the first moments of a game on it. Built once per file
// kind: KORVEN_FUZZ_CONTENT_SECTION names the section the input replaces. (On the whole shipped
// world an input cost ten to thirty times more, most of it spent on the nine files the input leaves
// alone, and its files were too long for mutation to reach far.)
//
// A load or validation fault is the answer broken content gets; any other exception, and any
// memory fault, means content that the checks let through breaks the game.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <span>
#include <string>

#include "engine/content/content_loader.h"
#include "engine/content/content_validation.h"
#include "engine/content/errors.h"
#include "engine/parser/command_parser.h"
#include "engine/session/dispatch.h"
#include "support/seeded_rng.h"
#include "tests/fuzz/fuzz_game.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

using namespace korven;

constexpr const char* SECTION = KORVEN_FUZZ_CONTENT_SECTION;

const Json& base_content() {
    static const Json content = content::load_content(KORVEN_FUZZ_CONTENT_BASE_DIR);
    return content;
}

// A few free commands on the new game: they read rooms, the bag, the player and the wares.
void play_a_little(const std::shared_ptr<const content::ContentTables>& tables,
                   testing::SeededRng& rng) {
    world::Game game(tables);
    game.rng = &rng;
    for (const char* line : {"LOOK", "INVENTORY", "STATUS", "LOOK IN BAG", "WARES"})
        session::resolve(game, parser::parse_command(line));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Json content = base_content();
    try {
        content[SECTION] =
            content::parse_content_file(std::string(fuzz::as_text(data, size)), SECTION);
        content::validate_content(content);
        const auto tables = content::form_tables(std::move(content));
        testing::SeededRng rng(fuzz::seed_of(std::as_bytes(std::span(data, size))));
        play_a_little(tables, rng);
    } catch (const content::ContentLoadError&) {
    } catch (const content::ContentValidationError&) {
    } catch (const std::exception& error) {
        fuzz::fail(std::string("content that passed the checks threw: ") + error.what());
    }
    return 0;
}
