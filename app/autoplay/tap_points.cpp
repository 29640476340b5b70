/*
 * Finds display points where a press would land on a given object or button, by projecting
 * candidates to the display and sending a hit test back through them. For scene objects a spread
 * of points in the collider goes through the camera and the physics ray, and one near the middle
 * of the reached ones is chosen. For buttons the UI hit test confirms the centre, and the root
 * canvases' trees supply the list to try. A result holds only as long as the camera and the layout
 * stay as they are.
 */
#include "app/autoplay/tap_points.h"

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/component_registry.h"
#include "engine/render/screen.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/time/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_event_dispatcher.h"
#include "engine/ui/ui_tree.h"
#include "game/core/physics_layers_configuration.h"
#include "game/rules/gameplay_input.h"

namespace app {

std::vector<glm::vec2> TapPointsOf(const engine::GameObject* object) {
    std::vector<glm::vec2> reached;
    engine::Runtime* runtime = engine::Runtime::Current();
    engine::Camera* camera = engine::Camera::main();
    auto* collider = object ? object->GetComponent<engine::BoxCollider>() : nullptr;
    if (!runtime || !camera || !collider) return reached;
    const glm::vec2 screen(engine::Screen::width(), engine::Screen::height());
    const uint32_t mask = game::PhysicsLayersConfiguration::instance().BlockLayerMask();
    engine::PhysicsWorld& physics = runtime->Service<engine::PhysicsWorld>();
    const engine::Transform& transform = *object->transform();
    const glm::vec3 half = collider->size() * 0.5f;
    // The centre first, then the middle of each face and points towards its corners, inset so
    // that a point never sits on an edge shared with a neighbour.
    std::vector<glm::vec3> locals{glm::vec3(0.0f)};
    // 3 axes, 2 sides and a 3 by 3 grid give 54 points, 55 with the centre, in units of the half
    // size. For axis 1, side -1, u 0.5 and v 0 the point is (0, -0.9, 0.5).
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {-1.0f, 1.0f})
            for (float u : {0.0f, -0.5f, 0.5f})
                for (float v : {0.0f, -0.5f, 0.5f}) {
                    glm::vec3 p(0.0f);
                    p[axis] = side * 0.9f;
                    p[(axis + 1) % 3] = u;
                    p[(axis + 2) % 3] = v;
                    locals.push_back(p);
                }
    for (const glm::vec3& unit : locals) {
        glm::vec3 world = transform.TransformPoint(collider->center() + unit * half);
        glm::vec3 point = camera->WorldToScreenPoint(world, screen);
        if (point.z <= 0.0f || point.x < 0 || point.y < 0 || point.x > screen.x ||
            point.y > screen.y)
            continue;
        // The ray runs to the touch input's own distance limit and meets only layers in the mask,
        // so things on other layers do not hide the object. A candidate on a far face counts too
        // when the object's near side is what the ray hits first.
        auto hit = physics.Raycast(camera->ScreenPointToRay(point, screen),
                                   game::GameplayInput::kMaxRayDistance, mask);
        if (hit && hit->collider->gameObject() == object) reached.push_back(glm::vec2(point));
    }
    return reached;
}

std::optional<glm::vec2> TapPointOf(const engine::GameObject* object) {
    return AimPoint(TapPointsOf(object));
}

// The average itself may fall on a neighbour, so a tested point is returned. For (0,0), (2,0) and
// (10,0) the middle is (4,0) and the answer (2,0). On a tie the earlier point stays.
std::optional<glm::vec2> AimPoint(const std::vector<glm::vec2>& reached) {
    if (reached.empty()) return std::nullopt;
    // A finger aims at the middle of what it sees of the block, not at an edge beside a
    // neighbour: the reached point nearest the middle of all of them.
    glm::vec2 middle(0.0f);
    for (glm::vec2 p : reached) middle += p;
    middle /= static_cast<float>(reached.size());
    glm::vec2 best = reached.front();
    for (glm::vec2 p : reached)
        if (glm::length(p - middle) < glm::length(best - middle)) best = p;
    return best;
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
        // Only the centre is tried: a button covered there gives none even if an edge is free.
        // With rectMin (-50,-20) and rectSize (100,40) the centre is (0,0) before ToScreen.
        glm::vec2 centre = node.frame.ToScreen(node.frame.rectMin + node.frame.rectSize * 0.5f);
        if (engine::UiEventDispatcher::Raycast(*scene, centre, w, h).button == button)
            return centre;
    }
    return std::nullopt;
}

std::vector<engine::Button*> ScreenButtons(bool lastChildFirst) {
    std::vector<engine::Button*> found;
    engine::Scene* scene = engine::Scene::Active();
    if (!scene) return found;
    // Buttons live on screens: walk the trees of the root canvases, not the whole scene (the
    // tower's blocks are most of it, and the tools play on every frame).
    std::vector<engine::GameObject*> stack;
    for (engine::Canvas* canvas : engine::ComponentRegistry<engine::Canvas>::All()) {
        engine::GameObject* root = canvas->gameObject();
        // A nested canvas is reached through its root's tree; starting from it as well would list
        // its buttons twice.
        if (root->scene() != scene || engine::Canvas::RootOf(root) != canvas) continue;
        stack.assign(1, root);
        while (!stack.empty()) {
            engine::GameObject* o = stack.back();
            stack.pop_back();
            if (!o->activeInHierarchy()) continue;
            // The stack gives back what was pushed last, so children A, B, C pushed in order come
            // out C first; the reverse push gives A first.
            const auto& children = o->transform()->children();
            if (lastChildFirst)
                for (engine::Transform* child : children) stack.push_back(child->gameObject());
            else
                for (auto child = children.rbegin(); child != children.rend(); ++child)
                    stack.push_back((*child)->gameObject());
            if (engine::Button* button = o->GetComponent<engine::Button>())
                found.push_back(button);
        }
    }
    return found;
}

// The walk's list still holds buttons that are disabled, not interactable or covered; TapPointOf
// drops them here.
std::vector<ReachableButton> ReachableButtons() {
    std::vector<ReachableButton> found;
    for (engine::Button* button : ScreenButtons())
        if (auto point = TapPointOf(button)) found.push_back({button, *point});
    return found;
}

}  // namespace app
