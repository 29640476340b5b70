// Where a finger would press to reach something on the display: a block of the tower, the
// chest, a UI button. Each answer is checked the way the press would travel (the touch ray
// for the scene, the UI's own hit test for buttons), so a point is only returned when the
// press would really land there. Display pixels from the bottom left; current runtime only.
#pragma once

#include <glm/vec2.hpp>
#include <optional>
#include <vector>

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace app {

// A point of the object's box collider that the touch ray reaches first, in the middle of the
// part of it in sight (of its centre and points on its faces, the reached one nearest their
// middle; a block's centre may lie behind a neighbour). None when hidden.
std::optional<glm::vec2> TapPointOf(const engine::GameObject* object);
// Every point of the few spread over the object's box (its centre, points on its faces) that
// the touch ray reaches first; empty when hidden.
std::vector<glm::vec2> TapPointsOf(const engine::GameObject* object);
// Of such points, the one TapPointOf gives (none of none).
std::optional<glm::vec2> AimPoint(const std::vector<glm::vec2>& reached);
// The centre of an interactable button when a tap there reaches it. None otherwise.
std::optional<glm::vec2> TapPointOf(const engine::Button* button);

// Every button on an active object of the active scene's screens (the root canvases' trees),
// depth first, each object's children in order or, with `lastChildFirst`, from the last.
std::vector<engine::Button*> ScreenButtons(bool lastChildFirst = false);

struct ReachableButton {
    engine::Button* button = nullptr;
    glm::vec2 point{0.0f};  // where a tap reaches it
};
// Every button of the active scene's screens that a tap reaches now, in the order of the
// screens' trees (a panel's backdrop hides the buttons beneath it).
std::vector<ReachableButton> ReachableButtons();

}  // namespace app
