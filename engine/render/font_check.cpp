#include "engine/render/font_check.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>

namespace engine {

namespace {

// Carries the reason from any depth of the checks up to FontFileProblem(), the one place that
// catches it.
struct Bad {
    std::string why;
};

// A bounded view of some bytes: every read past its end is a Bad naming `what`.
class Bytes {
  public:
    // Does not own the bytes: the font data must outlive each view and each part cut from it.
    Bytes(const unsigned char* data, size_t size, std::string what)
        : data_(data), size_(size), what_(std::move(what)) {}
    size_t size() const { return size_; }
    const std::string& what() const { return what_; }
    void Need(uint64_t at, uint64_t length) const {
        // Written as a subtraction so that a huge length cannot wrap round. With size 10, at 8 and
        // length 4, 4 > 2 throws.
        if (at > size_ || length > size_ - at)
            throw Bad{what_ + " is cut short (needs " + std::to_string(at + length) +
                      " bytes, has " + std::to_string(size_) + ")"};
    }
    uint8_t U8(uint64_t at) const {
        Need(at, 1);
        return data_[at];
    }
    uint16_t U16(uint64_t at) const {
        Need(at, 2);
        // Font numbers are stored high byte first: the bytes 1 and 2 read as 258.
        return static_cast<uint16_t>(data_[at] << 8 | data_[at + 1]);
    }
    int16_t S16(uint64_t at) const { return static_cast<int16_t>(U16(at)); }
    uint32_t U32(uint64_t at) const {
        Need(at, 4);
        // Widened before shifting, as a top byte of 128 or more would not fit a signed int.
        return uint32_t{data_[at]} << 24 | uint32_t{data_[at + 1]} << 16 |
               uint32_t{data_[at + 2]} << 8 | data_[at + 3];
    }
    // The part from `at`, `length` bytes long (to the end when omitted).
    Bytes Part(uint64_t at, std::string what) const {
        // Has to pass before size_ - at is computed, which would otherwise wrap.
        Need(at, 0);
        return Part(at, size_ - at, std::move(what));
    }
    Bytes Part(uint64_t at, uint64_t length, std::string what) const {
        Need(at, length);
        return Bytes(data_ + at, static_cast<size_t>(length), std::move(what));
    }

