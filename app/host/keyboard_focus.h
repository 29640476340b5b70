// KeyboardFocus: the game played from a keyboard, in the window and in the page. Arrow keys and
// Tab move a visible frame over what a tap could take now (the blocks the dice allow, the
// unlocked chest, the buttons a tap reaches); Enter or Space presses it with the pointer events
// a finger makes, so every rule and lock applies as to a tap. Esc closes the open panel, or
// opens the settings panel, the game's pause. F11 asks the host for full screen; other keys go
// to `otherKeys` (the designer's keys when the designer flag is on). A component of the display
// host's scene; it takes the world's key presses every frame. The frame shows from the first
// key on, so touch and mouse players never see it.
#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace engine {
class RectTransform;
}  // namespace engine

namespace app {

class KeyboardFocus : public engine::Component {
  public:
    // Something a press can reach now: where the press lands and the frame's size round it
    // (display pixels).
    struct Target {
        engine::GameObject* object = nullptr;
        glm::vec2 point{0.0f};
        glm::vec2 size{0.0f};
    };

    // Called on F11 (the window or the page toggles full screen); none: F11 does nothing.
    std::function<void()> toggleFullscreen;
    // Keys this component has no use for; returns whether the key was used.
    std::function<bool(const std::string&)> otherKeys;

    // Everything a press can reach now, in focus order: blocks from the top floor down, the
    // chest, then the buttons. Current runtime only.
    static std::vector<Target> Targets();
    // Handles one key as SDL names it ("Return", "Space", "Left", "Escape", "F11"); false for a
    // key it has no use for and that `otherKeys` did not take.
    bool HandleKey(const std::string& key);
    // What has the focus, or null (nothing yet, or it is gone).
    engine::GameObject* focused() const { return focused_.get(); }

  protected:
    void Awake() override;
    void Update() override;

  private:
    void Move(int step);
    void Press();
    void Place();
    void Focus(engine::GameObject* object);

    engine::Ref<engine::GameObject> focused_;
    engine::Ref<engine::GameObject> overlay_;
    engine::Ref<engine::RectTransform> frame_;
    bool shown_ = false;  // from the first key on
    bool focusOnButton_ = false;  // what had the focus last was a button (else a block or the chest)
    float padding_ = 12.0f;  // canvas units round a button
    glm::vec2 blockFrame_{150.0f};  // canvas units round a block or the chest
};

}  // namespace app
