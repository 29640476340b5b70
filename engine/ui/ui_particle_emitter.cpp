/*
 * Runs a burst-driven particle cycle and draws it as square quads in display pixels. Update feeds
 * the frame's time and screen size to Simulate, which first moves and retires the particles in
 * flight, then emits the bursts that are due through EmitBurst, and last checks whether the cycle
 * is over. Play and Stop set the cycle's state, which includes playing_ and one emitted_ flag per
 * burst. AppendQuads reads the positions and scales left by the last step.
 */
#include "engine/ui/ui_particle_emitter.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_atlas.h"
#include "engine/scene/game_object.h"
#include "engine/time/runtime.h"
#include "engine/tween/reduced_motion.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void UiParticleEmitter::Play() {
    playing_ = true;
    cycle_time_ = 0.0f;
    emitted_.assign(bursts.size(), false);
}

void UiParticleEmitter::Stop(bool clear) {
    playing_ = false;
    emitted_.clear();
    if (clear) particles_.clear();
}

int UiParticleEmitter::shownCount() const {
    return static_cast<int>(std::count_if(particles_.begin(), particles_.end(),
                                          [](const Particle& p) { return !p.hidden; }));
}

glm::vec2 UiParticleEmitter::ParticlePosition(int index) const {
    return particles_.at(static_cast<size_t>(index)).position;
}

void UiParticleEmitter::CheckRecord(const UiParticleEmitter& e, const FieldPlace& at) {
    if (!(e.lifetime.x > 0) || e.lifetime.y < e.lifetime.x)
        at.Fail("lifetime", "expected [min, max] seconds with 0 < min <= max");
}

float UiParticleEmitter::Random01() {
    // Seeding waits for the first draw, so a randomSeed set after the component is created still
    // counts; a change after that has no effect, as rng_seeded_ is never reset.
    if (!rng_seeded_) {
        rng_ = SplitMix64(SplitMix64::kGolden ^ static_cast<uint32_t>(randomSeed));
        rng_seeded_ = true;
    }
    return rng_.Next01();
}

// Scale for sizes given in canvas units: from the emitter's own frame if it lies on a canvas, else
// from the root canvas, else 1.
float UiParticleEmitter::PixelsPerUnit(int w, int h) const {
    if (const auto* rt = GetComponent<RectTransform>()) {
        bool onCanvas = false;
        UiFrame frame = rt->ComputeFrame(w, h, &onCanvas);
        if (onCanvas) return frame.pixelScale();
    }
    if (const Canvas* canvas = Canvas::RootOf(gameObject())) return canvas->ScaleFactor(w, h);
    return 1.0f;
}

glm::vec2 UiParticleEmitter::OriginPixels(int w, int h) const {
    const glm::vec2 display(static_cast<float>(w), static_cast<float>(h));
    if (const Transform* origin = emissionOrigin.get(); origin && !origin->IsDestroying())
        if (const Camera* camera = Camera::main()) {
            glm::vec3 p = camera->WorldToScreenPoint(origin->position(), display);
            if (p.z > 0.0f) return {p.x, p.y};
        }
    if (const auto* rt = GetComponent<RectTransform>()) {
        UiFrame frame = rt->ComputeFrame(w, h);
        return frame.ToScreen(frame.rectMin + frame.rectSize * 0.5f);
    }
    return display * 0.5f;
}

glm::vec2 UiParticleEmitter::TargetPixels(int w, int h, glm::vec2 fallback) const {
    const RectTransform* rt = target.get();
    if (!rt || rt->IsDestroying()) return fallback;
    UiFrame frame = rt->ComputeFrame(w, h);
    return frame.ToScreen(frame.rectMin + frame.rectSize * 0.5f);
}

void UiParticleEmitter::EmitBurst(const UiBurst& burst, int w, int h) {
    const glm::vec2 origin = OriginPixels(w, h);
    const float ppu = PixelsPerUnit(w, h);
    const bool hidden = ReducedMotion::On();
    for (int i = 0; i < burst.count; ++i) {
        Particle p;
        p.hidden = hidden;
        float angle = Random01() * glm::two_pi<float>();
        // The square root spreads particles evenly over the disc: a quarter of the draws land
        // within half the radius, which holds a quarter of the area.
        float radius = std::sqrt(Random01()) * scatter * ppu;
        p.start = origin + radius * glm::vec2(std::cos(angle), std::sin(angle));
        p.position = p.start;
        p.bow = (Random01() * 2.0f - 1.0f) * bend;
        // Spreads the departures evenly: 5 particles with stagger 0.3 wait 0, 0.075, 0.15, 0.225
        // and 0.3 seconds. A lone particle leaves at once, which also avoids dividing by zero.
        p.delay = burst.count > 1 ? stagger * static_cast<float>(i) / (burst.count - 1) : 0.0f;
        // The floor keeps Simulate from dividing by zero when lifetime was set in code and never
        // passed CheckRecord.
        p.lifetime = std::max(1e-3f, lifetime.x + (lifetime.y - lifetime.x) * Random01());
        particles_.push_back(p);
    }
}

