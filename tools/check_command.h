#pragma once

namespace korven::tools {

// `korven-content check DIR [--strict]`, with the arguments after "check". Loads and validates
// the folder as the game's start-up does; content that does not load prints its fault (status
// 1). Content that loads prints OK, a summary and then a warning per likely authoring slip;
// the status is 0, or 1 with --strict when there is any warning. A folder that does not exist
// and unknown arguments give one line and the status 2.
int check_command(int argc, char** argv);

}  // namespace korven::tools
