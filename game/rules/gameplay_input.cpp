/*
 * Turns the start of a touch into a physics ray and passes on what it hits. A chest goes straight
 * to GameplayManager, while a block goes out on the bus and reaches that same manager as
 * OnBlockSelected. Whether the tap counts as a move is decided there, not here.
 */
#include "game/rules/gameplay_input.h"

#include <glm/vec3.hpp>

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/game_object.h"
#include "engine/time/runtime.h"
#include "game/core/game_manager.h"
#include "game/level/block.h"
#include "game/physics/treasure.h"
#include "game/rules/gameplay_manager.h"
#include "engine/scene/scene.h"

namespace game {

void GameplayInput::Awake() {
    camera = engine::Camera::main();
}

void GameplayInput::OnEnable() {
    subscriptions_.Add<Message::OnInputStart>(this, &GameplayInput::OnInputStart);
    subscriptions_.Add<Message::OnInputEnd>(this, &GameplayInput::OnInputEnd);
}

void GameplayInput::OnDisable() {
    subscriptions_.Clear();
}

void GameplayInput::OnInputStart(glm::vec2 _screenPos) {
    // The scene may have made its camera after us.
    if (!camera) camera = engine::Camera::main();
    engine::Runtime* runtime = engine::Runtime::Current();
    if (!camera || !runtime) return;
    ray = camera->ScreenPointToRay(glm::vec3(_screenPos, 0.0f));
    auto hit =
        runtime->Service<engine::PhysicsWorld>().Raycast(ray, kMaxRayDistance, blockLayerMask);
    // A tap that hits nothing within range is dropped without a message.
    if (!hit) return;
    engine::GameObject* object = hit->collider->gameObject();
    // Checked before Block, and it returns either way, so an object with both components counts as
    // a chest.
    if (Treasure* treasure = object->GetComponent<Treasure>()) {
        // The block selection flow asks the match whether the chest wins now.
        engine::Scene* scene = gameObject()->scene();
        if (auto* flow = scene ? scene->FindObjectOfType<GameplayManager>() : nullptr)
            flow->OnChestTapped(treasure);
        return;
    }
    if (Block* block = object->GetComponent<Block>())
        Bus<Message::OnBlockSelected>::Broadcast(engine::Ref<Block>(block), hit->point);
}

// The press alone selects, so the release has nothing to do.
void GameplayInput::OnInputEnd(glm::vec2) {}

}  // namespace game