void UiParticleEmitter::Simulate(float seconds, int w, int h) {
    const bool hasTarget = target && !target->IsDestroying();
    // Looked up once a step and shared by the particles, so a target that moves is followed in
    // flight.
    const glm::vec2 targetAt = hasTarget ? TargetPixels(w, h, glm::vec2(0.0f)) : glm::vec2(0.0f);
    for (Particle& p : particles_) {
        p.age += seconds;
        const float flown = p.age - p.delay;
        if (flown < 0.0f) {
            p.scale = 0.0f;
            continue;
        }
        const float u = std::clamp(flown / p.lifetime, 0.0f, 1.0f);
        const float e = EvaluateEase(ease, u);
        const glm::vec2 end = hasTarget ? targetAt : p.start;
        // A quadratic curve whose middle is pushed sideways by the particle's bow.
        const glm::vec2 along = end - p.start;
        const glm::vec2 side(-along.y, along.x);
        const glm::vec2 control = p.start + along * 0.5f + side * p.bow;
        const float a = 1.0f - e;
        // From (0, 0) to (100, 0) with bow 0.3 the control point is (50, 30), and at e = 0.5 the
        // particle is at (50, 15). Without a target, end equals start, so it stays where it is.
        p.position = a * a * p.start + 2.0f * a * e * control + e * e * end;
        const float grow = growTime > 0.0f ? std::min(1.0f, flown / growTime) : 1.0f;
        p.scale = EvaluateEase(Ease::OutBack, grow) * (1.0f + (endScale - 1.0f) * e);
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age - p.delay >= p.lifetime; });

    if (!playing_) return;
    cycle_time_ += seconds;
    // The list may have changed since Play; an added burst starts unemitted and goes off on this
    // step if its time has passed.
    emitted_.resize(bursts.size(), false);
    for (size_t i = 0; i < bursts.size(); ++i)
        if (!emitted_[i] && bursts[i].time <= cycle_time_ + 1e-6f) {
            emitted_[i] = true;
            EmitBurst(bursts[i], w, h);
        }
    const bool allEmitted = std::all_of(emitted_.begin(), emitted_.end(), [](bool b) { return b; });
    // A cycle without bursts also ends here, on its first step with nothing in flight.
    if (allEmitted && particles_.empty()) {
        // Cleared before the event is raised, so a listener that calls Play starts a new cycle
        // that stays on.
        playing_ = false;
        onLastParticleFinished.Invoke();
    }
}

void UiParticleEmitter::Update() {
    if (Runtime* runtime = Runtime::Current())
        Simulate(runtime->time().deltaTime, Screen::width(), Screen::height());
}

void UiParticleEmitter::AppendQuads(const UiFrame& frame, float alpha, UiDrawList& out) const {
    glm::vec4 tint(color.r, color.g, color.b, color.a * alpha);
    if (tint.a <= 0.0f || particles_.empty()) return;
    const SpriteAtlas& atlas = SpriteAtlas::Get();
    const bool useSprite = sprite >= 0 && sprite < atlas.count();
    const float ppu = frame.pixelScale();
    for (const Particle& p : particles_) {
        const float half = 0.5f * size * ppu * p.scale;
        if (half <= 0.0f || p.hidden) continue;
        UiQuad q;
        q.corners[0] = p.position + glm::vec2(-half, -half);
        q.corners[1] = p.position + glm::vec2(half, -half);
        q.corners[2] = p.position + glm::vec2(half, half);
        q.corners[3] = p.position + glm::vec2(-half, half);
        q.color = tint;
        if (useSprite) {
            const SpriteInfo& info = atlas.info(sprite);
            q.uvMin = {info.u0, info.v0};
            q.uvMax = {info.u1, info.v1};
            q.texture = UiTexture::Sprites;
            q.sdfPixelRange =
                info.soft ? 1.0f : info.sdfRange * 2.0f * half / static_cast<float>(info.cellSize);
        }
        out.push_back(q);
    }
}

}  // namespace engine
