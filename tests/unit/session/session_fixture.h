#pragma once

#include <string>

#include "engine/parser/command_parser.h"
#include "engine/presentation/scripted_console.h"
#include "engine/session/dispatch.h"
#include "engine/session/session.h"
#include "unit/world/navigation_fixture.h"

namespace korven::testing {

// A hall with a dead end west, a cellar below and a stored crate pair, small enough to read.
inline const FixtureWorld kSessionWorld{
    R"({"f": {"name": "F", "rooms": {
          "start": {"name": "HALL", "desc": "A COLD HALL.",
                    "exits": {"north": "yard"},
                    "containers": ["CRATE_1", "CRATE_2"]},
          "yard": {"name": "YARD", "desc": "WIND AND STONE.",
                   "exits": {"south": "start"}}}}})",
    R"({"CRATE_1": {"name": "CRATE", "floor_id": "f", "room_id": "start"},
        "CRATE_2": {"name": "CRATE", "floor_id": "f", "room_id": "start"}})",
};

inline world::Game session_game() {
    return navigation_game(kSessionWorld);
}

// Everything the loop writes for `input`, typed on a pipe.
inline std::string transcript(world::Game& game, std::string_view input) {
    presentation::ScriptedConsole console(input);
    session::run(game, console);
    return console.output();
}

inline world::CommandResult play(world::Game& game, std::string_view line) {
    return session::resolve(game, parser::parse_command(line));
}

}  // namespace korven::testing
