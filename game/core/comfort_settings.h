// ComfortSettings: the player's reduced-motion and larger-text choices, kept in the
// preferences (a choice of this device, like the language, not part of the saved game).
// ApplyAtStart reads them when the scene is built; the settings panel's rows change and store
// them. Reduced motion is also on while the system asks for it (engine::ReducedMotion);
// larger text scales every label by GUIConfiguration's largerTextScale (engine::TextScale).
#pragma once

namespace game::ComfortSettings {

inline constexpr const char* kReducedMotionKey = "reducedMotion";
inline constexpr const char* kLargerTextKey = "largerText";

void ApplyAtStart();
// The player's own choices (reduced motion without the system's wish).
bool ReducedMotionChosen();
bool LargerText();
// Store the choice and apply it at once.
void ChooseReducedMotion(bool on);
void ChooseLargerText(bool on);

}  // namespace game::ComfortSettings
