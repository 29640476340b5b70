// Canvas: the root of a UI tree. Its rectangle covers the display, measured in canvas units:
// the display scaled so that the reference resolution (portrait 1080 × 1920) fits; on a display
// of the other orientation the reference is turned (1920 × 1080 on a landscape phone), so that
// elements keep a size a finger can hit. Canvases
// draw in ascending sorting order, later ones on top; a canvas inside another canvas's tree
// draws as part of that tree (among root canvases of equal order, the one enabled first draws
// first). Owned by its GameObject like any component.
#pragma once

#include <glm/vec2.hpp>

#include "engine/platform/records/enum_names.h"
#include "engine/platform/records/record_fields.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_frame.h"

namespace engine {

enum class CanvasScaleMode {
    // The reference resolution always fits whole: scale = min(w / refW, h / refH). A taller
    // or wider display than the reference gains canvas units in that direction only.
    Expand,
    // Blend of fitting the width and fitting the height, in log space, by matchWidthOrHeight
    // (0 width, 1 height).
    MatchWidthOrHeight,
};
const EnumNames<CanvasScaleMode>& CanvasScaleModeNames();

class Canvas : public Component {
  public:
    int sortingOrder = 0;
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    CanvasScaleMode scaleMode = CanvasScaleMode::Expand;
    float matchWidthOrHeight = 0.5f;

    // A canvas's keys in a UI template ("canvas": {...}).
    static constexpr auto fields = std::tuple{
        Field{"sortingOrder", &Canvas::sortingOrder,
              "draw order among canvases: higher draws on top"},
        Field{"referenceResolution", &Canvas::referenceResolution,
              "the layout's design size in canvas units"},
        Field{"scaleMode", &Canvas::scaleMode, Enum{&CanvasScaleModeNames},
              "how the layout scales to the screen"},
        Field{"matchWidthOrHeight", &Canvas::matchWidthOrHeight,
              "with MatchWidthOrHeight: 0 follows the width, 1 the height"},
    };
    // The reference resolution is above 0 both ways.
    static void CheckRecord(const Canvas& canvas, const FieldPlace& at);
    // `reference` turned to the display's orientation (a wider than high display gets a wider
    // than high reference); a square display keeps it as it is.
    static glm::vec2 TurnedReference(glm::vec2 reference, int displayWidth, int displayHeight);
    // Whether a display of this size is laid out as landscape.
    static bool Landscape(int displayWidth, int displayHeight) {
        return displayWidth > displayHeight;
    }
    // Follows a point of the 3D scene: the canvas's centre sits where the main camera sees
    // the canvas object's world position (labels over a chest, say). Hidden behind the camera.
    bool followWorldPosition = false;

    // Display pixels per canvas unit on a display of this size.
    float ScaleFactor(int displayWidth, int displayHeight) const;
    // The canvas's own frame: its rectangle is the whole display, pivot at its centre (or at
    // the followed world point).
    UiFrame RootFrame(int displayWidth, int displayHeight) const;
    // False for a world-following canvas whose point is behind the camera or with no camera.
    bool IsVisible(int displayWidth, int displayHeight) const;
    // The canvas a component's tree draws in: the outermost active canvas on its object or
    // above it, or null.
    static Canvas* RootOf(const GameObject* object);

    ~Canvas() override;

  protected:
    // Enabled canvases are listed per world, so UI passes start from them, not the scene.
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
