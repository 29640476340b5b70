// The font loader from raw bytes as the font file: a file is refused by the whole-font check,
// or the atlas builds from it, with no read outside the file (the sanitizers see to that). The
// check's table checksums stop almost every mutation at the door, so each input also runs with
// its checksums mended, as a careful forger would make them: that reaches the walk of the
// tables and stb_truetype behind it.
#include <string>
#include <vector>

#include "engine/platform/files/persistent_data.h"
#include "engine/render/font_atlas.h"
#include "engine/render/font_check.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_targets.h"

namespace fuzz {

namespace {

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
    const std::string mended = WithMendedChecksums(raw);
    if (mended != raw) Load(mended);
}

}  // namespace fuzz
