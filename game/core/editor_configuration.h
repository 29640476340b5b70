// EditorConfiguration: the designer tools' own values (Editor.json): how the running game
// watches the level and template files for a designer's change, and how it shows a change it
// refused (a panel clear of every button, naming the file, the field and the reason).
#pragma once

#include <glm/vec4.hpp>

#include "game/core/configuration.h"

namespace game {

class EditorConfiguration : public ConfigurationKind<EditorConfiguration> {
  public:
    float reloadPollSeconds = 0.5f;  // between looks at the files' times
    glm::vec4 reloadNoticeColor{1.0f, 0.35f, 0.3f, 1.0f};
    float reloadNoticeSize = 34.0f;  // canvas units of the refusal line's text
    // The panel behind the notice: its colour, and where it lies in canvas units from the
    // safe area's top, clear of every screen's buttons (the HUD's top bar ends at 178, the
    // screens' cards begin at 480).
    glm::vec4 reloadPanelColor{0.08f, 0.1f, 0.16f, 0.92f};
    float reloadPanelTop = 190.0f;
    float reloadPanelHeight = 280.0f;

    using C = EditorConfiguration;
    static constexpr auto fields = std::tuple{
        engine::Field{"reloadPollSeconds", &C::reloadPollSeconds, engine::Float{0.05f, 60.0f},
                      "seconds between the running game's looks at the level and template files"},
        engine::Field{"reloadNoticeColor", &C::reloadNoticeColor,
                      "text colour of a refused reload's notice"},
        engine::Field{"reloadNoticeSize", &C::reloadNoticeSize, engine::Float{1.0f, 400.0f},
                      "canvas units of the notice's text"},
        engine::Field{"reloadPanelColor", &C::reloadPanelColor,
                      "colour of the panel behind the notice"},
        engine::Field{"reloadPanelTop", &C::reloadPanelTop, engine::Float{0.0f, 1900.0f},
                      "canvas units from the safe area's top to the panel, clear of the buttons"},
        engine::Field{"reloadPanelHeight", &C::reloadPanelHeight, engine::Float{40.0f, 1900.0f},
                      "canvas units of the panel's height"},
    };
    static constexpr const char* kAssetName = "Editor";
};

}  // namespace game
