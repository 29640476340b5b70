/*
 * Starts a timer at each activation that ends in destroying the whole game object, with an
 * optional middle step that stops a particle system first.
 */
#include "game/gui/destroy_go.h"

#include "engine/render/particle_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/time/runtime.h"

namespace game {

void DestroyGO::Awake() {
    particle = gameObject()->GetComponentInChildren<engine::ParticleSystem>(true);
}

void DestroyGO::OnEnable() {
    engine::Runtime* runtime = engine::Runtime::Current();
    if (!runtime) return;
    if (Particle)
        runtime->timers().After(
            time, [this] { DestroyParticle(); }, engine::Ref<engine::Object>(this));
    else
        runtime->timers().After(
            time, [this] { DestroyGONow(); }, engine::Ref<engine::Object>(this));
}

// Waits `time` a second time: with time = 1 the emission stops at 1 s and the object goes at 2 s.
// The second wait runs even when no particle system was found.
void DestroyGO::DestroyParticle() {
    if (engine::ParticleSystem* p = particle.get()) p->Stop();
    if (engine::Runtime* runtime = engine::Runtime::Current())
        runtime->timers().After(
            time, [this] { DestroyGONow(); }, engine::Ref<engine::Object>(this));
}

void DestroyGO::DestroyGONow() {
    engine::Destroy(gameObject());
}

}  // namespace game