  private:
    const unsigned char* data_;
    size_t size_;
    std::string what_;
};

uint32_t Checksum(const Bytes& table, bool isHead) {
    uint32_t sum = 0;
    // Adds the table up as four-byte words, modulo 2^32. A short last word is filled with zeros: a
    // tail of 1, 2 counts as 0x01020000.
    for (size_t at = 0; at < table.size(); at += 4) {
        uint32_t word = 0;
        for (size_t i = 0; i < 4; ++i)
            word = word << 8 | (at + i < table.size() ? table.U8(at + i) : 0);
        if (isHead && at == 8) word = 0;  // checkSumAdjustment is left out of its own sum
        sum += word;
    }
    return sum;
}

// The table directory: each table inside the file and matching its checksum, so damage
// anywhere in a table is found, not only where a count or an offset went wrong.
std::map<std::string, Bytes> Tables(const Bytes& file) {
    uint32_t tag = file.U32(0);
    if (tag != 0x00010000u && tag != 0x74727565u /* true */)
        throw Bad{"not a TrueType font with outlines"};
    uint16_t count = file.U16(4);
    if (count == 0) throw Bad{"no tables"};
    std::map<std::string, Bytes> tables;
    for (uint32_t i = 0; i < count; ++i) {
        uint64_t entry = 12 + i * 16;
        std::string name;
        for (int c = 0; c < 4; ++c) name += static_cast<char>(file.U8(entry + c));
        // The reader takes a table at offset 0 for a missing one and falls back to another
        // (a maxp of 65,535 glyphs, kern for GPOS, CFF for glyf), so none may sit there or
        // anywhere in the directory.
        const uint32_t offset = file.U32(entry + 8);
        if (offset < 12 + 16 * uint64_t{count})
            throw Bad{"table " + name + " overlaps the table directory"};
        Bytes table = file.Part(offset, file.U32(entry + 12), "table " + name);
        if (Checksum(table, name == "head") != file.U32(entry + 4))
            throw Bad{"table " + name + " does not match its checksum"};
        tables.emplace(name, table);  // the first of a name, as the reader takes it
    }
    return tables;
}

// The reference points into the map, so the map has to stay alive while it is used.
const Bytes& Required(const std::map<std::string, Bytes>& tables, const char* name) {
    auto it = tables.find(name);
    if (it == tables.end()) throw Bad{std::string("no ") + name + " table"};
    return it->second;
}

// Every glyph index a character map gives is below the glyph count, compared unsigned: the
// reader hands them on unchecked (a format 12 start glyph past 2^31 turns negative there).
void CheckGlyphIndex(uint64_t index, uint32_t glyphs, const char* format) {
    if (index >= glyphs)
        throw Bad{std::string("cmap ") + format + " maps a character to glyph " +
                  std::to_string(index) + " of " + std::to_string(glyphs)};
}

void CheckCmapSubtable(const Bytes& cmap, uint32_t at, uint32_t glyphs) {
    uint16_t format = cmap.U16(at);
    switch (format) {
        case 0: {
            // The reader takes as many entries as the length says, not 256.
            const uint32_t length = std::max<uint32_t>(6, cmap.U16(at + 2));
            cmap.Need(at, length);
            for (uint32_t i = 6; i < length; ++i) CheckGlyphIndex(cmap.U8(at + i), glyphs, "format 0");
            return;
        }
        case 6: {
            const uint16_t count = cmap.U16(at + 8);
            cmap.Need(at + 10, uint64_t{2} * count);
            for (uint32_t i = 0; i < count; ++i)
                CheckGlyphIndex(cmap.U16(at + 10 + 2 * i), glyphs, "format 6");
            return;
        }
        case 4: {
            Bytes sub = cmap.Part(at, cmap.U16(at + 2), "cmap format 4");
            uint32_t segments = sub.U16(6) / 2u;
            if (segments == 0) throw Bad{"cmap format 4 has no segments"};
            // The reader's search steps by these; only the standard values keep it inside.
            uint32_t range = 2;
            uint16_t selector = 0;
            while (range * 2 <= segments * 2) range *= 2, ++selector;
            if (sub.U16(8) != range || sub.U16(10) != selector || sub.U16(12) != segments * 2 - range)
                throw Bad{"cmap format 4 has a broken search header"};
            sub.Need(14, uint64_t{8} * segments + 2);
            for (uint32_t s = 0; s < segments; ++s) {
                uint16_t end = sub.U16(14 + 2 * s);
                uint16_t start = sub.U16(16 + 2 * segments + 2 * s);
                if (start > end) continue;  // the reader finds nothing there
                const uint16_t delta = sub.U16(16 + 4 * segments + 2 * s);
                uint64_t rangeAt = 16 + 6 * uint64_t{segments} + 2 * s;
                uint16_t offset = sub.U16(rangeAt);
                if (offset != 0) {
                    sub.Need(rangeAt + offset, 2 * (uint64_t{end} - start + 1));
                    for (uint32_t c = start; c <= end; ++c)
                        CheckGlyphIndex(sub.U16(rangeAt + offset + 2 * (c - start)), glyphs,
                                        "format 4");
                } else {
                    // (c + delta) mod 65536 for c in [start, end]: one run, or two when it wraps.
                    const uint32_t first = (start + delta) & 0xFFFFu;
                    const uint32_t last = first + (end - start);
                    CheckGlyphIndex(last > 0xFFFF ? 0xFFFF : last, glyphs, "format 4");
                }
            }
            return;
        }
        case 12:
        case 13: {
            const uint32_t groups = cmap.U32(at + 12);
            cmap.Need(at + 16, uint64_t{12} * groups);
            for (uint32_t g = 0; g < groups; ++g) {
                const uint64_t record = at + 16 + uint64_t{12} * g;
                const uint32_t start = cmap.U32(record), end = cmap.U32(record + 4);
                const uint64_t glyph = cmap.U32(record + 8);
                if (start > end) continue;
                CheckGlyphIndex(format == 12 ? glyph + (end - start) : glyph, glyphs,
                                format == 12 ? "format 12" : "format 13");
            }
            return;
        }
        default:
            throw Bad{"cmap format " + std::to_string(format) + " cannot be read"};
    }
}

// The encoding the reader picks: the last Unicode one.
void CheckCmap(const Bytes& cmap, uint32_t glyphs) {
    uint16_t encodings = cmap.U16(2);
    std::optional<uint32_t> chosen;
    for (uint32_t i = 0; i < encodings; ++i) {
        uint64_t record = 4 + 8 * i;
        uint16_t platform = cmap.U16(record), encoding = cmap.U16(record + 2);
        if (platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10)))
            chosen = cmap.U32(record + 4);
    }
    if (!chosen) throw Bad{"no Unicode character map"};
    CheckCmapSubtable(cmap, *chosen, glyphs);
}

