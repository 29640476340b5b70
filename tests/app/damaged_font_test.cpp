// A damaged font through the real program: the game refuses to start (exit status 1) naming
// the file, and `dicetower-tools level validate` says the same, instead of handing the font to
// stb_truetype, which reads past its buffer. Cases: random bytes under a whole table directory
// (the checksums catch it), a cut file, and a loca table pointing past the glyphs with every
// checksum mended (the structural checks catch it).
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/host/app_info.h"
#include "app/host/game_main.h"
#include "app/tools/tools_commands.h"
#include "engine/platform/files/atomic_file.h"
#include "engine/render/font_check.h"
#include "fuzz/fuzz_support.h"
#include "game/core/core_test_env.h"

namespace {

namespace fs = std::filesystem;
using Font = std::string;

uint32_t U32(const Font& f, size_t at) {
    return uint32_t(uint8_t(f[at])) << 24 | uint32_t(uint8_t(f[at + 1])) << 16 |
           uint32_t(uint8_t(f[at + 2])) << 8 | uint8_t(f[at + 3]);
}
size_t Tables(const Font& f) {
    return size_t(uint8_t(f[4])) << 8 | uint8_t(f[5]);
}
// The directory entry of a table.
size_t Entry(const Font& f, const char* tag) {
    for (size_t i = 0; i < Tables(f); ++i)
        if (f.compare(12 + 16 * i, 4, tag) == 0) return 12 + 16 * i;
    ADD_FAILURE() << "no table " << tag;
    return 0;
}

class DamagedFontTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::copy(app::BuiltInAssetsDir(), assets.path(), fs::copy_options::recursive);
        shipped = *engine::ReadWholeFile(FontFile());
    }
    fs::path FontFile() const { return assets.path() / "fonts" / "DejaVuSans-Bold.ttf"; }

    testenv::TempFolder assets;
    Font shipped;
};

TEST_F(DamagedFontTest, TheGameAndTheValidatorRefuseADamagedFontNamingIt) {
    const struct {
        const char* what;
        void (*damage)(Font& font);
        const char* says;
    } cases[] = {
        {"the table directory kept, the rest random",
         [](Font& f) {
             std::mt19937 random(19);
             for (size_t i = 12 + 16 * Tables(f); i < f.size(); ++i) f[i] = char(random());
         },
         "does not match its checksum"},
        {"cut short", [](Font& f) { f.resize(f.size() / 2); }, "is cut short"},
        {"loca pointing past the glyphs, checksums mended",
         [](Font& f) {
             size_t loca = U32(f, Entry(f, "loca") + 8), length = U32(f, Entry(f, "loca") + 12);
             f[loca + length - 2] = f[loca + length - 1] = char(0xFF);
             f = fuzz::WithMendedChecksums(f);
         },
         "loca points past glyf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Font font = shipped;
        c.damage(font);
        ASSERT_TRUE(engine::WriteFileAtomically(FontFile(), font));

        testenv::CoreEnvironment env;
        const std::string dir = assets.path().string();
        const char* game[] = {"dicetower", "--headless", "--frames", "1", "--assets", dir.c_str()};
        std::ostringstream out, err;
        EXPECT_EQ(app::RunMain(6, game, out, err, app::BuiltInAssetsDir()), 1);
        EXPECT_EQ(err.str().rfind("dicetower: " + FontFile().string() + ": a damaged font: ", 0), 0u)
            << err.str();
        EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();

        const char* tools[] = {"dicetower-tools", "level", "validate", "--assets", dir.c_str()};
        std::ostringstream toolOut, toolErr;
        EXPECT_EQ(app::RunToolsMain(5, tools, toolOut, toolErr), 1);
        EXPECT_NE(toolErr.str().find(err.str().substr(std::string("dicetower: ").size())),
                  std::string::npos)
            << toolErr.str();
    }
}

TEST_F(DamagedFontTest, TheShippedFontPassesAndMendedChecksumsChangeNothing) {
    std::vector<unsigned char> bytes(shipped.begin(), shipped.end());
    EXPECT_EQ(engine::FontFileProblem(bytes), std::nullopt);
    EXPECT_EQ(fuzz::WithMendedChecksums(shipped), shipped);
}

}  // namespace
