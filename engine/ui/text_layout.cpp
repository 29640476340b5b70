/*
 * Turns runs into positioned quads in three passes: runs become a flat list of measured atoms, the
 * atoms are cut into lines, and the lines are aligned and placed in the box. Lines are index
 * ranges into the atom list, so that list must stay unchanged until placing is done. Breaking and
 * placing must add up kerning and advances alike, or lines would not fit as measured.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>

#include "engine/render/font_atlas.h"
#include "engine/render/utf8.h"

namespace engine {

namespace {

// The smallest piece a line can be broken into, with its advance already scaled to the font size.
struct Atom {
    enum Kind { Glyph, Sprite, Space, Break } kind;
    const FontGlyph* glyph = nullptr;
    int sprite = -1;
    float advance = 0;
    float kern = 0;  // towards the previous atom, when both are glyphs on one line
};

struct Line {
    size_t begin, end;  // atoms [begin, end)
};

std::vector<Atom> MakeAtoms(std::span<const TextRun> runs, std::span<const int> spriteIds,
                            const FontAtlas& font, float size) {
    std::vector<Atom> atoms;
    const FontGlyph* previous = nullptr;
    for (const TextRun& run : runs) {
        if (run.sprite >= 0) {
            // No kerning reaches across a sprite, even one that is skipped for want of a valid id.
            previous = nullptr;
            if (static_cast<size_t>(run.sprite) >= spriteIds.size() || spriteIds[run.sprite] < 0)
                continue;
            // The advance is the line height because the sprite is a square that high.
            atoms.push_back({Atom::Sprite, nullptr, spriteIds[run.sprite], font.LineHeight(size)});
            continue;
        }
        for (size_t pos = 0; pos < run.text.size();) {
            uint32_t cp = NextCodepoint(run.text, pos);
            if (cp == '\n') {
                atoms.push_back({Atom::Break});
                previous = nullptr;
                continue;
            }
            if (cp == '\t') cp = ' ';
            const FontGlyph* g = font.FindOrFallback(cp);
            if (!g) continue;
            Atom a{cp == ' ' ? Atom::Space : Atom::Glyph, g, -1, g->advance * size};
            // Spaces have glyphs too, so they take part in kerning like letters.
            if (previous) a.kern = font.Kerning(*previous, *g, size);
            atoms.push_back(a);
            previous = g;
        }
    }
    return atoms;
}

// Greedy lines: words go on the current line while they fit; spaces at a break hang.
std::vector<Line> BreakLines(const std::vector<Atom>& atoms, float width, bool wrap) {
    std::vector<Line> lines;
    size_t begin = 0, i = 0;
    float x = 0;
    bool has_word = false;
    // Atoms between `end` and `next` belong to no line; this is how line breaks and the spaces at
    // a wrap are dropped.
    auto end_line = [&](size_t end, size_t next) {
        lines.push_back({begin, end});
        begin = i = next;
        x = 0;
        has_word = false;
    };
    // Keeps float rounding from wrapping text that just fits: a width of 500 allows 0.5 extra.
    const float slack = 1e-3f * std::max(1.0f, width);
    while (i < atoms.size()) {
        const Atom& a = atoms[i];
        if (a.kind == Atom::Break) {
            end_line(i, i + 1);
            continue;
        }
        if (a.kind == Atom::Space) {
            // Spaces are added without a width check, so they never cause a wrap themselves; the
            // next word does. The first atom of a line ignores its kerning, having no neighbour
            // there.
            x += (i > begin ? a.kern : 0) + a.advance;
            ++i;
            continue;
        }
        // A word is an unbroken run of glyphs and sprites, so an icon touching a word wraps with
        // it.
        size_t j = i;
        float w = 0;
        while (j < atoms.size() &&
               (atoms[j].kind == Atom::Glyph || atoms[j].kind == Atom::Sprite)) {
            w += (j > begin ? atoms[j].kern : 0) + atoms[j].advance;
            ++j;
        }
        if (wrap && x + w > width + slack) {
            if (has_word) {
                // In a box 100 wide, a word of 60, a space of 10 and another word of 60 reach 130:
                // the line ends before the space, and the second word is tried again on a new
                // line.
                size_t end = i;
                while (end > begin && atoms[end - 1].kind == Atom::Space) --end;
                end_line(end, i);
                continue;
            }
            // The word alone is too wide: take what fits, at least one atom.
            size_t k = i;
            // Starts from x rather than 0, since spaces may already stand on this line.
            float kx = x;
            while (k < j) {
                float step = (k > begin ? atoms[k].kern : 0) + atoms[k].advance;
                // Five glyphs of 30 in a box of 100 break after the third, at 90. Taking the first
                // atom regardless of width keeps the loop moving forward.
                if (k > i && kx + step > width + slack) break;
                kx += step;
                ++k;
            }
            // When k reaches j, as with a single atom wider than the box, the word stays on this
            // line and overflows.
            if (k < j) {
                end_line(k, k);
                continue;
            }
        }
        x += w;
        has_word = true;
        i = j;
    }
    lines.push_back({begin, atoms.size()});  // a text ending in a line break ends in an empty line
    return lines;
}

}  // namespace

void LayoutText(std::span<const TextRun> runs, std::span<const int> spriteIds,
                const FontAtlas& font, const TextLayoutSettings& s, TextLayout& out) {
    out.items.clear();
    out.lineCount = 0;
    out.size = glm::vec2(0.0f);
    const std::vector<Atom> atoms = MakeAtoms(runs, spriteIds, font, s.fontSize);
    if (atoms.empty()) return;
    const std::vector<Line> lines = BreakLines(atoms, s.boxSize.x, s.wordWrap);

    const float ascent = font.Ascent(s.fontSize), descent = font.Descent(s.fontSize);
    const float line_height = font.LineHeight(s.fontSize);
    const int n = static_cast<int>(lines.size());
    const float height = ascent - descent + static_cast<float>(n - 1) * line_height;
    float first_baseline = 0;
    // With that height of 84 in a box 200 high, the first baseline is at 170 for Top, 112 for
    // Middle and 54 for Bottom.
    switch (s.vertical) {
        case TextAlignV::Top:
            first_baseline = s.boxSize.y - ascent;
            break;
        case TextAlignV::Middle:
            first_baseline = (s.boxSize.y + height) * 0.5f - ascent;
            break;
        case TextAlignV::Bottom:
            first_baseline = height - ascent;
            break;
    }

    for (int li = 0; li < n; ++li) {
        const Line& line = lines[li];
        // Pen positions along the line; the width ends at the last atom that is not a space.
        std::vector<float> xs;
        float x = 0, width = 0;
        for (size_t k = line.begin; k < line.end; ++k) {
            if (k > line.begin) x += atoms[k].kern;
            xs.push_back(x);
            x += atoms[k].advance;
            if (atoms[k].kind != Atom::Space) width = x;
        }
        float offset = 0;
        // A line wider than the box gets a negative offset: 120 in 100 starts at -10 centred, so
        // it sticks out equally on both sides.
        if (s.horizontal == TextAlignH::Center) offset = (s.boxSize.x - width) * 0.5f;
        if (s.horizontal == TextAlignH::Right) offset = s.boxSize.x - width;
        const float baseline = first_baseline - static_cast<float>(li) * line_height;
        for (size_t k = line.begin; k < line.end; ++k) {
            const Atom& a = atoms[k];
            glm::vec2 pen(offset + xs[k - line.begin], baseline);
            if (a.kind == Atom::Sprite) {
                TextLayoutItem item;
                item.min = pen + glm::vec2(0.0f, descent);
                item.max = item.min + glm::vec2(a.advance);
                item.sprite = a.sprite;
                out.items.push_back(item);
            } else if (a.kind == Atom::Glyph && a.glyph->visible) {
                GlyphQuad q = font.Place(*a.glyph, pen, s.fontSize);
                out.items.push_back({q.min, q.max, q.uvMin, q.uvMax, -1});
            }
        }
        out.size.x = std::max(out.size.x, width);
    }
    out.lineCount = n;
    out.size.y = height;
}

}  // namespace engine
