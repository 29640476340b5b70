// RunToolsMain: the whole of `dicetower-tools`, the designer's command-line tools, callable
// in-process. Commands: `data clear [--data-dir DIR]`, the level commands (level_tools.h)
// and `record-throws` (throw_tools.h); each answers --help and says why when it refuses. Exit
// status: 0 on success, 1 when the command failed, 2 on a usage error.
#pragma once

#include <ostream>

namespace app {

int RunToolsMain(int argc, const char* const* argv, std::ostream& out, std::ostream& err);
int RunToolsMain(int argc, const char* const* argv);

const char* ToolsUsage();

}  // namespace app
