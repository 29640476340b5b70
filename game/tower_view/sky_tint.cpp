/*
 * Sets the camera's background from the chosen theme, falling back to the colour that Awake saved.
 */
#include "game/tower_view/sky_tint.h"

#include "engine/render/camera.h"
#include "game/core/theme_look.h"

namespace game {

// Must read the colour before the first Apply overwrites it, or the base look could not be
// restored.
void SkyTint::Awake() {
    if (const engine::Camera* camera = GetComponent<engine::Camera>())
        baseSky_ = camera->backgroundColor;
}

void SkyTint::OnEnable() {
    subscriptions_.Add<Message::OnThemeChanged>(this, &SkyTint::Apply);
}

void SkyTint::OnDisable() {
    subscriptions_.Clear();
}

void SkyTint::Apply() {
    if (engine::Camera* camera = GetComponent<engine::Camera>())
        camera->backgroundColor = ChosenTheme().empty() ? baseSky_ : ThemedSky();
}

}  // namespace game
