// UiParticleEmitter: particles of the UI that fly to a target, such as coins flying to the
// coin counter. A cycle started by Play emits its bursts (a count at a time into the cycle);
// each particle sets off from the emission origin (a world point seen through the main camera,
// else the emitter's own rectangle), grows in, and flies along a bowed curve to the target
// element, where it ends. When a cycle has emitted every burst and its last particle has
// arrived, onLastParticleFinished is raised once. Particles live in display pixels and are
// drawn with the emitter's element, so canvas groups above fade them. Simulated in Update on
// the frame's scaled time; its random numbers come from its own seed. Under reduced motion
// the particles are made and timed as ever but never drawn, so the event comes when the
// flight would have landed. Owned by its GameObject.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/math/splitmix.h"
#include "engine/platform/records/record_fields.h"
#include "engine/scene/component.h"
#include "engine/tween/ease.h"
#include "engine/ui/ui_codecs.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_event.h"
#include "engine/ui/ui_frame.h"

namespace engine {

class RectTransform;
class Transform;

struct UiBurst {
    float time = 0.0f;  // seconds into the cycle
    int count = 1;

    static constexpr auto fields = std::tuple{
        Field{"time", &UiBurst::time, "seconds into the cycle"},
        Field{"count", &UiBurst::count, Int{0}, "particles set off"},
    };
};

class UiParticleEmitter : public Component {
  public:
    std::vector<UiBurst> bursts;
    glm::vec2 lifetime{0.7f, 0.9f};  // seconds of one flight, [min, max]
    float stagger = 0.3f;    // seconds over which one burst's particles set off
    float scatter = 80.0f;   // canvas units: particles start this far round the origin
    float bend = 0.3f;       // sideways bow of the path, as a fraction of its length
    float size = 72.0f;      // canvas units
    float growTime = 0.12f;  // seconds to grow in at the start
    float endScale = 0.7f;   // size on arrival, as a fraction of `size`
    Ease ease = Ease::InOutQuad;
    int sprite = -1;  // sprite atlas id; -1 draws a plain square
    glm::vec4 color{1.0f};
    int randomSeed = 1;  // 0 or more

    // An emitter's keys in a UI template ("emitter": {...}); its target names a node of the
    // template, read beside these.
    static constexpr auto fields = std::tuple{
        Field{"sprite", &UiParticleEmitter::sprite, SpriteRef{},
              "the particles' picture; without one plain squares"},
        Field{"color", &UiParticleEmitter::color, "tint of the particles"},
        Field{"size", &UiParticleEmitter::size, "particle size in canvas units"},
        Field{"lifetime", &UiParticleEmitter::lifetime,
              "seconds from start to arrival: least and most"},
        Field{"stagger", &UiParticleEmitter::stagger,
              "seconds over which one burst's particles set off"},
        Field{"scatter", &UiParticleEmitter::scatter,
              "canvas units: particles start this far round the origin"},
        Field{"bend", &UiParticleEmitter::bend,
              "sideways bow of the path, as a fraction of its length"},
        Field{"growTime", &UiParticleEmitter::growTime, "seconds to grow in at the start"},
        Field{"endScale", &UiParticleEmitter::endScale, "size on arrival, as a fraction of size"},
        Field{"ease", &UiParticleEmitter::ease, Enum{&EaseNames},
              "how the flight speeds up and slows down"},
        Field{"bursts", &UiParticleEmitter::bursts, List<Nested<UiBurst>>{},
              "the bursts of one play"},
        Field{"seed", &UiParticleEmitter::randomSeed, Int{0}, "the random seed of the paths"},
    };
    // 0 < lifetime's min <= its max.
    static void CheckRecord(const UiParticleEmitter& e, const FieldPlace& at);

    // Where particles set off: a world point, followed until each burst is emitted. Null (or
    // gone): the centre of the emitter's own rectangle.
    Ref<Transform> emissionOrigin;
    // Where they fly to (the coin icon). Null: they end where they started.
    Ref<RectTransform> target;
    UiEvent onLastParticleFinished;

    // Starts a cycle: its bursts count from now. Particles still flying go on and are waited
    // for by the new cycle's event.
    void Play();
    // Ends the cycle: no more bursts and no event; flying particles arrive (or vanish with
    // `clear`).
    void Stop(bool clear = false);
    bool isPlaying() const { return playing_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Of those, the ones drawn (not made under reduced motion).
    int shownCount() const;
    // Display pixels of a particle's centre, for tests and tools.
    glm::vec2 ParticlePosition(int index) const;

    // Advances by `seconds` on a display of this size.
    void Simulate(float seconds, int displayWidth, int displayHeight);
    void AppendQuads(const UiFrame& frame, float alpha, UiDrawList& out) const;

  protected:
    void Update() override;

  private:
    struct Particle {
        glm::vec2 start{0.0f};     // display pixels
        float bow = 0.0f;          // sideways push of the curve's middle, fraction of its length
        glm::vec2 position{0.0f};  // display pixels, as of the last step
        float delay = 0.0f;        // seconds before it sets off
        float age = 0.0f, lifetime = 1.0f;
        float scale = 0.0f;  // of `size`, as of the last step
        bool hidden = false;  // made under reduced motion: timed, never drawn
    };

    float Random01();
    glm::vec2 OriginPixels(int w, int h) const;
    glm::vec2 TargetPixels(int w, int h, glm::vec2 fallback) const;
    float PixelsPerUnit(int w, int h) const;
    void EmitBurst(const UiBurst& burst, int w, int h);

    std::vector<Particle> particles_;
    std::vector<bool> emitted_;  // per burst of the cycle
    bool playing_ = false;
    float cycle_time_ = 0.0f;
    SplitMix64 rng_;
    bool rng_seeded_ = false;
};

}  // namespace engine
