// Every stored fuzz input through its target in the ordinary suite: the inputs kept from crashes
// and sanitizer reports (tests/data/fuzz-regressions/<target>/), the seeds
// (tests/data/fuzz-seeds/<target>/) and the shipped assets the seeds are made from. A target
// aborts on a broken rule, which fails the test here as it would crash the fuzzer.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/files/atomic_file.h"
#include "engine/platform/system/log.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_targets.h"
#include "game/core/configuration.h"
#include "game/core/core_test_env.h"

namespace {

const std::filesystem::path kData = DICETOWER_TEST_DATA;
const std::filesystem::path kAssets = DICETOWER_ASSETS_DIR;

// The files in `folders`; an entry that is a file stands for itself.
std::vector<std::filesystem::path> FilesIn(const std::vector<std::filesystem::path>& folders) {
    std::vector<std::filesystem::path> files;
    for (const auto& folder : folders) {
        if (std::filesystem::is_regular_file(folder)) files.push_back(folder);
        if (!std::filesystem::is_directory(folder)) continue;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.is_regular_file()) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The shipped screen templates (Templates/ also holds the other templates' values).
std::vector<std::filesystem::path> ScreenTemplateFiles() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry :
         std::filesystem::directory_iterator(kAssets / "Resources" / "Templates"))
        if (entry.path().filename().string().find("Screen") != std::string::npos)
            files.push_back(entry.path());
    return files;
}

// Runs every stored input of `target`; returns how many there were.
size_t RunStoredInputs(const char* target, std::vector<std::filesystem::path> extra = {}) {
    testenv::CoreEnvironment env;
    game::Configuration::SetAssetsRoot(kAssets);
    engine::ScopedLogCapture quiet;
    const fuzz::Target* found = nullptr;
    for (const fuzz::Target& t : fuzz::kTargets)
        if (std::string(t.name) == target) found = &t;
    EXPECT_NE(found, nullptr) << target;
    if (!found) return 0;
    extra.insert(extra.begin(),
                 {kData / "fuzz-regressions" / target, kData / "fuzz-seeds" / target});
    std::vector<std::filesystem::path> files = FilesIn(extra);
    for (const auto& file : files) {
        std::optional<std::string> input = engine::ReadWholeFile(file);
        EXPECT_TRUE(input.has_value()) << file;
        fuzz::ScopedInputName name(file.string());
        found->run(input.value_or(""));
    }
    return files.size();
}

TEST(FuzzInputsTest, SaveFile) {
    EXPECT_GT(RunStoredInputs("save_file"), 0u);
}

TEST(FuzzInputsTest, Level) {
    EXPECT_GT(RunStoredInputs("level", {kAssets / "Resources" / "Levels"}), 0u);
}

TEST(FuzzInputsTest, Configuration) {
    EXPECT_GT(RunStoredInputs("configuration", {kAssets / "Resources" / "_Configuration"}), 0u);
}

TEST(FuzzInputsTest, Preferences) {
    EXPECT_GT(RunStoredInputs("preferences"), 0u);
}

TEST(FuzzInputsTest, ScreenTemplate) {
    EXPECT_GT(RunStoredInputs("screen_template", ScreenTemplateFiles()), 0u);
}

TEST(FuzzInputsTest, FontFile) {
    EXPECT_GT(RunStoredInputs("font_file", {kAssets / "fonts"}), 0u);
}

}  // namespace
