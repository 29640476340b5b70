// The command line of `dicetower`: parsing into LaunchOptions, and the usage text. Parsing
// only reads the arguments; RunMain (game_main.h) acts on them.
#pragma once

#include <optional>
#include <string>

#include "app/host/launch_options.h"

namespace app {

struct CommandLine {
    enum class Action { Run, Help, Version };
    Action action = Action::Run;
    LaunchOptions options;
};

// Fills `out` from argv (argv[0] is skipped). Nothing on success, otherwise the message for an
// unknown option, a missing or bad value, or options that do not go together.
std::optional<std::string> ParseCommandLine(int argc, const char* const* argv, CommandLine& out);

const char* Usage();

}  // namespace app
