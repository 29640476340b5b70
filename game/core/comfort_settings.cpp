/*
 * Connects the two stored comfort choices to the engine settings that carry them out. Choices are
 * stored as 0 or 1 and a missing key reads as 0, so both start off.
 */
#include "game/core/comfort_settings.h"

#include "engine/platform/files/preferences.h"
#include "engine/tween/reduced_motion.h"
#include "engine/ui/text_scale.h"
#include "game/core/gui_configuration.h"

namespace game::ComfortSettings {

namespace {

void ApplyTextScale(bool larger) {
    engine::TextScale::Set(larger ? GUIConfiguration::instance().largerTextScale : 1.0f);
}

}  // namespace

void ApplyAtStart() {
    engine::ReducedMotion::SetChosen(engine::Preferences::GetInt(kReducedMotionKey, 0) != 0);
    ApplyTextScale(engine::Preferences::GetInt(kLargerTextKey, 0) != 0);
}

bool ReducedMotionChosen() {
    return engine::ReducedMotion::Chosen();
}

// Answers from the scale in force, not the stored choice, so it is true only while that scale
// exceeds 1.
bool LargerText() {
    return engine::TextScale::Get() > 1.0f;
}

void ChooseReducedMotion(bool on) {
    engine::Preferences::SetInt(kReducedMotionKey, on ? 1 : 0);
    engine::ReducedMotion::SetChosen(on);
}

void ChooseLargerText(bool on) {
    engine::Preferences::SetInt(kLargerTextKey, on ? 1 : 0);
    ApplyTextScale(on);
}

}  // namespace game::ComfortSettings
