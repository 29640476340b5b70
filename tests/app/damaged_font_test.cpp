// A damaged font through the real program: the game refuses to start (exit status 1) naming
// the file, and `dicetower-tools level validate` says the same, instead of handing the font to
// stb_truetype, which reads past its buffer. Cases: random bytes under a whole table directory
// (the checksums catch it), a cut file, and a loca table pointing past the glyphs with every
// checksum mended (the structural checks catch it).
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/host/app_info.h"
#include "app/host/game_main.h"
#include "app/tools/tools_commands.h"
#include "engine/platform/files/atomic_file.h"
#include "engine/platform/system/log.h"
#include "engine/render/font_check.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_targets.h"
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

// Bytes of a big-endian font field.
std::string Be16(uint32_t v) {
    return {char(v >> 8), char(v)};
}
std::string Be32(uint32_t v) {
    return Be16(v >> 16) + Be16(v & 0xFFFF);
}
void Put(Font& f, size_t at, const std::string& bytes) {
    f.replace(at, bytes.size(), bytes);
}
size_t TableAt(const Font& f, const char* tag) {
    return U32(f, Entry(f, tag) + 8);
}

// `f` with table `tag` replaced by `table`, put at the end of the file.
Font WithTable(Font f, const char* tag, const std::string& table) {
    while (f.size() % 4) f += '\0';
    Put(f, Entry(f, tag) + 8, Be32(uint32_t(f.size())) + Be32(uint32_t(table.size())));
    return f + table;
}

// A character map of one Unicode encoding holding `subtable`.
std::string Cmap(const std::string& subtable) {
    return Be16(0) + Be16(1) + Be16(3) + Be16(10) + Be32(12) + subtable;
}
// Format 12: one group mapping characters first..last to glyphs from `glyph` on.
std::string Format12(uint32_t first, uint32_t last, uint32_t glyph) {
    return Be16(12) + Be16(0) + Be32(28) + Be32(0) + Be32(1) + Be32(first) + Be32(last) + Be32(glyph);
}

struct Point {
    int16_t x, y;
    bool on;
};
// A simple glyph of these contours, every coordinate in two bytes.
std::string Simple(const std::vector<std::vector<Point>>& contours) {
    int16_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    std::string ends, flags, xs, ys;
    int points = 0, x = 0, y = 0;
    for (const auto& contour : contours) {
        for (const Point& p : contour) {
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
            flags += char(p.on ? 1 : 0);
            xs += Be16(uint16_t(p.x - x)), ys += Be16(uint16_t(p.y - y));
            x = p.x, y = p.y;
        }
        points += int(contour.size());
        ends += Be16(uint16_t(points - 1));
    }
    return Be16(uint16_t(contours.size())) + Be16(uint16_t(x0)) + Be16(uint16_t(y0)) +
           Be16(uint16_t(x1)) + Be16(uint16_t(y1)) + ends + Be16(0) + flags + xs + ys;
}
const std::string kBox = Simple({{{0, 0, true}, {500, 0, true}, {500, 500, true}, {0, 500, true}}});
// A composite glyph of these parts, each placed at (0, 0).
std::string Composite(const std::vector<uint16_t>& parts) {
    std::string glyph = Be16(0xFFFF) + Be16(0) + Be16(0) + Be16(500) + Be16(500);
    for (size_t i = 0; i < parts.size(); ++i)
        glyph += Be16(0x0002 | (i + 1 < parts.size() ? 0x0020 : 0)) + Be16(parts[i]) + Be16(0);
    return glyph;
}

// The shipped font with its outlines replaced by `glyphs` (glyph 0 first), 'A' on mapping to
// glyph 1 on; one advance for all.
Font WithGlyphs(const Font& shipped, const std::vector<std::string>& glyphs) {
    std::string glyf, loca;
    for (const std::string& g : glyphs) {
        loca += Be32(uint32_t(glyf.size()));
        glyf += g;
        while (glyf.size() % 4) glyf += '\0';
    }
    loca += Be32(uint32_t(glyf.size()));
    const uint32_t n = uint32_t(glyphs.size());
    Font f = shipped;
    Put(f, TableAt(f, "head") + 50, Be16(1));  // long loca offsets
    Put(f, TableAt(f, "maxp") + 4, Be16(n));
    Put(f, TableAt(f, "hhea") + 34, Be16(1));
    f = WithTable(f, "glyf", glyf);
    f = WithTable(f, "loca", loca);
    f = WithTable(f, "hmtx", Be16(600) + Be16(0) + std::string(2 * (n - 1), '\0'));
    return WithTable(f, "cmap", Cmap(Format12('A', 'A' + n - 2, 1)));
}

