// SettingsScreen: the settings panel, on the root of the Settings screen the HUD's gear opens.
// Three toggles switch the music, the sound effects and the haptics (musicOn, sfxOn, hapticOn
// of the player's record): each tap saves the record at once and takes effect from the next
// sound. Two more switch reduced motion and larger text (ComfortSettings, kept in the
// preferences), at once. The panel pauses nothing; its backdrop keeps taps from the tower.
#pragma once

#include <glm/vec4.hpp>
#include <string>
#include <tuple>

#include "engine/platform/records/record_fields.h"
#include "engine/scene/component.h"
#include "engine/text/text_key.h"
#include "game/core/player_progress.h"

namespace engine {
class Button;
class Label;
class UiImage;
}  // namespace engine

namespace game {

class SettingsScreen : public engine::Component {
  public:
    struct Toggle {
        engine::Ref<engine::Button> button;
        engine::Ref<engine::Label> state;   // shows onText or offText
        engine::Ref<engine::UiImage> pill;  // tinted onColor or offColor
    };
    // Designer values, bound by the screen's template.
    Toggle music, sound, haptics;
    Toggle reducedMotion, largerText;
    std::string onText = "settings.on", offText = "settings.off";  // text keys
    glm::vec4 onColor{0.18f, 0.68f, 0.37f, 1.0f}, offColor{0.54f, 0.58f, 0.65f, 1.0f};
    static constexpr auto fields = std::tuple{
        engine::Field{"onText", &SettingsScreen::onText, engine::TextKey{},
                      "the state text of a toggle that is on"},
        engine::Field{"offText", &SettingsScreen::offText, engine::TextKey{},
                      "the state text of a toggle that is off"},
        engine::Field{"onColor", &SettingsScreen::onColor,
                      "the pill's tint of a toggle that is on"},
        engine::Field{"offColor", &SettingsScreen::offColor,
                      "the pill's tint of a toggle that is off"},
    };

    // Flips the setting, saves the record and shows the new state.
    void Flip(bool PlayerProgress::*setting);
    void FlipReducedMotion();
    void FlipLargerText();

  protected:
    void Awake() override;

  private:
    void Show(const Toggle& toggle, bool on) const;
    void ShowAll() const;
};

}  // namespace game
