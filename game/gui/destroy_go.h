// DestroyGO: destroys its own object `time` seconds after each activation. With Particle set,
// the first particle system on the object or below stops emitting at `time` (live particles
// finish) and the object goes `time` seconds later.
#pragma once

#include "engine/platform/records/record_fields.h"
#include "engine/scene/component.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class DestroyGO : public engine::Component {
  public:
    bool PooledObject = false;  // no operation reads it
    bool Particle = false;
    float time = 1.0f;  // seconds

    static constexpr auto fields = std::tuple{
        engine::Field{"time", &DestroyGO::time,
                      "seconds after each activation before the node is removed"},
        engine::Field{"Particle", &DestroyGO::Particle,
                      "true: its particles stop at time and the node goes time seconds later"},
        engine::Field{"PooledObject", &DestroyGO::PooledObject, "not read by the game"},
    };

    void DestroyGONow();
    void DestroyParticle();

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    engine::Ref<engine::ParticleSystem> particle;
};

}  // namespace game
