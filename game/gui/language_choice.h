// LanguageChoice: the settings panel's language row, on its own node of the Settings screen.
// It shows the current language by its own name ("Deutsch"); a tap moves to the next shipped
// language at once (every keyed label follows on the next frame) and keeps the choice in the
// preferences, which ApplyAtStart reads before the first screen of the next run opens.
#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "engine/scene/component.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

namespace game {

class LanguageChoice : public engine::Component {
  public:
    static constexpr const char* kPreferenceKey = "language";

    // Bound by the screen's template: the row's button and the label with the language's name.
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Label> name;
    static constexpr std::tuple<> fields{};  // nothing for a designer to set

    // The language of a run: the stored choice while a table has it, else the first of
    // `preferred` (the system's or the browser's list) with a table, else English.
    static void ApplyAtStart(const std::vector<std::string>& preferred);
    // The next language of the tables (after the last, the first), stored.
    void Next();

  protected:
    void Awake() override;
    void Update() override;

  private:
    void ShowName();
    uint64_t shown_ = 0;  // Texts' generation the name was shown for
};

}  // namespace game
