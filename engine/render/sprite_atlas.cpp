#include "engine/render/sprite_atlas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/render/atlas_cache.h"
#include "engine/render/sdf_shapes.h"
#include "engine/render/shelf_packer.h"

namespace engine {

namespace {

using glm::vec2;

// Shapes are drawn in cell coordinates scaled to [-1, 1] (y up); the cell's outer eighth is
// left free so that the distance band never meets the cell's edge.
using ShapeFn = float (*)(vec2 p);

constexpr int kSpriteAtlasWidth = 512;
constexpr int kGutter = 1;

float ShapeCircle(vec2 p) {
    return sdf::Circle(p, 0.80f);
}

float ShapeSquare(vec2 p) {
    return sdf::RoundedBox(p, vec2(0.72f), 0.12f);
}

float ShapeTriangle(vec2 p) {
    // Equilateral, point up, centred by its bounding box; corners rounded by inflating.
    constexpr float r = 0.90f, round = 0.06f;
    static const std::array<vec2, 3> v = {vec2(0.0f, r), vec2(-0.8660254f * r, -0.5f * r),
                                          vec2(0.8660254f * r, -0.5f * r)};
    return sdf::Polygon(p + vec2(0.0f, 0.25f * r), v) - round;
}

float ShapeStar(vec2 p) {
    static const std::array<vec2, 10> v = [] {
        std::array<vec2, 10> out;
        for (int k = 0; k < 10; ++k) {
            float radius = k % 2 == 0 ? 0.88f : 0.38f;
            float angle = glm::radians(90.0f + 36.0f * static_cast<float>(k));
            out[k] = radius * vec2(std::cos(angle), std::sin(angle));
        }
        return out;
    }();
    // The points reach 0.88 up and 0.71 down: shift so the star sits in the middle.
    return sdf::Polygon(p + vec2(0.0f, 0.085f), v) - 0.04f;
}

float ShapeHeart(vec2 p) {
    return sdf::Heart(p + vec2(0.0f, 0.77f), 1.4f);
}

float ShapeDiamond(vec2 p) {
    static const std::array<vec2, 4> v = {vec2(0.0f, 0.82f), vec2(0.56f, 0.0f), vec2(0.0f, -0.82f),
                                          vec2(-0.56f, 0.0f)};
    return sdf::Polygon(p, v) - 0.04f;
}

// A face with no shape: a wide bar, nothing like any of the six, with room for its colour
// (a colour-only die face shows little else).
float ShapeNone(vec2 p) {
    return sdf::Capsule(p, vec2(-0.4f, 0.0f), vec2(0.4f, 0.0f), 0.36f);
}

// A disc with a ring cut into its face.
float Coin(vec2 p) {
    return sdf::Subtract(sdf::Circle(p, 0.84f), sdf::Outline(sdf::Circle(p, 0.58f), 0.10f));
}

float Lock(vec2 p) {
    p.y -= 0.05f;  // the whole padlock sits a little high in the cell otherwise
    float body = sdf::RoundedBox(p - vec2(0.0f, -0.30f), vec2(0.62f, 0.48f), 0.12f);
    // Shackle: the upper half of a ring and two legs down into the body.
    vec2 c(0.0f, 0.18f);
    constexpr float r = 0.36f, half_thick = 0.09f;
    vec2 q = p - c;
    float arc = q.y > 0 ? std::abs(glm::length(q) - r) - half_thick : 1e9f;
    float legs = std::min(sdf::Capsule(q, vec2(-r, 0.0f), vec2(-r, -0.3f), half_thick),
                          sdf::Capsule(q, vec2(r, 0.0f), vec2(r, -0.3f), half_thick));
    float keyhole = sdf::Union(sdf::Circle(p - vec2(0.0f, -0.22f), 0.11f),
                               sdf::Capsule(p, vec2(0.0f, -0.22f), vec2(0.0f, -0.50f), 0.05f));
    return sdf::Union(sdf::Subtract(body, keyhole), sdf::Union(arc, legs));
}

// A fist with the index finger pointing up; thin gaps keep the finger apart from the fist.
float Hand(vec2 p) {
    vec2 tip(-0.22f, 0.68f), base(-0.22f, -0.15f);
    float finger = sdf::Capsule(p, base, tip, 0.15f);
    float fist = sdf::RoundedBox(p - vec2(0.10f, -0.40f), vec2(0.46f, 0.38f), 0.20f);
    for (vec2 knuckle : {vec2(0.06f, -0.06f), vec2(0.27f, -0.08f), vec2(0.46f, -0.12f)})
        fist = sdf::Union(fist, sdf::Circle(p - knuckle, 0.15f));
    float thumb = sdf::Capsule(p, vec2(-0.30f, -0.48f), vec2(-0.58f, -0.20f), 0.12f);
    float rest = sdf::Subtract(sdf::Union(fist, thumb), sdf::Capsule(p, base, tip, 0.21f));
    return sdf::Union(rest, finger);
}

// A circular arrow going clockwise, open at the top right, its head at the gap's end.
float Restart(vec2 p) {
    constexpr float r = 0.56f, half_thick = 0.13f;
    const float gapStart = glm::radians(20.0f), gapEnd = glm::radians(80.0f);
    float angle = std::atan2(p.y, p.x);
    bool inGap = angle > gapStart && angle < gapEnd;
    float ring = inGap ? 1e9f : std::abs(glm::length(p) - r) - half_thick;
    // The gap's ends, rounded.
    vec2 a = r * vec2(std::cos(gapStart), std::sin(gapStart));
    vec2 b = r * vec2(std::cos(gapEnd), std::sin(gapEnd));
    ring = std::min({ring, glm::length(p - a) - half_thick, glm::length(p - b) - half_thick});
    // The head at the upper end, pointing along the circle (to the right, clockwise).
    vec2 tangent(std::sin(gapEnd), -std::cos(gapEnd));
    vec2 normal = glm::normalize(b);
    static const float s = 0.34f;
    std::array<vec2, 3> head = {b + tangent * s * 1.1f, b + normal * s - tangent * s * 0.35f,
                                b - normal * s - tangent * s * 0.35f};
    return sdf::Union(ring, sdf::Polygon(p, head) - 0.03f);
}

// A die showing five: a rounded square with its pips cut out.
float Die(vec2 p) {
    float body = sdf::RoundedBox(p, vec2(0.78f), 0.24f);
    float pips = sdf::Circle(p, 0.15f);
    for (vec2 c : {vec2(-0.4f, -0.4f), vec2(0.4f, -0.4f), vec2(-0.4f, 0.4f), vec2(0.4f, 0.4f)})
        pips = sdf::Union(pips, sdf::Circle(p - c, 0.15f));
    return sdf::Subtract(body, pips);
}

// A gear: eight square-ish teeth round a wheel with a hole (the settings button). The teeth
// bend the distance a little; at icon sizes the edge stays clean.
float Gear(vec2 p) {
    const float angle = std::atan2(p.y, p.x);
    const float teeth = std::clamp(std::cos(8.0f * angle) * 2.5f, -1.0f, 1.0f) * 0.5f + 0.5f;
    const float wheel = (glm::length(p) - (0.56f + 0.22f * teeth)) * 0.8f;
    return sdf::Subtract(wheel, sdf::Circle(p, 0.24f));
}

struct Recipe {
    const char* name;
    int cell;        // pixels per side
    float sdfRange;  // atlas pixels that 0..255 spans
    float borderPx;  // nine-slice border in pixels, 0 when not sliced
    enum Kind { Shape, Panel, SoftDot, Solid, Outline } kind;
    ShapeFn shape = nullptr;
    float panelRadius = 0;  // Panel, Outline: corner radius in pixels
};

// The order is the sprite ids' order: keep it, append new sprites at the end.
const std::array<Recipe, 18> kRecipes = {{
    {"shape_circle", 96, 12, 0, Recipe::Shape, ShapeCircle},
    {"shape_square", 96, 12, 0, Recipe::Shape, ShapeSquare},
    {"shape_triangle", 96, 12, 0, Recipe::Shape, ShapeTriangle},
    {"shape_star", 96, 12, 0, Recipe::Shape, ShapeStar},
    {"shape_heart", 96, 12, 0, Recipe::Shape, ShapeHeart},
    {"shape_diamond", 96, 12, 0, Recipe::Shape, ShapeDiamond},
    {"shape_none", 96, 12, 0, Recipe::Shape, ShapeNone},
    {"coin", 96, 12, 0, Recipe::Shape, Coin},
    {"lock", 96, 12, 0, Recipe::Shape, Lock},
    {"hand", 96, 12, 0, Recipe::Shape, Hand},
    {"panel", 64, 8, 24, Recipe::Panel, nullptr, 18},
    {"button", 64, 8, 30, Recipe::Panel, nullptr, 24},
    {"circle_soft", 32, 0, 0, Recipe::SoftDot},
    {"white", 8, 8, 0, Recipe::Solid},
    {"restart", 96, 12, 0, Recipe::Shape, Restart},
    {"dice", 96, 12, 0, Recipe::Shape, Die},
    {"gear", 96, 12, 0, Recipe::Shape, Gear},
    // The keyboard's focus: a rounded frame, nine-sliced round what has the focus.
    {"focus_frame", 64, 8, 26, Recipe::Outline, nullptr, 20},
}};

uint8_t EncodeDistance(float d, float range) {
    float v = static_cast<float>(SpriteAtlas::kEdgeValue) + d * 255.0f / range;
    return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

void DrawCell(const Recipe& r, Image& image, int x0, int y0) {
    const float half = static_cast<float>(r.cell) * 0.5f;
    const float margin = 5.0f;  // Panel: pixels between the rounded box and the cell's edge
    for (int y = 0; y < r.cell; ++y) {
        uint8_t* row = image.row(y0 + y) + x0;
        for (int x = 0; x < r.cell; ++x) {
            // Pixel centre, origin at the cell's centre, y up.
            vec2 p(static_cast<float>(x) + 0.5f - half, half - (static_cast<float>(y) + 0.5f));
            switch (r.kind) {
                case Recipe::Shape:
                    row[x] = EncodeDistance(r.shape(p / half) * half, r.sdfRange);
                    break;
                case Recipe::Panel:
                    row[x] = EncodeDistance(sdf::RoundedBox(p, vec2(half - margin), r.panelRadius),
                                            r.sdfRange);
                    break;
                case Recipe::Outline: {
                    constexpr float kHalfLine = 4.0f;  // pixels
                    float box = sdf::RoundedBox(p, vec2(half - margin), r.panelRadius);
                    row[x] = EncodeDistance(std::abs(box) - kHalfLine, r.sdfRange);
                    break;
                }
                case Recipe::SoftDot: {
                    float t = std::clamp(1.0f - glm::length(p) / (half - 1.0f), 0.0f, 1.0f);
                    float coverage = t * t * (3.0f - 2.0f * t);
                    row[x] = static_cast<uint8_t>(std::lround(255.0f * (1.0f - coverage)));
                    break;
                }
                case Recipe::Solid:
                    row[x] = 0;
                    break;
            }
        }
    }
}

}  // namespace

const SpriteAtlas& SpriteAtlas::Get() {
    static const SpriteAtlas atlas;
    return atlas;
}

SpriteAtlas::SpriteAtlas() {
    // Recipes are listed largest first, so the shelves pack tightly.
    ShelfPacker packer(kSpriteAtlasWidth, kGutter);
    std::vector<ShelfPacker::Spot> spots;
    for (const Recipe& r : kRecipes) spots.push_back(packer.Place(r.cell, r.cell));

    image_.width = kSpriteAtlasWidth;
    image_.height = (packer.height() + 3) / 4 * 4;
    image_.channels = 1;
    image_.pixels.assign(static_cast<size_t>(image_.width) * image_.height, 255);

    // The drawing code is in the build id; the layout is the rest of what the pixels depend on.
    uint64_t inputs = atlas_cache::Hash(&image_.width, sizeof image_.width);
    inputs = atlas_cache::Hash(&image_.height, sizeof image_.height, inputs);
    inputs = atlas_cache::Hash(spots.data(), spots.size() * sizeof spots[0], inputs);
    std::optional<std::vector<uint8_t>> cached =
        atlas_cache::Load("sprites", inputs, image_.pixels.size());
    if (cached) image_.pixels = std::move(*cached);

    const float w = static_cast<float>(image_.width), h = static_cast<float>(image_.height);
    for (size_t i = 0; i < kRecipes.size(); ++i) {
        const Recipe& r = kRecipes[i];
        if (!cached) DrawCell(r, image_, spots[i].x, spots[i].y);
        SpriteInfo info;
        info.name = r.name;
        // A solid sprite samples only its inner texels, away from the gutter's bilinear edge.
        float inset = r.kind == Recipe::Solid ? 1.0f : 0.0f;
        info.u0 = (static_cast<float>(spots[i].x) + inset) / w;
        info.v0 = (static_cast<float>(spots[i].y) + inset) / h;
        info.u1 = (static_cast<float>(spots[i].x + r.cell) - inset) / w;
        info.v1 = (static_cast<float>(spots[i].y + r.cell) - inset) / h;
        info.sdfRange = r.sdfRange;
        info.cellSize = r.cell;
        info.border = r.borderPx / static_cast<float>(r.cell);
        info.soft = r.kind == Recipe::SoftDot;
        sprites_.push_back(std::move(info));
    }
    if (!cached) atlas_cache::Store("sprites", inputs, image_.pixels);
}

int SpriteAtlas::Find(const std::string& name) const {
    for (size_t i = 0; i < sprites_.size(); ++i)
        if (sprites_[i].name == name) return static_cast<int>(i);
    return -1;
}

}  // namespace engine
