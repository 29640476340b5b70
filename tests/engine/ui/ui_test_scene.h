// Small builders for UI test scenes: a canvas and elements under it, in the active scene.
#pragma once

#include <glm/vec2.hpp>
#include <string>

#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace ui_test {

// The game object is returned rather than the Canvas, so it can go straight into MakeElement as
// the parent.
inline engine::GameObject* MakeCanvas(const std::string& name, int sortingOrder = 0,
                                      engine::Transform* parent = nullptr) {
    engine::GameObject* go = engine::CreateGameObject(name, parent);
    go->AddComponent<engine::RectTransform>();
    go->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
    return go;
}

// One number fills both x and y, so an untouched layout is 100 by 100 with its anchors and pivot
// at 0.5 and no offset.
struct RectLayout {
    glm::vec2 anchorMin{0.5f}, anchorMax{0.5f}, pivot{0.5f}, sizeDelta{100.0f}, position{0.0f};
};

// Unlike in MakeCanvas, parent must not be null: it is dereferenced at once.
inline engine::GameObject* MakeElement(const std::string& name, engine::GameObject* parent,
                                       const RectLayout& layout = {}) {
    engine::GameObject* go = engine::CreateGameObject(name, parent->transform());
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->anchorMin = layout.anchorMin;
    rt->anchorMax = layout.anchorMax;
    rt->pivot = layout.pivot;
    rt->sizeDelta = layout.sizeDelta;
    rt->anchoredPosition = layout.position;
    return go;
}

// Axis-aligned bounds of an element on a display, in pixels.
struct PixelRect {
    float x0, y0, x1, y1;
};

// Corners 0 and 2 are taken as opposite ones, which describes the whole box only while the element
// is not rotated.
inline PixelRect ScreenRect(engine::GameObject* go, int w, int h) {
    glm::vec2 c[4];
    go->GetComponent<engine::RectTransform>()->GetScreenCorners(w, h, c);
    return {c[0].x, c[0].y, c[2].x, c[2].y};
}

}  // namespace ui_test