// Past these a glyph is no glyph of a real font, and the reader (which follows a composite's
// parts again for every use, without a limit) would run out of stack or time on it.
constexpr int kMaxCompositeDepth = 8;          // parts within parts, along any one path
constexpr uint64_t kMaxGlyphPoints = 1u << 16;  // points of a glyph with its parts drawn out

struct Outlines {
    const Bytes& glyf;
    int32_t reach;                 // how far from the origin a glyph's box may go, font units
    std::vector<uint32_t> starts;  // numGlyphs + 1 offsets into glyf
    std::vector<int> state;        // 0 not seen, 1 being checked, 2 checked
    // Of each checked glyph: the longest path of parts below it (0 for a simple glyph), and its
    // points with every part drawn out, as the reader draws it.
    std::vector<int> depth;
    std::vector<uint64_t> points;

    Bytes Glyph(uint32_t g) const {
        // The subtraction cannot wrap, because CheckGlyphs() has already refused offsets that go
        // back.
        return glyf.Part(starts[g], starts[g + 1] - starts[g], "glyph " + std::to_string(g));
    }

    uint32_t CheckSimple(const Bytes& glyph, int contours) const {
        uint32_t points = 0;
        std::vector<uint32_t> firsts;  // each contour's first point
        for (int c = 0; c < contours; ++c) {
            uint32_t end = glyph.U16(10 + 2 * c) + 1u;
            if (end <= points && c > 0) throw Bad{glyph.what() + " has contours out of order"};
            firsts.push_back(points);
            points = end;
        }
        uint64_t at = 10 + 2 * uint64_t(contours);
        at += 2 + glyph.U16(at);  // instructions
        std::vector<uint8_t> flags;
        while (flags.size() < points) {
            uint8_t flag = glyph.U8(at++);
            int times = 1 + ((flag & 8) ? glyph.U8(at++) : 0);
            for (int i = 0; i < times; ++i) flags.push_back(flag);
        }
        // A contour that starts off the curve takes the next point to start from: a contour of
        // that one point alone makes the reader take a point past the glyph's last.
        for (int c = 0; c < contours; ++c) {
            const uint32_t next = c + 1 < contours ? firsts[c + 1] : points;
            if (next - firsts[c] == 1 && !(flags[firsts[c]] & 1))
                throw Bad{glyph.what() + " has a contour of one point off the curve"};
        }
        uint64_t coordinates = 0;
        for (uint32_t i = 0; i < points; ++i) {
            uint8_t f = flags[i];
            coordinates += (f & 2) ? 1 : (f & 16) ? 0 : 2;
            coordinates += (f & 4) ? 1 : (f & 32) ? 0 : 2;
        }
        glyph.Need(at, coordinates);
        return points;
    }

    void CheckComposite(uint32_t g, const Bytes& glyph, int path) {
        uint64_t at = 10;
        for (bool more = true; more;) {
            uint16_t flags = glyph.U16(at);
            uint16_t part = glyph.U16(at + 2);
            at += 4;
            if (!(flags & 2)) throw Bad{glyph.what() + " places a part by points"};
            at += (flags & 1) ? 4 : 2;
            at += (flags & 8) ? 2 : (flags & 64) ? 4 : (flags & 128) ? 8 : 0;
            glyph.Need(0, at);
            if (part < starts.size() - 1) {
                Check(part, path + 1);
                depth[g] = std::max(depth[g], depth[part] + 1);
                points[g] += points[part];
            }
            // Each part drawn out again for every use: the count bounds the reader's work.
            if (depth[g] > kMaxCompositeDepth)
                throw Bad{glyph.what() + " nests its parts more than " +
                          std::to_string(kMaxCompositeDepth) + " deep"};
            if (points[g] > kMaxGlyphPoints)
                throw Bad{glyph.what() + " draws out to more than " +
                          std::to_string(kMaxGlyphPoints) + " points"};
            more = flags & 32;
        }
    }

