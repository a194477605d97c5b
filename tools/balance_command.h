#pragma once

namespace korven::tools {

// `korven-content balance DIR [--seeds N] [--json]`, with the arguments after "balance". Exit
// status 0 with the report, 1 when the world has no route to fight along, 2 for bad arguments or
// content that does not load.
int balance_command(int argc, char** argv);

}  // namespace korven::tools
