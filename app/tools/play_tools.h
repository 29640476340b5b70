// The tools' verbs about play: `simulate` (the autoplayer over every level, many games each)
// and `save show` (the decoded save record).
#pragma once

#include <ostream>
#include <string_view>
#include <vector>

namespace app {

extern const char* const kPlayToolsUsage;

// `simulate [--games N] [--seed S] [--jobs J] [--out DIR] [--assets DIR]`.
int RunSimulateCommand(const std::vector<std::string_view>& args, std::ostream& out,
                       std::ostream& err);
// `save show [--data-dir DIR]`.
int RunSaveShowCommand(const std::vector<std::string_view>& args, std::ostream& out,
                       std::ostream& err);

}  // namespace app
