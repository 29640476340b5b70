// The sound command of `dicetower-tools`:
//   sound export [--assets DIR] FOLDER
// makes every clip of Sounds.json and the music loop as the game does and writes each to
// FOLDER/<name>.wav, printing its length, peak and RMS level.
#pragma once

#include <filesystem>
#include <ostream>
#include <string_view>
#include <vector>

namespace app {

// `args` starts after "sound". Exit status 0, 1 on a failed command, 2 on misuse.
int RunSoundCommand(const std::vector<std::string_view>& args, std::ostream& out, std::ostream& err,
                    const std::filesystem::path& assetsRoot);

extern const char* const kSoundToolsUsage;

}  // namespace app
