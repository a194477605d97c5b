#pragma once

namespace korven::tools {

// `korven-content solve DIR [--goal FLOOR/ROOM] [--max-states N]`, with the arguments after
// "solve". Exit status 0 winnable (or every room entered in a world without a finale), 1 stuck or
// content that does not load, 2 usage.
int solve_command(int argc, char** argv);

}  // namespace korven::tools