    // Checks glyph `g` and the parts below it. The recursion goes one glyph deeper for each
    // unchecked part, and a path deeper than kMaxCompositeDepth is refused before it goes on.
    void Check(uint32_t g, int path = 0) {
        if (state[g] == 2) return;
        // The reader follows parts without a limit: a loop would never end.
        if (state[g] == 1) throw Bad{"glyph " + std::to_string(g) + " contains itself"};
        if (path > kMaxCompositeDepth)
            throw Bad{"glyph " + std::to_string(g) + " nests its parts more than " +
                      std::to_string(kMaxCompositeDepth) + " deep"};
        state[g] = 1;
        if (starts[g + 1] != starts[g]) {
            Bytes glyph = Glyph(g);
            int contours = glyph.S16(0);
            // The box sizes the glyph's bitmap: a huge one would ask for gigabytes.
            int32_t x0 = glyph.S16(2), y0 = glyph.S16(4), x1 = glyph.S16(6), y1 = glyph.S16(8);
            if (x0 > x1 || y0 > y1 || std::max({-x0, -y0, x1, y1}) > reach)
                throw Bad{"glyph " + std::to_string(g) + " has a broken box"};
            if (contours > 0) points[g] = CheckSimple(glyph, contours);
            if (contours < 0) CheckComposite(g, glyph, path);
        }
        state[g] = 2;
    }
};

void CheckGlyphs(const Bytes& head, const Bytes& maxp, const Bytes& loca, const Bytes& glyf,
                 const Bytes& hhea, const Bytes& hmtx) {
    uint16_t glyphs = maxp.U16(4);
    uint16_t format = head.U16(50);
    if (format > 1) throw Bad{"head has an unknown glyph index format"};
    uint16_t unitsPerEm = head.U16(18);
    if (unitsPerEm < 16 || unitsPerEm > 16384) throw Bad{"head has a broken em size"};
    Outlines outlines{glyf, 4 * int32_t{unitsPerEm}, {}, std::vector<int>(glyphs, 0),
                      std::vector<int>(glyphs, 0), std::vector<uint64_t>(glyphs, 0)};
    for (uint32_t g = 0; g <= glyphs; ++g) {
        uint32_t start = format == 0 ? loca.U16(2 * g) * 2u : loca.U32(4 * g);
        if (!outlines.starts.empty() && start < outlines.starts.back())
            throw Bad{"loca goes back at glyph " + std::to_string(g)};
        if (start > glyf.size()) throw Bad{"loca points past glyf at glyph " + std::to_string(g)};
        outlines.starts.push_back(start);
    }
    for (uint32_t g = 0; g < glyphs; ++g) outlines.Check(g);
    uint16_t metrics = hhea.U16(34);
    if (metrics == 0 || metrics > glyphs) throw Bad{"hhea has a wrong number of metrics"};
    hmtx.Need(0, 4 * uint64_t{metrics} + 2 * (uint64_t{glyphs} - metrics));
}

void CheckKern(const Bytes& kern) {
    if (kern.U16(2) < 1 || kern.U16(8) != 1) return;  // the reader stops there
    // Six bytes a pair, two glyph numbers and a value, starting at byte 18.
    kern.Need(18, 6 * uint64_t{kern.U16(10)});
}

void CheckClassDef(const Bytes& table, uint16_t at) {
    uint16_t format = table.U16(at);
    if (format == 1) table.Need(at + 6, 2 * uint64_t{table.U16(at + 4)});
    if (format == 2) table.Need(at + 4, 6 * uint64_t{table.U16(at + 2)});
}

