// Text layout for labels: rich-text runs (text and inline sprites) set in a box at a font
// size, wrapped at spaces (a word wider than the box breaks between characters), aligned
// horizontally per line and vertically as a block. Inline sprites are squares one line high
// standing on the descent line. A pure computation; the result holds no references.
#pragma once

#include <glm/vec2.hpp>
#include <span>
#include <vector>

#include "engine/ui/rich_text.h"

namespace engine {

class FontAtlas;

enum class TextAlignH { Left, Center, Right };
enum class TextAlignV { Top, Middle, Bottom };

struct TextLayoutSettings {
    float fontSize = 36;   // units per em: the box's units
    glm::vec2 boxSize{0};  // the box's bottom-left is the layout's origin, y up
    TextAlignH horizontal = TextAlignH::Center;
    TextAlignV vertical = TextAlignV::Middle;
    bool wordWrap = true;
};

struct TextLayoutItem {
    glm::vec2 min{0}, max{0};      // box units, from the box's bottom-left
    glm::vec2 uvMin{0}, uvMax{0};  // font atlas rectangle for glyphs
    int sprite = -1;               // sprite atlas id for an inline sprite, -1 for a glyph
};

struct TextLayout {
    std::vector<TextLayoutItem> items;
    int lineCount = 0;
    glm::vec2 size{0};  // widest line, and the height from the first ascent to the last descent
};

// Lays `runs` out. A sprite run's index picks from `spriteIds` (sprite atlas ids); an index
// outside it, or an id below 0, draws nothing and takes no room.
void LayoutText(std::span<const TextRun> runs, std::span<const int> spriteIds,
                const FontAtlas& font, const TextLayoutSettings& settings, TextLayout& out);

}  // namespace engine
