#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/game_object.h"

namespace engine {

float Canvas::ScaleFactor(int displayWidth, int displayHeight) const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
    float fitWidth = static_cast<float>(std::max(displayWidth, 1)) / referenceResolution.x;
    float fitHeight = static_cast<float>(std::max(displayHeight, 1)) / referenceResolution.y;
    if (scaleMode == CanvasScaleMode::Expand) return std::min(fitWidth, fitHeight);
    float t = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2((1.0f - t) * std::log2(fitWidth) + t * std::log2(fitHeight));
}

UiFrame Canvas::RootFrame(int displayWidth, int displayHeight) const {
    const float s = ScaleFactor(displayWidth, displayHeight);
    const glm::vec2 display(static_cast<float>(std::max(displayWidth, 0)),
                            static_cast<float>(std::max(displayHeight, 0)));
    UiFrame frame;
    frame.localToScreen = glm::mat3(s, 0, 0, 0, s, 0, display.x * 0.5f, display.y * 0.5f, 1);
    frame.rectSize = display / s;
    frame.rectMin = -0.5f * frame.rectSize;
    return frame;
}

Canvas* Canvas::RootOf(const GameObject* object) {
    Canvas* root = nullptr;
    for (const GameObject* o = object; o;) {
        if (Canvas* c = o->GetComponent<Canvas>(); c && c->enabled()) root = c;
        Transform* parent = o->transform()->parent();
        o = parent ? parent->gameObject() : nullptr;
    }
    return root;
}

}  // namespace engine
