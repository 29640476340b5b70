/*
 * Finds a screen point where a tap would reach a given physics object or UI button. Both overloads
 * propose a point and then confirm it with a ray cast, so a target that is covered or off screen
 * gives nullopt rather than a point that hits something else.
 */
#include "app/shared/tap_points.h"

#include <glm/vec3.hpp>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/time/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_event_dispatcher.h"
#include "engine/ui/ui_tree.h"
#include "game/core/physics_layers_configuration.h"

namespace app {

std::optional<glm::vec2> TapPointOf(const engine::GameObject* object) {
    engine::Runtime* runtime = engine::Runtime::Current();
    engine::Camera* camera = engine::Camera::main();
    if (!object || !runtime || !camera) return std::nullopt;
    const engine::Transform* t = object->transform();
    const uint32_t mask = game::PhysicsLayersConfiguration::instance().BlockLayerMask();
    engine::PhysicsWorld& physics = runtime->Service<engine::PhysicsWorld>();
    // Tries the centre first, then points to either side along the object's own right axis, as
    // another block may hide the middle.
    for (float along : {0.0f, 1.3f, -1.3f, 0.9f, -0.9f}) {
        glm::vec3 screen = camera->WorldToScreenPoint(t->position() + along * t->right());
        if (screen.z <= 0) continue;  // behind the camera
        glm::vec2 pixels(screen.x, screen.y);
        // The far edges are excluded: at a width of 1080, x = 1079.5 is accepted and 1080 is not.
        if (pixels.x < 0 || pixels.y < 0 || pixels.x >= engine::Screen::width() ||
            pixels.y >= engine::Screen::height())
            continue;
        // The mask limits the ray to the block layers, so bodies on other layers do not count as
        // cover.
        auto hit = physics.Raycast(camera->ScreenPointToRay(glm::vec3(pixels, 0.0f)), 200.0f, mask);
        if (hit && hit->collider->gameObject() == object) return pixels;
    }
    return std::nullopt;
}

std::optional<glm::vec2> TapPointOf(const engine::Button* button) {
    if (!button || !button->IsInteractable() || !button->isActiveAndEnabled()) return std::nullopt;
    engine::Scene* scene = button->gameObject()->scene();
    if (!scene) return std::nullopt;
    const int w = engine::Screen::width(), h = engine::Screen::height();
    std::vector<engine::UiNode> nodes;
    engine::CollectUiNodes(*scene, w, h, nodes);
    for (const engine::UiNode& node : nodes) {
        if (node.object != button->gameObject()) continue;
        // The middle of the rectangle in the node's own space, then mapped to the screen: a
        // minimum of (-50, -20) and a size of (100, 40) give (0, 0).
        glm::vec2 centre = node.frame.ToScreen(node.frame.rectMin + node.frame.rectSize * 0.5f);
        // Asks the UI's own ray cast, so a button under another element is not reported as
        // tappable.
        if (engine::UiEventDispatcher::Raycast(*scene, centre, w, h).button == button)
            return centre;
    }
    return std::nullopt;
}

}  // namespace app
