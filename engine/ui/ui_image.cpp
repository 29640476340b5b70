/*
 * Turns an image component and its laid-out frame into textured or plain quads. AppendQuads works
 * in the frame's local units and picks one of three shapes: a plain rectangle, nine slices or a
 * single sprite quad. MakeQuad then maps the corners to display pixels. Sprite data comes from the
 * shared SpriteAtlas, and each sprite quad also gets an sdfPixelRange, which for sprites not
 * marked soft follows the size drawn.
 */
#include "engine/ui/ui_image.h"

#include <algorithm>
#include <glm/common.hpp>

#include "engine/platform/system/log.h"
#include "engine/render/sprite_atlas.h"
#include "engine/scene/game_object.h"

namespace engine {

const EnumNames<ImageType>& ImageTypeNames() {
    static const EnumNames<ImageType> names{
        {{ImageType::Simple, "Simple"}, {ImageType::Sliced, "Sliced"}}};
    return names;
}

namespace {

// The quad of local rectangle [lo, hi] with atlas rectangle [uvLo, uvHi].
UiQuad MakeQuad(const UiFrame& f, glm::vec2 lo, glm::vec2 hi, glm::vec2 uvLo, glm::vec2 uvHi) {
    UiQuad q;
    q.corners[0] = f.ToScreen(lo);
    q.corners[1] = f.ToScreen({hi.x, lo.y});
    q.corners[2] = f.ToScreen(hi);
    q.corners[3] = f.ToScreen({lo.x, hi.y});
    q.uvMin = uvLo;
    q.uvMax = uvHi;
    return q;
}

}  // namespace

void UiImage::SetSprite(const std::string& name) {
    sprite = SpriteAtlas::Get().Find(name);
    if (sprite < 0)
        Log::Error("UiImage on " + (gameObject() ? gameObject()->name() : std::string("?")) +
                   ": no sprite named \"" + name + "\"");
}

void UiImage::AppendQuads(const UiFrame& frame, float alpha, UiDrawList& out) const {
    const glm::vec4 c = color * stateTint;
    glm::vec4 tint(c.r, c.g, c.b, c.a * alpha);
    if (tint.a <= 0.0f) return;
    // A negative rectSize would swap the corners; sorting them keeps the sizes below at zero or
    // more.
    glm::vec2 lo = glm::min(frame.rectMin, frame.rectMin + frame.rectSize);
    glm::vec2 hi = glm::max(frame.rectMin, frame.rectMin + frame.rectSize);
    const SpriteAtlas& atlas = SpriteAtlas::Get();
    if (sprite < 0 || sprite >= atlas.count()) {
        UiQuad q = MakeQuad(frame, lo, hi, glm::vec2(0.0f), glm::vec2(1.0f));
        q.color = tint;
        out.push_back(q);
        return;
    }
    const SpriteInfo& info = atlas.info(sprite);
    const glm::vec2 uv0(info.u0, info.v0), uv1(info.u1, info.v1);
    const float cell = static_cast<float>(info.cellSize);
    const float pixel_scale = frame.pixelScale();

    if (type == ImageType::Sliced && info.border > 0.0f) {
        // Corner size in local units, shrunk together when the rectangle is too small.
        float border = info.border * cell * sliceScale;
        glm::vec2 size = hi - lo;
        // Two corners must fit along each side. With info.border 0.25, a 64-pixel cell and
        // sliceScale 1 the border is 16; a rectangle 20 wide and 100 high gives fit 20 / 32 =
        // 0.625, so the border becomes 10 and the middle column has no width.
        float fit = std::min({1.0f, size.x / (2 * border), size.y / (2 * border)});
        border *= std::max(fit, 0.0f);
        const float xs[4] = {lo.x, lo.x + border, hi.x - border, hi.x};
        const float ys[4] = {lo.y, lo.y + border, hi.y - border, hi.y};
        const glm::vec2 uv_border = info.border * (uv1 - uv0);
        const float us[4] = {uv0.x, uv0.x + uv_border.x, uv1.x - uv_border.x, uv1.x};
        // Local y grows up, atlas v grows down: the bottom row of slices samples the cell's
        // bottom rows.
        const float vs[4] = {uv1.y, uv1.y - uv_border.y, uv0.y + uv_border.y, uv0.y};
        // The bracket is local units per atlas pixel, after the shrinking above. Carrying on that
        // example, 10 / 16 = 0.625, and at a pixel_scale of 2 an sdfRange of 4 gives 5 display
        // pixels.
        const float range =
            info.soft ? 1.0f : info.sdfRange * (border / (info.border * cell)) * pixel_scale;
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
                UiQuad q = MakeQuad(frame, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]},
                                    {us[i], vs[j + 1]}, {us[i + 1], vs[j]});
                q.color = tint;
                q.texture = UiTexture::Sprites;
                q.sdfPixelRange = range;
                out.push_back(q);
            }
        return;
    }

    if (preserveAspect) {
        // Cells are square: fit a square, placed by the pivot like the rectangle itself.
        glm::vec2 size = hi - lo;
        float side = std::min(size.x, size.y);
        // The pivot is the local origin, so -lo / size recovers it as a fraction. From lo (-50,
        // -20) and size (100, 40) it is (0.5, 0.5), side is 40 and the square runs from (-20, -20)
        // to (20, 20). An empty rectangle takes 0.5 to avoid dividing by zero.
        glm::vec2 pivot = size.x > 0 && size.y > 0 ? (-lo) / size : glm::vec2(0.5f);
        lo += (size - glm::vec2(side)) * pivot;
        hi = lo + glm::vec2(side);
    }
    UiQuad q = MakeQuad(frame, lo, hi, uv0, uv1);
    q.color = tint;
    q.texture = UiTexture::Sprites;
    // A stretched sprite has a different scale along each axis; the range follows the smaller one.
    float shorter = std::min(hi.x - lo.x, hi.y - lo.y) * pixel_scale;
    q.sdfPixelRange = info.soft ? 1.0f : info.sdfRange * shorter / cell;
    out.push_back(q);
}

}  // namespace engine
