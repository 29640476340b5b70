// The recorded-throws command of `dicetower-tools`:
//   record-throws --count N --dice D --out FILE [--seed S]
// drops D dice N times into the physical dice box that Resources/Templates/DiceTray.json
// measures ("box", tuned by "recorder") and writes the recordings to FILE (the game plays
// Resources/Animations/DiceThrows.json). Seeded, it writes the same file every time.
#pragma once

#include <filesystem>
#include <ostream>
#include <string_view>
#include <vector>

namespace app {

// `args` starts after "record-throws". Exit status 0, 1 on a failed command, 2 on misuse.
int RunRecordThrowsCommand(const std::vector<std::string_view>& args, std::ostream& out,
                           std::ostream& err, const std::filesystem::path& assetsRoot);

extern const char* const kThrowToolsUsage;

}  // namespace app
