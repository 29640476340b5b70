// Label: a text in its element's rectangle, in the game's font: size in canvas units per em,
// colour, alignment, word wrap, and "<sprite=N>" tags that draw icon N of its sprite set
// inline, one line high. The layout is cached and redone when the text, the size, the box or
// the settings change. A keyed label takes its text from the string tables (engine/text) and
// follows a change of language on its next frame. Owned by its GameObject like any component.
#pragma once

#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "engine/platform/records/enum_names.h"
#include "engine/platform/records/record_fields.h"
#include "engine/scene/component.h"
#include "engine/text/text_key.h"
#include "engine/text/texts.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_codecs.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_frame.h"

namespace engine {

const EnumNames<TextAlignH>& TextAlignHNames();
const EnumNames<TextAlignV>& TextAlignVNames();

class Label : public Component {
  public:
    std::string text;  // UTF-8 with sprite tags; a keyed label's text in the current language
    std::string key;   // the string tables' key of the text, empty for a literal text
    float fontSize = 36;
    // When above 0: a text too wide for the box (too tall, when it wraps) is drawn smaller, down
    // to this size, so that a longer translation still fits.
    float minFontSize = 0;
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
        Field{"text", &Label::text, "the text shown as written; sprite tags draw icons inline"},
        Field{"key", &Label::key, TextKey{true},
              "shows this text key's text in the player's language, in place of text"},
        Field{"fontSize", &Label::fontSize, Float{0.0f, std::numeric_limits<float>::max(), true},
              "letter height in canvas units"},
        Field{"minFontSize", &Label::minFontSize, Float{0.0f, std::numeric_limits<float>::max()},
              "the least size the text may shrink to so it fits its rect; 0: it never shrinks"},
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

    // Shows the text of `textKey` with its marks filled by `args`, now and after every change
    // of language. Assigning `text` directly afterwards makes the label literal again.
    void SetKey(std::string textKey, TextArgs args = {});
    // Shows `value` as the current language writes numbers ("123,456"), and keeps doing so.
    void SetNumber(int64_t value);
    // Shows a literal text (no key).
    void SetLiteral(std::string literal);
    // Fills `text` again from the key in the current language; nothing for a literal label.
    void Relocalize();

    // The text laid out in a box of this size (canvas units).
    const TextLayout& Layout(glm::vec2 boxSize) const;
    // The size the last Layout drew at: fontSize (times the larger-text scale, TextScale), or
    // less where it shrank to fit.
    float FittedFontSize() const { return cache_.fitted; }
    // Appends the label's quads for its frame, with `alpha` from the canvas groups.
    void AppendQuads(const UiFrame& frame, float alpha, UiDrawList& out) const;

  protected:
    void OnEnable() override { FollowLanguage(); }
    void Update() override { FollowLanguage(); }

  private:
    void FollowLanguage() {
        if (generation_ != Texts::Generation() && (!key.empty() || number_)) Relocalize();
    }
    TextArgs args_;
    bool number_ = false;      // `text` is args_[0]'s number alone
    uint64_t generation_ = 0;  // of Texts when `text` was filled
    std::string filled_;       // what Relocalize last wrote, to notice a literal assignment

    struct Cache {
        std::string text;
        std::vector<std::string> spriteSet;
        TextLayoutSettings settings;
        bool valid = false;
        float minFontSize = 0;  // the least size it could shrink to
        float fitted = 0;
        TextLayout layout;
    };
    mutable Cache cache_;
};

}  // namespace engine
