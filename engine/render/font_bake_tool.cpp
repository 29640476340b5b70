// dicetower-font-bake FONT CHARSET OUT: the build's step that draws the shipped font into the
// glyph atlas once and writes it as C++ (kShippedFont, engine/render/shipped_font.h), so the game
// never parses a font file at start. It draws the characters of CHARSET (assets/fonts/charset.txt:
// ASCII, a few marks and every character of the string tables) that the font maps; the font
// itself covers more (Latin-1, Latin Extended-A), so a new text's letter needs only
// scripts/make-font-subset.sh, which writes both. Exit status 1, naming the file, when the font
// or the charset cannot be read or the font fails the font check.
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string_view>
#include <string>
#include <vector>

#include "engine/render/atlas_cache.h"
#include "engine/render/font_bake.h"
#include "engine/render/shipped_font.h"

namespace {

constexpr size_t kMaxFontBytes = 32u << 20;

bool ReadAll(const char* path, std::vector<unsigned char>& out) {
    std::FILE* file = std::fopen(path, "rb");
    if (!file) return false;
    unsigned char buffer[65536];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0 && out.size() <= kMaxFontBytes)
        out.insert(out.end(), buffer, buffer + got);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    return !failed && !out.empty() && out.size() <= kMaxFontBytes;
}

