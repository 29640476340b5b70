// The designer's level commands of `dicetower-tools`:
//   level generate-arrangements FILE              every floor FullFloor
//   level randomize-arrangements FILE [--seed S]  every floor drawn at random
//   level check FILE...                           refuse what the tower builder cannot build
// The layout commands rewrite the file in place (atomically), keeping its other fields.
#pragma once

#include <ostream>
#include <string_view>
#include <vector>

namespace app {

// `args` starts after the word "level". Exit status 0, 1 on a failed command, 2 on misuse.
int RunLevelCommand(const std::vector<std::string_view>& args, std::ostream& out,
                    std::ostream& err);

extern const char* const kLevelToolsUsage;

}  // namespace app
