// RunMain: the whole of `dicetower`, callable in-process (tests run it without spawning the
// binary). Parses the command line, picks the data folder and the seed, loads the
// configuration, builds the scene and runs it headless or hands it to the display loop.
// Exit status: 0 on success, 1 when the assets are refused, 2 on a usage error.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>

namespace app {

int RunMain(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
            const std::filesystem::path& assetsRoot);
// With the built-in assets and the process's standard streams.
int RunMain(int argc, const char* const* argv);

// `--level NAME`, a designer's loop: Resources/Levels/NAME.json is played in place of the
// list's levels, tutorial off, and the player's stored progress is read but never written.
// The configuration must be loaded. Throws engine::AssetError for a missing or refused file.
void PlayOnlyLevel(const std::string& name);

}  // namespace app
