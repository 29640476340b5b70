/*
 * Keeps a label's text in step with its key or number, lays it out at a size that fits the box and
 * turns the layout into quads. SetKey and SetNumber store the source and call Relocalize, which
 * writes `text` and remembers it in filled_; a later difference between the two means that `text`
 * was assigned directly. AppendQuads goes through Layout, which works again only when an input
 * kept in cache_ has changed, and then takes the fitted size from the same cache.
 */
#include "engine/ui/label.h"

#include <algorithm>
#include <glm/common.hpp>

#include "engine/render/font_atlas.h"
#include "engine/render/sprite_atlas.h"
#include "engine/ui/text_scale.h"

namespace engine {

const EnumNames<TextAlignH>& TextAlignHNames() {
    static const EnumNames<TextAlignH> names{
        {{TextAlignH::Left, "Left"}, {TextAlignH::Center, "Center"}, {TextAlignH::Right, "Right"}}};
    return names;
}

const EnumNames<TextAlignV>& TextAlignVNames() {
    static const EnumNames<TextAlignV> names{
        {{TextAlignV::Top, "Top"}, {TextAlignV::Middle, "Middle"}, {TextAlignV::Bottom, "Bottom"}}};
    return names;
}

void Label::SetKey(std::string textKey, TextArgs args) {
    key = std::move(textKey);
    args_ = std::move(args);
    number_ = false;
    // Both strings are emptied so that they compare equal in Relocalize; an old literal left in
    // `text` would pass for a fresh assignment and drop the new key.
    filled_.clear();
    text.clear();
    Relocalize();
}

void Label::SetNumber(int64_t value) {
    key.clear();
    args_ = {TextArg("n", value)};
    number_ = true;
    filled_.clear();
    text.clear();
    Relocalize();
}

void Label::SetLiteral(std::string literal) {
    key.clear();
    args_.clear();
    number_ = false;
    // filled_ may stay stale: with no key and number_ false, Relocalize leaves `text` alone
    // whichever way its comparison goes.
    text = std::move(literal);
}

void Label::Relocalize() {
    // Someone wrote `text` since: it is theirs now.
    if (text != filled_) {
        key.clear();
        args_.clear();
        number_ = false;
        return;
    }
    if (number_)
        text = Texts::Number(args_.front().number);
    else if (!key.empty())
        text = Texts::Format(key, args_);
    else
        return;
    filled_ = text;
    generation_ = Texts::Generation();
}

const TextLayout& Label::Layout(glm::vec2 boxSize) const {
    // Larger text asks for more and may shrink back to the designed size where it must.
    const float scale = TextScale::Get();
    // With fontSize 36, scale 1.5 and no minFontSize, the layout starts at 54 and may shrink to
    // 36. At scale 1 least is 0, which turns shrinking off.
    const float least = minFontSize > 0 ? minFontSize : (scale > 1.0f ? fontSize : 0.0f);
    TextLayoutSettings settings{fontSize * scale, boxSize, horizontal, vertical, wordWrap};
    const TextLayoutSettings& c = cache_.settings;
    bool same = cache_.valid && cache_.text == text && cache_.spriteSet == spriteSet &&
                c.fontSize == settings.fontSize && c.boxSize == settings.boxSize &&
                c.horizontal == settings.horizontal && c.vertical == settings.vertical &&
                c.wordWrap == settings.wordWrap && cache_.minFontSize == least;
    if (same) return cache_.layout;

    std::vector<int> ids;
    const SpriteAtlas& sprites = SpriteAtlas::Get();
    // One id per name, found or not, so that a tag's index keeps pointing at the same place in
    // spriteSet.
    for (const std::string& name : spriteSet) ids.push_back(sprites.Find(name));
    std::vector<TextRun> runs = ParseRichText(text);
    LayoutText(runs, ids, FontAtlas::Get(), settings, cache_.layout);
    // Smaller by steps of a twentieth until the text fits, never below the least size.
    auto fits = [&](const TextLayout& l) {
        // The half unit of tolerance keeps a rounding difference from costing a whole step of
        // size.
        return l.size.x <= boxSize.x + 0.5f &&
               (wordWrap ? l.size.y <= boxSize.y + 0.5f : l.lineCount <= 1);
    };
    TextLayoutSettings smaller = settings;
    while (least > 0 && smaller.fontSize > least && !fits(cache_.layout)) {
        // The step is a twentieth of the starting size: 54 goes to 51.3, then 48.6. The max makes
        // the last step land on least exactly, which ends the loop even when the text still does
        // not fit.
        smaller.fontSize = std::max(least, smaller.fontSize - settings.fontSize / 20.0f);
        LayoutText(runs, ids, FontAtlas::Get(), smaller, cache_.layout);
    }
    cache_.fitted = smaller.fontSize;
    cache_.minFontSize = least;
    cache_.text = text;
    cache_.spriteSet = spriteSet;
    // Stores the settings asked for, not the shrunken ones; otherwise a text that had to shrink
    // would miss the cache on every call.
    cache_.settings = settings;
    cache_.valid = true;
    return cache_.layout;
}

void Label::AppendQuads(const UiFrame& frame, float alpha, UiDrawList& out) const {
    if (text.empty()) return;
    const glm::vec2 box = glm::abs(frame.rectSize);
    const TextLayout& layout = Layout(box);
    // A rectangle may have a negative size: rectMin.x 100 with width -40 becomes a box 40 wide
    // starting at 60.
    const glm::vec2 origin = glm::min(frame.rectMin, frame.rectMin + frame.rectSize);
    const float pixel_scale = frame.pixelScale();
    const FontAtlas& font = FontAtlas::Get();
    const SpriteAtlas& sprites = SpriteAtlas::Get();
    const glm::vec4 text_tint(color.r, color.g, color.b, color.a * alpha);
    const glm::vec4 sprite_tint(spriteColor.r, spriteColor.g, spriteColor.b, spriteColor.a * alpha);
    // Must come after Layout, which sets cache_.fitted.
    const float text_range = font.SdfPixelRange(cache_.fitted) * pixel_scale;

    for (const TextLayoutItem& item : layout.items) {
        glm::vec2 lo = origin + item.min, hi = origin + item.max;
        UiQuad q;
        q.corners[0] = frame.ToScreen(lo);
        q.corners[1] = frame.ToScreen({hi.x, lo.y});
        q.corners[2] = frame.ToScreen(hi);
        q.corners[3] = frame.ToScreen({lo.x, hi.y});
        if (item.sprite >= 0) {
            const SpriteInfo& info = sprites.info(item.sprite);
            if (sprite_tint.a <= 0.0f) continue;
            q.uvMin = {info.u0, info.v0};
            q.uvMax = {info.u1, info.v1};
            q.color = sprite_tint;
            q.texture = UiTexture::Sprites;
            // The range grows with the drawn width: a sprite 64 units wide at 2 pixels per unit,
            // from a cell of 128, keeps sdfRange as it is, and one half as wide gets half.
            q.sdfPixelRange = info.soft ? 1.0f
                                        : info.sdfRange * (hi.x - lo.x) * pixel_scale /
                                              static_cast<float>(info.cellSize);
        } else {
            if (text_tint.a <= 0.0f) continue;
            q.uvMin = item.uvMin;
            q.uvMax = item.uvMax;
            q.color = text_tint;
            q.texture = UiTexture::Font;
            q.sdfPixelRange = text_range;
        }
        out.push_back(q);
    }
}

}  // namespace engine