// Fonts that passed the old check and then made stb_truetype read outside the file, overflow
// its stack or run for minutes: each is refused by the check, for its own reason, and the
// loader (under the sanitizers in that build) never gets it. They are kept as regression inputs
// of the font fuzz target too (tests/data/fuzz-regressions/font_file/).
TEST_F(DamagedFontTest, FontsThatMisleadTheLoaderAreRefusedBeforeIt) {
    struct Case {
        const char* file;  // its name among the regression inputs
        std::function<Font(Font)> make;
        const char* says;  // empty: passes the check
    };
    const Case cases[] = {
        {"synthetic_box_passes", [](Font f) { return WithGlyphs(f, {"", kBox}); }, ""},
        {"maxp_at_offset_zero",
         [](Font f) {
             Put(f, Entry(f, "maxp") + 8, Be32(0));  // the reader would take 65,535 glyphs
             return f;
         },
         "table maxp overlaps the table directory"},
        {"gpos_at_offset_zero_kern_unchecked",
         [](Font f) {
             Put(f, Entry(f, "GSUB"), "kern");  // a kern table the reader falls back to
             f = WithTable(f, "kern", Be16(0) + Be16(1) + Be16(0) + Be16(14 + 6000) + Be16(1) +
                                          Be16(1000) + std::string(6, '\0'));
             Put(f, Entry(f, "GPOS") + 8, Be32(0));
             return f;
         },
         "table GPOS overlaps the table directory"},
        {"kern_beside_gpos_cut_short",
         [](Font f) {
             Put(f, Entry(f, "GSUB"), "kern");
             return WithTable(f, "kern", Be16(0) + Be16(1) + Be16(0) + Be16(14 + 6000) + Be16(1) +
                                             Be16(1000) + std::string(6, '\0'));
         },
         "table kern is cut short"},
        {"glyf_at_offset_zero",
         [](Font f) {
             Put(f, Entry(f, "glyf") + 8, Be32(0));  // the reader would read the font as CFF
             return f;
         },
         "table glyf overlaps the table directory"},
        {"cmap_format_0_longer_than_256",
         [](Font f) {
             return WithTable(f, "cmap",
                              Cmap(Be16(0) + Be16(0xFFFF) + Be16(0) + std::string(256, '\0')));
         },
         "cut short"},
        {"cmap_format_12_negative_glyph",
         [](Font f) { return WithTable(f, "cmap", Cmap(Format12('A', 'A', 0xFFFFFFF0u))); },
         "maps a character to glyph 4294967280"},
        {"cmap_format_6_glyph_past_count",
         [](Font f) {
             return WithTable(f, "cmap", Cmap(Be16(6) + Be16(12) + Be16(0) + Be16('A') + Be16(1) +
                                              Be16(0xFFFF)));
         },
         "maps a character to glyph 65535"},
        {"last_contour_one_point_off_curve",
         [](Font f) {
             return WithGlyphs(f, {"", Simple({{{0, 0, true}, {500, 0, true}, {500, 500, true}},
                                               {{250, 250, false}}})});
         },
         "has a contour of one point off the curve"},
        {"composite_chain_1000_deep",
         [](Font f) {
             std::vector<std::string> glyphs = {"", kBox};
             for (uint16_t g = 2; g < 1000; ++g) glyphs.push_back(Composite({uint16_t(g - 1)}));
             return WithGlyphs(f, glyphs);
         },
         "nests its parts more than 8 deep"},
        {"composite_fan_out_3000_by_3000",
         [](Font f) {
             return WithGlyphs(f, {"", kBox, Composite(std::vector<uint16_t>(3000, 1)),
                                   Composite(std::vector<uint16_t>(3000, 2))});
         },
         "draws out to more than 65536 points"},
        {"composite_loop",
         [](Font f) { return WithGlyphs(f, {"", kBox, Composite({3}), Composite({2})}); },
         "contains itself"},
    };
    testenv::CoreEnvironment env;
    engine::ScopedLogCapture quiet;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const Font font = fuzz::WithMendedChecksums(c.make(shipped));
        const std::vector<unsigned char> bytes(font.begin(), font.end());
        const std::optional<std::string> problem = engine::FontFileProblem(bytes);
        if (*c.says == '\0') {
            EXPECT_EQ(problem, std::nullopt);
        } else {
            ASSERT_TRUE(problem.has_value());
            EXPECT_NE(problem->find(c.says), std::string::npos) << *problem;
        }
        // The loader takes what the check accepts and nothing else, within its bounds.
        fuzz::FontFileTarget(font);
    }
}

}  // namespace
