// UnsavedNotice: the player's word that progress will not be kept, because the game's data
// folder cannot hold files: one line along the top of the display over every screen, shown once
// at the start for kShownSeconds. Made by the start (RunMain) only when that is so.
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace engine {
class Label;
}

namespace app {

class UnsavedNotice : public engine::Component {
  public:
    static constexpr float kShownSeconds = 8.0f;  // unscaled
    static constexpr const char* kText =
        "Progress will not be kept: the game's data folder cannot be written";

    // Adds the notice to the current scene.
    static UnsavedNotice* Show();
    bool shown() const;

  protected:
    void Awake() override;
    void Update() override;

  private:
    engine::Ref<engine::Label> label_;
    float shownFor_ = 0.0f;
};

}  // namespace app
