// dicetower-tools sound export: every clip and the music as WAV files a designer can measure,
// each line naming its file and levels; misuse exits 2 with the usage.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/tools/tools_commands.h"
#include "engine/platform/files/atomic_file.h"
#include "game/core/configuration.h"
#include "game/core/core_test_env.h"
#include "game/core/sounds_configuration.h"

namespace {

// Leaves the configuration instances as the tool left them, so a test that goes on to read the
// configuration has to reset it itself.
int RunTools(std::initializer_list<const char*> words, std::ostream& out, std::ostream& err) {
    std::vector<const char*> argv{"dicetower-tools"};
    argv.insert(argv.end(), words);
    return app::RunToolsMain(static_cast<int>(argv.size()), argv.data(), out, err);
}

TEST(SoundToolsTest, ExportWritesEveryClipAndTheMusicAsWav) {
    testenv::TempFolder folder;
    // The test does not create this subfolder; the export has to.
    const std::string dir = (folder.path() / "wav").string();
    std::ostringstream out, err;
    ASSERT_EQ(
        RunTools({"sound", "export", "--assets", DICETOWER_ASSETS_DIR, dir.c_str()}, out, err), 0)
        << err.str();
    // Points the test's own configuration at the folder the export read, so the names expected
    // below come from the same assets.
    game::Configuration::SetAssetsRoot(DICETOWER_ASSETS_DIR);
    const game::SoundsConfiguration& sounds = game::SoundsConfiguration::instance();
    std::vector<std::string> names{sounds.music.name};
    for (const auto& clip : sounds.clips) names.push_back(clip.name);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        auto bytes = engine::ReadWholeFile(std::filesystem::path(dir) / (name + ".wav"));
        ASSERT_TRUE(bytes);
        // A file of exactly 44 bytes would be a header without any sound.
        ASSERT_GT(bytes->size(), 44u);
        EXPECT_EQ(bytes->substr(0, 4), "RIFF");
        // The eight bytes are the form type and the first chunk's name, which is padded with a
        // space to four letters. Bytes 4 to 7, a length, are skipped.
        EXPECT_EQ(bytes->substr(8, 8), "WAVEfmt ");
        // The data chunk's length: what follows its 44-byte header.
        const auto* p = reinterpret_cast<const unsigned char*>(bytes->data()) + 40;
        // Puts the four bytes together with the lowest first: 88, 58, 01, 00 in hex gives 0x15888,
        // or 88200. The last byte is widened before the shift because 128 or more would run into
        // the sign bit of an int.
        const uint32_t data = p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
        EXPECT_EQ(data, bytes->size() - 44);
        EXPECT_NE(out.str().find(name + ".wav"), std::string::npos);
    }
    EXPECT_NE(out.str().find("peak"), std::string::npos);
    // Drops the instances loaded here so that later tests in the same process start without them.
    game::Configuration::ResetInstancesForTests();
}

TEST(SoundToolsTest, MisuseExitsTwoWithTheUsage) {
    // In turn: no action, an unknown action, no folder, an option without its value, and one
    // folder too many.
    for (auto words : {std::vector<const char*>{"sound"},
                       {"sound", "play", "x"},
                       {"sound", "export"},
                       {"sound", "export", "--assets"},
                       {"sound", "export", "a", "b"}}) {
        std::ostringstream out, err;
        std::vector<const char*> argv{"dicetower-tools"};
        argv.insert(argv.end(), words.begin(), words.end());
        EXPECT_EQ(app::RunToolsMain(static_cast<int>(argv.size()), argv.data(), out, err), 2)
            << words.size();
        EXPECT_NE(err.str().find("usage"), std::string::npos);
    }
}

}  // namespace
