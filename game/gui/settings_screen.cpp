/*
 * A tap on a toggle flips the stored setting and then redraws all five toggles from what is
 * stored, so the panel keeps no on or off state of its own. The three settings of the record share
 * Flip; the two comfort settings have a method each, because ComfortSettings is reached through
 * functions, not members.
 */
#include "game/gui/settings_screen.h"

#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "game/core/comfort_settings.h"
#include "game/core/game_manager.h"
#include "game/sound/sounds.h"

namespace game {

void SettingsScreen::Awake() {
    // The pointer to member tells Flip which bool to turn: the music button carries musicOn. A
    // toggle without a button is skipped.
    auto hook = [this](const Toggle& t, bool PlayerProgress::*setting) {
        if (engine::Button* b = t.button.get())
            b->onClick.AddListener([this, setting] { Flip(setting); });
    };
    hook(music, &PlayerProgress::musicOn);
    hook(sound, &PlayerProgress::sfxOn);
    hook(haptics, &PlayerProgress::hapticOn);
    if (engine::Button* b = reducedMotion.button.get())
        b->onClick.AddListener(engine::CallWhileAlive(this, &SettingsScreen::FlipReducedMotion));
    if (engine::Button* b = largerText.button.get())
        b->onClick.AddListener(engine::CallWhileAlive(this, &SettingsScreen::FlipLargerText));
    ShowAll();
}

void SettingsScreen::Flip(bool PlayerProgress::*setting) {
    GameManager& manager = GameManager::instance();
    manager.Progress.*setting = !(manager.Progress.*setting);
    // The flip comes before both calls: neither is told the new value, so it must already be in
    // the record.
    manager.UpdateProgress();
    Sounds::ApplySettings();
    ShowAll();
}

void SettingsScreen::FlipReducedMotion() {
    ComfortSettings::ChooseReducedMotion(!ComfortSettings::ReducedMotionChosen());
    ShowAll();
}

void SettingsScreen::FlipLargerText() {
    ComfortSettings::ChooseLargerText(!ComfortSettings::LargerText());
    ShowAll();
}

// Label and pill are tested separately, so a toggle with only one of them bound still shows its
// state.
void SettingsScreen::Show(const Toggle& toggle, bool on) const {
    if (engine::Label* l = toggle.state.get()) l->SetKey(on ? onText : offText);
    if (engine::UiImage* i = toggle.pill.get()) i->color = on ? onColor : offColor;
}

void SettingsScreen::ShowAll() const {
    const PlayerProgress& p = GameManager::instance().Progress;
    Show(music, p.musicOn);
    Show(sound, p.sfxOn);
    Show(haptics, p.hapticOn);
    Show(reducedMotion, ComfortSettings::ReducedMotionChosen());
    Show(largerText, ComfortSettings::LargerText());
}

}  // namespace game
