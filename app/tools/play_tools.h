// The tools' verbs about play: `simulate` (the autoplayer over every level, many games each)
// and `save show` (the decoded save record).
#pragma once

#include <ostream>
#include <string_view>
#include <vector>

namespace app {

extern const char* const kPlayToolsUsage;

// `simulate [--games N] [--seed S] [--jobs J] [--out DIR] [--assets DIR]`.
// `progressBar`: draw a progress bar on `err` (a terminal's; never into a log).
int RunSimulateCommand(const std::vector<std::string_view>& args, std::ostream& out,
                       std::ostream& err, bool progressBar = false);
// `save show [--data-dir DIR]`.
int RunSaveShowCommand(const std::vector<std::string_view>& args, std::ostream& out,
                       std::ostream& err);

}  // namespace app
