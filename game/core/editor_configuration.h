// EditorConfiguration: the designer tools' own values (Editor.json): how the running game
// watches the level and template files for a designer's change, and how it shows a change it
// refused.
#pragma once

#include <glm/vec4.hpp>

#include "game/core/configuration.h"

namespace game {

class EditorConfiguration : public ConfigurationKind<EditorConfiguration> {
  public:
    float reloadPollSeconds = 0.5f;  // between looks at the files' times
    glm::vec4 reloadNoticeColor{1.0f, 0.35f, 0.3f, 1.0f};
    float reloadNoticeSize = 34.0f;  // canvas units of the refusal line's text

    using C = EditorConfiguration;
    static constexpr auto fields = std::tuple{
        engine::Field{"reloadPollSeconds", &C::reloadPollSeconds, engine::Float{0.05f, 60.0f},
                      "seconds between the running game's looks at the level and template files"},
        engine::Field{"reloadNoticeColor", &C::reloadNoticeColor,
                      "text colour of a refused reload's notice"},
        engine::Field{"reloadNoticeSize", &C::reloadNoticeSize, engine::Float{1.0f, 400.0f},
                      "canvas units of the notice's text"},
    };
    static constexpr const char* kAssetName = "Editor";
};

}  // namespace game
