// The designer's level commands of `dicetower-tools`:
//   level generate-arrangements FILE              every floor FullFloor
//   level randomize-arrangements FILE [--seed S]  every floor drawn at random
//   level check [--assets DIR] FILE...            the checks the game makes at start-up
// The layout commands rewrite only the file's layout, in place (atomically): every other key,
// known to the game or not, stays as it was, and no absent field is added.
#pragma once

#include <ostream>
#include <string_view>
#include <vector>

namespace app {

// `args` starts after the word "level". Exit status 0, 1 on a failed command, 2 on misuse.
// Every verb answers --help on `out`; every refusal says why on `err`.
int RunLevelCommand(const std::vector<std::string_view>& args, std::ostream& out,
                    std::ostream& err);

// The level lines of the tools' usage text.
extern const char* const kLevelToolsUsage;

}  // namespace app
