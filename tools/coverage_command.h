#pragma once

namespace korven::tools {

// `korven-content coverage DIR [--strict]`, with the arguments after "coverage". Exit status 0
// with the report, 1 with --strict when some mechanic is unused, 2 for bad arguments or content
// that does not load.
int coverage_command(int argc, char** argv);

}  // namespace korven::tools
