// RunMain: the whole of `dicetower`, callable in-process (tests run it without spawning the
// binary). Parses the command line, picks the data folder and the seed, loads the
// configuration, builds the scene and runs it headless or hands it to the display loop.
// Exit status: 0 on success, 1 when the assets are refused, 2 on a usage error.
#pragma once

#include <filesystem>
#include <ostream>

namespace app {

int RunMain(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
            const std::filesystem::path& assetsRoot);
// With the built-in assets and the process's standard streams.
int RunMain(int argc, const char* const* argv);

}  // namespace app
