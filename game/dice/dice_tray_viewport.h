// DiceTrayViewport: keeps the dice camera drawing in a band at the top of the display's safe
// area, under the HUD's top bar. Its measures are in the units of the screens' canvases (a
// portrait reference resolution scaled to fit the display), so the band keeps its place next
// to the HUD and the tray looks the same at every phone aspect. The tower framing
// (game/tower_view/tower_framing.h) keeps the tower below the same band. A component on the
// dice camera's object; it follows display and safe-area changes.
#pragma once

#include <glm/vec2.hpp>

#include "engine/platform/records/record_fields.h"
#include "engine/scene/component.h"
#include "engine/ui/safe_area.h"

namespace game {

struct DiceBandDef {
    glm::vec2 referenceResolution{1080.0f, 1920.0f};  // the canvases' reference
    float topInset = 190.0f;  // canvas units from the safe area's top to the band
    float height = 430.0f;    // canvas units
    // On a landscape display the band keeps to the right of the safe area from this fraction
    // of its width, beside the tower.
    float landscapeLeft = 0.5f;

    static constexpr auto fields = std::tuple{
        engine::Field{"referenceResolution", &DiceBandDef::referenceResolution,
                      "the canvases' reference size, canvas units"},
        engine::Field{"topInset", &DiceBandDef::topInset, engine::Float{0.0f},
                      "canvas units from the safe area's top to the dice band"},
        engine::Field{"height", &DiceBandDef::height,
                      engine::Float{0.0f, std::numeric_limits<float>::max(), true},
                      "canvas units of the dice band"},
        engine::Field{"landscapeLeft", &DiceBandDef::landscapeLeft, engine::Float{0.0f, 0.9f},
                      "landscape: the fraction of the width left of the dice band"},
    };
    // The reference resolution is above 0 both ways.
    static void CheckRecord(const DiceBandDef& band, const engine::FieldPlace& at) {
        if (!(band.referenceResolution.x > 0.0f) || !(band.referenceResolution.y > 0.0f))
            at.Fail("referenceResolution", "expected [width, height] above 0");
    }
};

class DiceTrayViewport : public engine::Component {
  public:
    DiceBandDef band;

    // Pixels per canvas unit on the current display, as the canvases scale.
    static float CanvasScale(glm::vec2 referenceResolution);
    // The band in display pixels, from the bottom left.
    static engine::SafeAreaRect Band(const DiceBandDef& band);
    // Puts the camera's viewport on the band now.
    void Apply();

  protected:
    void OnEnable() override;
    void Update() override;
};

}  // namespace game