void Float(std::FILE* out, float value) {
    std::fprintf(out, "%a,", static_cast<double>(value));  // exact, and short enough
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: dicetower-font-bake FONT CHARSET OUT.cpp\n");
        return 2;
    }
    const char* fontPath = argv[1];
    const char* charsetPath = argv[2];
    const std::string outPath = argv[3];
    std::vector<unsigned char> font, charsetText;
    if (!ReadAll(fontPath, font)) {
        std::fprintf(stderr, "dicetower-font-bake: %s: cannot read the font\n", fontPath);
        return 1;
    }
    std::string why;
    std::optional<std::vector<uint32_t>> charset;
    if (ReadAll(charsetPath, charsetText))
        charset = engine::ReadCharset(
            std::string_view(reinterpret_cast<const char*>(charsetText.data()), charsetText.size()),
            &why);
    else
        why = "cannot read it";
    if (!charset) {
        std::fprintf(stderr, "dicetower-font-bake: %s: %s\n", charsetPath, why.c_str());
        return 1;
    }
    // What the charset names and the font maps.
    std::vector<uint32_t> drawn;
    for (uint32_t cp : engine::FontCodepoints(font))
        if (std::binary_search(charset->begin(), charset->end(), cp)) drawn.push_back(cp);
    std::optional<engine::FontShapes> shapes = engine::ReadFontShapes(font, drawn, &why);
    if (!shapes) {
        std::fprintf(stderr, "dicetower-font-bake: %s: %s\n", fontPath, why.c_str());
        return 1;
    }

    const std::string temp = outPath + ".tmp";
    std::FILE* out = std::fopen(temp.c_str(), "w");
    if (!out) {
        std::fprintf(stderr, "dicetower-font-bake: cannot write %s\n", temp.c_str());
        return 1;
    }
    std::fprintf(out, "// Made by dicetower-font-bake from %s at build time; not kept in git.\n",
                 fontPath);
    std::fprintf(out, "#include \"engine/render/shipped_font.h\"\n\nnamespace engine {\n\n"
                      "namespace {\n\nconst ShippedGlyph kGlyphs[] = {\n");
    // Each glyph's code point and advance; its shape gives the rest (engine::PlaceGlyph).
    for (const engine::FontGlyph& g : shapes->glyphs) {
        std::fprintf(out, "{%u,", g.codepoint);
        Float(out, g.advance);
        std::fprintf(out, "},\n");
    }
    // Empty arrays are not C++: each list ends with one unused entry.
    std::fprintf(out, "{}};\n\nconst FontKerning kKerning[] = {\n");
    for (const engine::FontKerning& k : shapes->kerning) {
        std::fprintf(out, "{%u,%u,", k.left, k.right);
        Float(out, k.advance);
        std::fprintf(out, "},\n");
    }
    // The vertices as ShippedFont gives them back: a line's control point is its end, and only
    // a cubic has a second one.
    const std::vector<engine::FontVertex>& all = shapes->vertices;
    auto decoded = [&](engine::FontVertex v) {
        if (v.type < 3) v.cx = v.x, v.cy = v.y;
        if (v.type != 4) v.cx1 = v.cy1 = 0;
        return v;
    };
    auto same = [](const engine::FontVertex& a, const engine::FontVertex& b) {
        return a.type == b.type && a.x == b.x && a.y == b.y && a.cx == b.cx && a.cy == b.cy &&
               a.cx1 == b.cx1 && a.cy1 == b.cy1;
    };
    // The whole shapes' runs first, then each component outline no whole shape already has
    // (an accent), stored once however many letters share it.
    std::vector<engine::FontVertex> vs;
    std::vector<std::pair<uint32_t, uint32_t>> runs(shapes->shapes.size()), extra;
    std::vector<bool> composed(shapes->shapes.size());
    for (const engine::FontPart& p : shapes->parts) composed[p.shape] = true;
    for (size_t i = 0; i < shapes->shapes.size(); ++i) {
        if (composed[i]) continue;
        const engine::FontShape& s = shapes->shapes[i];
        runs[i] = {static_cast<uint32_t>(vs.size()), s.vertexCount};
        for (uint32_t k = 0; k < s.vertexCount; ++k) vs.push_back(decoded(all[s.firstVertex + k]));
    }
    std::vector<engine::ShippedPart> parts;
    uint32_t offset = 0;
    for (size_t p = 0; p < shapes->parts.size(); ++p) {
        const engine::FontPart& part = shapes->parts[p];
        if (p == 0 || shapes->parts[p - 1].shape != part.shape) offset = 0;
        std::vector<engine::FontVertex> outline;
        for (uint32_t k = 0; k < part.vertexCount; ++k) {
            engine::FontVertex v = decoded(all[shapes->shapes[part.shape].firstVertex + offset + k]);
            auto back = [](int16_t& at, int16_t by) { at = static_cast<int16_t>(at - by); };
            back(v.x, part.dx), back(v.cx, part.dx), back(v.y, part.dy), back(v.cy, part.dy);
            if (v.type == 4) back(v.cx1, part.dx), back(v.cy1, part.dy);
            outline.push_back(v);
        }
        offset += part.vertexCount;
        auto holds = [&](std::pair<uint32_t, uint32_t> run) {
            return run.second == outline.size() &&
                   std::equal(outline.begin(), outline.end(), vs.begin() + run.first, same);
        };
        std::pair<uint32_t, uint32_t> run{0, 0};
        bool found = false;
        for (size_t i = 0; i < runs.size() && !found; ++i)
            if (!composed[i] && holds(runs[i])) run = runs[i], found = true;
        for (size_t i = 0; i < extra.size() && !found; ++i)
            if (holds(extra[i])) run = extra[i], found = true;
        if (!found) {
            run = {static_cast<uint32_t>(vs.size()), part.vertexCount};
            extra.push_back(run);
            vs.insert(vs.end(), outline.begin(), outline.end());
        }
        parts.push_back({static_cast<uint16_t>(part.shape), part.dx, part.dy,
                         static_cast<uint16_t>(run.first), static_cast<uint16_t>(run.second)});
    }
    // Parts name their runs in 16 bits.
    if (vs.size() > 0xFFFF) {
        std::fprintf(stderr, "dicetower-font-bake: %s: more vertices than the baked font holds\n",
                     charsetPath);
        std::fclose(out);
        std::remove(temp.c_str());
        return 1;
    }
    std::fprintf(out, "{}};\n\nconst FontShape kShapes[] = {\n");
    for (size_t i = 0; i < shapes->shapes.size(); ++i) {
        const engine::FontShape& s = shapes->shapes[i];
        std::fprintf(out, "{%d,%d,%d,%d,%d,%d,%u,%u,%u},\n", s.x, s.y, s.w, s.h, s.ix0, s.iy0,
                     runs[i].first, runs[i].second, s.glyph);
    }
    std::fprintf(out, "{}};\n\nconst ShippedPart kParts[] = {\n");
    for (const engine::ShippedPart& p : parts)
        std::fprintf(out, "{%u,%d,%d,%u,%u},\n", p.shape, p.dx, p.dy, p.firstVertex, p.vertexCount);
    std::fprintf(out, "{}};\n\n");
    std::fprintf(out, "const uint8_t kTypes[] = {");
    for (size_t i = 0; i < vs.size(); ++i)
        std::fprintf(out, "%s%d,", i % 24 == 0 ? "\n" : "", vs[i].type);
    std::fprintf(out, "\n0};\n\nconst int16_t kSteps[] = {");
    int x = 0, y = 0, steps = 0;
    auto step = [&](int toX, int toY) {
        std::fprintf(out, "%s%d,%d,", steps++ % 12 == 0 ? "\n" : "",
                     static_cast<int16_t>(toX - x), static_cast<int16_t>(toY - y));
        x = toX, y = toY;
    };
    for (const engine::FontVertex& v : vs) {
        if (v.type >= 3) step(v.cx, v.cy);
        if (v.type == 4) step(v.cx1, v.cy1);
        step(v.x, v.y);
    }
    std::fprintf(out, "\n0};\n\n");
    std::fprintf(out, "}  // namespace\n\nconst ShippedFont kShippedFont{%d, %d, ", shapes->width,
                 shapes->height);
    for (float v : {shapes->scale, shapes->bakeSize, shapes->sdfRange, shapes->ascent,
                    shapes->descent, shapes->lineHeight})
        Float(out, v);
    std::fprintf(out,
                 "kGlyphs, %zu, kKerning, %zu, kShapes, %zu, %zu, kTypes, kSteps, kParts, %zu, "
                 "%lluull, %zu};\n\n}  // namespace engine\n",
                 shapes->glyphs.size(), shapes->kerning.size(), shapes->shapes.size(), vs.size(),
                 parts.size(),
                 static_cast<unsigned long long>(engine::atlas_cache::Hash(font.data(), font.size())),
                 font.size());
    const bool written = std::ferror(out) == 0;
    if (std::fclose(out) != 0 || !written || std::rename(temp.c_str(), outPath.c_str()) != 0) {
        std::fprintf(stderr, "dicetower-font-bake: cannot write %s\n", outPath.c_str());
        std::remove(temp.c_str());
        return 1;
    }
    return 0;
}
