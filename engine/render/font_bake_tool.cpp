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
    std::fprintf(out, "{}};\n\nconst FontShape kShapes[] = {\n");
    for (const engine::FontShape& s : shapes->shapes)
        std::fprintf(out, "{%d,%d,%d,%d,%d,%d,%u,%u,%u},\n", s.x, s.y, s.w, s.h, s.ix0, s.iy0,
                     s.firstVertex, s.vertexCount, s.glyph);
    std::fprintf(out, "{}};\n\n");
    // The vertices as ShippedFont lays them out: one array per field, steps not positions.
    const std::vector<engine::FontVertex>& vs = shapes->vertices;
    bool cubic = false;
    for (const engine::FontVertex& v : vs) cubic = cubic || v.type == 4;
    auto array = [&](const char* type, const char* name, auto value) {
        std::fprintf(out, "const %s %s[] = {", type, name);
        for (size_t i = 0; i < vs.size(); ++i)
            std::fprintf(out, "%s%d,", i % 24 == 0 ? "\n" : "", static_cast<int>(value(i)));
        std::fprintf(out, "\n0};\n\n");
    };
    auto step = [](int to, int from) { return static_cast<int16_t>(to - from); };
    array("uint8_t", "kTypes", [&](size_t i) { return vs[i].type; });
    array("int16_t", "kDx", [&](size_t i) { return step(vs[i].x, i ? vs[i - 1].x : 0); });
    array("int16_t", "kDy", [&](size_t i) { return step(vs[i].y, i ? vs[i - 1].y : 0); });
    array("int16_t", "kCdx", [&](size_t i) { return vs[i].type >= 3 ? step(vs[i].cx, vs[i].x) : 0; });
    array("int16_t", "kCdy", [&](size_t i) { return vs[i].type >= 3 ? step(vs[i].cy, vs[i].y) : 0; });
    if (cubic) {
        array("int16_t", "kC1dx", [&](size_t i) { return vs[i].type == 4 ? step(vs[i].cx1, vs[i].x) : 0; });
        array("int16_t", "kC1dy", [&](size_t i) { return vs[i].type == 4 ? step(vs[i].cy1, vs[i].y) : 0; });
    }
    std::fprintf(out, "}  // namespace\n\nconst ShippedFont kShippedFont{%d, %d, ", shapes->width,
                 shapes->height);
    for (float v : {shapes->scale, shapes->bakeSize, shapes->sdfRange, shapes->ascent,
                    shapes->descent, shapes->lineHeight})
        Float(out, v);
    std::fprintf(out,
                 "kGlyphs, %zu, kKerning, %zu, kShapes, %zu, %zu, kTypes, kDx, kDy, kCdx, kCdy, %s, "
                 "%lluull, %zu};\n\n}  // namespace engine\n",
                 shapes->glyphs.size(), shapes->kerning.size(), shapes->shapes.size(), vs.size(),
                 cubic ? "kC1dx, kC1dy" : "nullptr, nullptr",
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
