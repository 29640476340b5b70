// Label: a text in its element's rectangle, in the game's font: size in canvas units per em,
// colour, alignment, word wrap, and "<sprite=N>" tags that draw icon N of its sprite set
// inline, one line high. The layout is cached and redone when the text, the size, the box or
// the settings change. Owned by its GameObject like any component.
#pragma once

#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "engine/platform/records/enum_names.h"
#include "engine/platform/records/record_fields.h"
#include "engine/scene/component.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_codecs.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_frame.h"

namespace engine {

const EnumNames<TextAlignH>& TextAlignHNames();
const EnumNames<TextAlignV>& TextAlignVNames();

class Label : public Component {
  public:
    std::string text;  // UTF-8 with sprite tags
    float fontSize = 36;
    glm::vec4 color{1.0f};
    glm::vec4 spriteColor{1.0f};  // tint of the inline sprites
    TextAlignH horizontal = TextAlignH::Center;
    TextAlignV vertical = TextAlignV::Middle;
    bool wordWrap = true;
    // Sprite atlas names behind the tags' indices: "<sprite=0>" is the first.
    std::vector<std::string> spriteSet;
    bool raycastTarget = false;

    // A label's keys in a UI template ("label": {...}).
    static constexpr auto fields = std::tuple{
        Field{"text", &Label::text, "the text shown; sprite tags draw icons inline"},
        Field{"fontSize", &Label::fontSize, Float{0.0f, std::numeric_limits<float>::max(), true},
              "letter height in canvas units"},
        Field{"color", &Label::color, "colour of the letters"},
        Field{"spriteColor", &Label::spriteColor, "tint of the inline icons"},
        Field{"align", &Label::horizontal, Enum{&TextAlignHNames},
              "horizontal alignment in the rect"},
        Field{"valign", &Label::vertical, Enum{&TextAlignVNames}, "vertical alignment in the rect"},
        Field{"wordWrap", &Label::wordWrap, "true: long lines break at the rect's width"},
        Field{"spriteSet", &Label::spriteSet, SpriteSetRef{},
              "the icons sprite tags may name: a set's name or a list of sprites"},
        Field{"raycastTarget", &Label::raycastTarget, "true: the text catches touches"},
    };

    // The text laid out in a box of this size (canvas units).
    const TextLayout& Layout(glm::vec2 boxSize) const;
    // Appends the label's quads for its frame, with `alpha` from the canvas groups.
    void AppendQuads(const UiFrame& frame, float alpha, UiDrawList& out) const;

  private:
    struct Cache {
        std::string text;
        std::vector<std::string> spriteSet;
        TextLayoutSettings settings;
        bool valid = false;
        TextLayout layout;
    };
    mutable Cache cache_;
};

}  // namespace engine