// The largest index the coverage table can give, or -1 when it gives none.
int64_t CheckCoverage(const Bytes& table, uint16_t at) {
    uint16_t format = table.U16(at), count = table.U16(at + 2);
    if (format == 1) {
        table.Need(at + 4, 2 * uint64_t{count});
        return int64_t{count} - 1;
    }
    if (format != 2) return -1;
    table.Need(at + 4, 6 * uint64_t{count});
    int64_t largest = -1;
    for (uint32_t r = 0; r < count; ++r) {
        uint64_t record = at + 4 + 6 * uint64_t{r};
        int64_t start = table.U16(record), end = table.U16(record + 2);
        // A range gives consecutive indices: glyphs 10 to 14 starting at index 3 reach 7.
        if (end >= start) largest = std::max(largest, table.U16(record + 4) + end - start);
    }
    return largest;
}

// The pair kerning the reader takes from GPOS (lookups of type 2, x advances only).
void CheckGpos(const Bytes& gpos) {
    if (gpos.U16(0) != 1 || gpos.U16(2) != 0) return;  // the reader stops there
    // Offsets are nested: a lookup counts from the list and a pair table from its lookup, so each
    // step cuts a new part.
    Bytes list = gpos.Part(gpos.U16(8), "GPOS lookup list");
    uint16_t lookups = list.U16(0);
    for (uint32_t i = 0; i < lookups; ++i) {
        Bytes lookup = list.Part(list.U16(2 + 2 * i), "GPOS lookup");
        if (lookup.U16(0) != 2) continue;
        uint16_t subtables = lookup.U16(4);
        for (uint32_t s = 0; s < subtables; ++s) {
            Bytes table = lookup.Part(lookup.U16(6 + 2 * s), "GPOS pair table");
            uint16_t format = table.U16(0);
            int64_t covered = CheckCoverage(table, table.U16(2));
            // Only tables with an x advance for the first glyph and nothing for the second go on;
            // the record sizes below depend on that.
            if (covered < 0 || table.U16(4) != 4 || table.U16(6) != 0) continue;
            if (format == 1) {
                uint16_t sets = table.U16(8);
                // The coverage index selects the pair set, so the largest one has to be below the
                // number of sets.
                if (covered >= sets) throw Bad{"GPOS covers more glyphs than it has pairs for"};
                for (uint32_t p = 0; p < sets; ++p) {
                    uint16_t at = table.U16(10 + 2 * p);
                    // A count, then four bytes per pair: the second glyph and the advance.
                    table.Need(at + 2, 4 * uint64_t{table.U16(at)});
                }
            } else if (format == 2) {
                CheckClassDef(table, table.U16(8));
                CheckClassDef(table, table.U16(10));
                // One two-byte advance for each pair of classes, so 10 by 20 classes need 400
                // bytes. The 64-bit factor comes first to keep the product from overflowing.
                table.Need(16, 2 * uint64_t{table.U16(12)} * table.U16(14));
            }
        }
    }
}

}  // namespace

std::optional<std::string> FontFileProblem(const std::vector<unsigned char>& font) {
    try {
        Bytes file(font.data(), font.size(), "the file");
        std::map<std::string, Bytes> tables = Tables(file);
        if (!tables.count("glyf")) throw Bad{"no glyf table (outlines this game cannot draw)"};
        const Bytes& head = Required(tables, "head");
        const Bytes& hhea = Required(tables, "hhea");
        head.Need(0, 54);
        hhea.Need(0, 36);
        const Bytes& maxp = Required(tables, "maxp");
        CheckCmap(Required(tables, "cmap"), maxp.U16(4));
        CheckGlyphs(head, maxp, Required(tables, "loca"), tables.at("glyf"), hhea,
                    Required(tables, "hmtx"));
        // The reader takes GPOS when there is one and kern otherwise: both are checked, so no
        // way of hiding one makes it read the other unchecked.
        if (auto gpos = tables.find("GPOS"); gpos != tables.end()) CheckGpos(gpos->second);
        if (auto kern = tables.find("kern"); kern != tables.end()) CheckKern(kern->second);
        return std::nullopt;
    } catch (const Bad& bad) {
        return bad.why;
    }
}

}  // namespace engine
