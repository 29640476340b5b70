// The libFuzzer entry of one target (DICETOWER_FUZZ_TARGET names it). Everything the targets
// write goes to a scratch folder made under the system's temporary folder and removed at exit;
// the assets are the shipped ones, read only. The log is silenced: refused inputs are the norm.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/system/clock.h"
#include "engine/platform/system/log.h"
#include "engine/platform/files/persistent_data.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_targets.h"
#include "game/core/configuration.h"

namespace {

std::filesystem::path& Scratch() {
    static std::filesystem::path folder;
    return folder;
}

void RemoveScratch() {
    std::error_code ec;
    if (!Scratch().empty()) std::filesystem::remove_all(Scratch(), ec);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string pattern = (std::filesystem::temp_directory_path() / "dicetower-fuzz-XXXXXX");
    fuzz::Require(::mkdtemp(pattern.data()) != nullptr, "a scratch folder can be made");
    Scratch() = pattern;
    std::atexit(RemoveScratch);
    engine::PersistentData::SetFolder(Scratch() / "data");
    engine::PersistentData::Folder();
    game::Configuration::SetAssetsRoot(DICETOWER_ASSETS_DIR);
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    // Kept-aside files are named after the clock: a fixed one keeps runs repeatable.
    engine::Clock::SetSource([] {
        return engine::ClockReading{engine::Clock::FromMinutesSince0001(1.0e9), {}};
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    DICETOWER_FUZZ_TARGET(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
