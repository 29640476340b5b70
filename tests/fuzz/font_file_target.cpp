// The font loader from raw bytes as the font file: a file is refused by the whole-font check,
// or the atlas builds from it, with no read outside the file (the sanitizers see to that). The
// check's table checksums stop almost every mutation at the door, so each input also runs with
// its checksums mended, as a careful forger would make them: that reaches the walk of the
// tables and stb_truetype behind it.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/persistent_data.h"
#include "engine/render/font_atlas.h"
#include "engine/render/font_check.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_targets.h"

namespace fuzz {

namespace {

uint32_t U32(const std::string& f, size_t at) {
    return uint32_t(uint8_t(f[at])) << 24 | uint32_t(uint8_t(f[at + 1])) << 16 |
           uint32_t(uint8_t(f[at + 2])) << 8 | uint8_t(f[at + 3]);
}

// The same bytes with every table's checksum in the directory made right; tables outside the
// file are left as they are (the check refuses them).
std::string Mended(std::string f) {
    if (f.size() < 12) return f;
    size_t tables = size_t(uint8_t(f[4])) << 8 | uint8_t(f[5]);
    for (size_t i = 0; i < tables && 12 + 16 * i + 16 <= f.size(); ++i) {
        size_t entry = 12 + 16 * i;
        uint64_t at = U32(f, entry + 8), length = U32(f, entry + 12);
        if (at + length > f.size()) continue;
        uint32_t sum = 0;
        for (uint64_t o = 0; o < length; o += 4) {
            uint32_t word = 0;
            for (uint64_t b = 0; b < 4; ++b)
                word = word << 8 | (o + b < length ? uint8_t(f[at + o + b]) : 0);
            if (f.compare(entry, 4, "head") == 0 && o == 8) word = 0;
            sum += word;
        }
        for (int b = 0; b < 4; ++b) f[entry + 4 + b] = char(sum >> (24 - 8 * b));
    }
    return f;
}

void Load(const std::string& bytes) {
    const std::vector<unsigned char> data(bytes.begin(), bytes.end());
    const bool refused = engine::FontFileProblem(data).has_value();
    const std::filesystem::path file = engine::PersistentData::Folder() / "fuzz.ttf";
    WritePlain(file, bytes);
    engine::FontAtlas atlas({file.string()});
    Require(!atlas.loaded() || !refused, "a refused font does not load");
}

}  // namespace

void FontFileTarget(std::string_view bytes) {
    const std::string raw(bytes);
    Load(raw);
    const std::string mended = Mended(raw);
    if (mended != raw) Load(mended);
}

}  // namespace fuzz
