/*
 * Chooses the run's language at start and steps through the language tables on each tap. Update
 * compares the generation of Texts with the one last shown, so the name also follows a change that
 * did not come from this row.
 */
#include "game/gui/language_choice.h"

#include "engine/platform/files/preferences.h"
#include "engine/text/texts.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"

namespace game {

void LanguageChoice::ApplyAtStart(const std::vector<std::string>& preferred) {
    const std::string stored = engine::Preferences::GetString(kPreferenceKey);
    // A stored code that SetLanguage refuses falls through to the preferred list; the stored value
    // itself is not rewritten.
    if (!stored.empty() && engine::Texts::SetLanguage(stored)) return;
    engine::Texts::SetLanguage(engine::Texts::Choose(preferred));
}

void LanguageChoice::Awake() {
    if (engine::Button* b = button.get())
        b->onClick.AddListener(engine::CallWhileAlive(this, &LanguageChoice::Next));
    ShowName();
}

void LanguageChoice::Update() {
    if (shown_ != engine::Texts::Generation()) ShowName();
}

void LanguageChoice::Next() {
    const std::vector<engine::TextTable>& all = engine::Texts::Languages();
    if (all.empty()) return;
    size_t at = 0;
    while (at < all.size() && all[at].code() != engine::Texts::Language()) ++at;
    // The remainder wraps the end round: with three tables, index 2 leads to (2 + 1) % 3 = 0.
    const std::string& next = all[(at + 1) % all.size()].code();
    engine::Texts::SetLanguage(next);
    engine::Preferences::SetString(kPreferenceKey, next);
    ShowName();
}

void LanguageChoice::ShowName() {
    if (engine::Label* l = name.get()) l->SetLiteral(engine::Texts::Current().name());
    shown_ = engine::Texts::Generation();
}

}  // namespace game
