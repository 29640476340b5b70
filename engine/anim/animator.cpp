/*
 * Plays a state machine of animation clips onto the transforms below one object. Load checks the
 * controller and flattens its clips into a list of bindings plus a table, tracks_[state][binding],
 * that gives the track driving each binding. Update then takes triggered transitions, advances the
 * clock, takes exit transitions and has Evaluate write the pose. State changes go through Enter,
 * which records the pose shown at that moment as the start of the fade. The table's columns follow
 * the order of the bindings, so both must be rebuilt together, and current_ is -1 while there is
 * no state to play.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/platform/system/log.h"
#include "engine/scene/game_object.h"
#include "engine/time/runtime.h"

namespace engine {

namespace {

glm::quat EulerToQuat(const glm::vec3& degrees) {
    return glm::quat(glm::radians(degrees));
}

// Euler and quaternion tracks drive the same local rotation, so they share one binding.
AnimatedProperty Channel(AnimatedProperty property) {
    return property == AnimatedProperty::LocalRotation ? AnimatedProperty::LocalEulerAngles
                                                       : property;
}

// Maps a state's running time onto its clip. A looping 2 s clip at 5 s samples 1 s, and at -0.5 s
// it samples 1.5 s, because fmod keeps the sign. A clip without length returns 0 before fmod could
// divide by zero.
float SampleTime(const AnimatorState& state, float time) {
    float duration = state.clip.duration();
    if (duration <= 0.0f) return 0.0f;
    if (!state.loop) return std::min(time, duration);
    float wrapped = std::fmod(time, duration);
    return wrapped < 0.0f ? wrapped + duration : wrapped;
}

}  // namespace

void Animator::SetController(AnimatorController controller) {
    controller_ = std::move(controller);
    loaded_ = false;
    Load();
}

// SetController may already have loaded the table; loading again would send the animator back to
// its start state.
void Animator::Awake() {
    if (!loaded_) Load();
}

// With duplicate names the first state wins. Returns -1 for an unknown name.
int Animator::FindState(const std::string& name) const {
    for (size_t i = 0; i < controller_.states.size(); ++i)
        if (controller_.states[i].name == name) return static_cast<int>(i);
    return -1;
}

void Animator::Load() {
    loaded_ = true;
    const std::string owner = gameObject() ? gameObject()->name() : std::string("?");
    // Transitions to or from unknown states are design-data faults: leave them out.
    std::erase_if(controller_.transitions, [&](const AnimatorTransition& t) {
        // An empty `from` means any state, which is allowed only with a trigger: without one,
        // nothing would say when to take it.
        bool bad = FindState(t.to) < 0 || (!t.from.empty() && FindState(t.from) < 0) ||
                   (t.from.empty() && t.trigger.empty());
        if (bad)
            Log::Error("Animator on '" + owner + "': transition '" + t.from + "' -> '" + t.to +
                       "' names no state (or has neither a source nor a trigger); left out");
        return bad;
    });
    // A pending trigger that no remaining transition uses could never be consumed, so it is
    // dropped; the others stay pending across the change of controller.
    std::erase_if(triggers_, [&](const std::string& name) {
        return std::none_of(controller_.transitions.begin(), controller_.transitions.end(),
                            [&](const AnimatorTransition& t) { return t.trigger == name; });
    });

    // One binding per animated (path, property) across all clips. Rest values outlive a change
    // of table: the pose of the moment may be mid-clip.
    std::vector<Binding> previous = std::move(bindings_);
    bindings_.clear();
    tracks_.assign(controller_.states.size(), {});
    for (size_t s = 0; s < controller_.states.size(); ++s) {
        const AnimationClip& clip = controller_.states[s].clip;
        for (size_t k = 0; k < clip.tracks.size(); ++k) {
            const AnimationTrack& track = clip.tracks[k];
            const AnimatedProperty channel = Channel(track.property);
            auto it = std::find_if(bindings_.begin(), bindings_.end(), [&](const Binding& b) {
                return b.path == track.path && b.property == channel;
            });
            // Taken before push_back, which may invalidate the iterator. For a new binding, end()
            // gives the old size, which is exactly the slot it is about to fill.
            size_t index = static_cast<size_t>(it - bindings_.begin());
            if (it == bindings_.end()) bindings_.push_back({track.path, channel, {}});
            // Gives each state a column for the new binding; -1 means that the state's clip does
            // not drive it. If one clip has two tracks for the same binding, the later one wins.
            for (auto& per_state : tracks_) per_state.resize(bindings_.size(), -1);
            tracks_[s][index] = static_cast<int>(k);
        }
    }
    for (auto& per_state : tracks_) per_state.resize(bindings_.size(), -1);
    for (Binding& b : bindings_) {
        for (const Binding& old : previous)
            if (old.bound && old.path == b.path && old.property == b.property) b = old;
        Resolve(b);
    }

    current_ = -1;
    if (controller_.states.empty()) return;
    int start = controller_.defaultState.empty() ? 0 : FindState(controller_.defaultState);
    if (start < 0) {
        Log::Error("Animator on '" + owner + "': default state '" + controller_.defaultState +
                   "' does not exist; starting in '" + controller_.states[0].name + "'");
        start = 0;
    }
    // Selects the state without writing a pose; that waits for the next Evaluate.
    Enter(start, 0.0f);
}

// Returns the cached target, or walks the path down from the animator's own transform. "Model/Lid"
// looks up "Model", then "Lid" below it; an empty path skips the loop and yields the animator's
// object. Callers must cope with null.
Transform* Animator::Resolve(Binding& b) {
    if (Transform* t = b.target.get(); t && !t->IsDestroying()) return t;
    if (b.target.get() || !transform()) return nullptr;  // the bound object is being destroyed
    Transform* t = transform();
    size_t start = 0;
    while (t && start < b.path.size()) {
        size_t end = b.path.find('/', start);
        if (end == std::string::npos) end = b.path.size();
        std::string name = b.path.substr(start, end - start);
        if (!name.empty()) t = t->Find(name.c_str());
        start = end + 1;
    }
    if (!t) return nullptr;  // not there yet (or never): tried again next time
    b.target = t;
    // The rest pose is taken only on the first successful lookup, so a replacement object found
    // later inherits the original one. For a rotation binding the vector fields merely hold the
    // scale; Evaluate reads its quaternions.
    if (!b.bound) {
        b.bound = true;
        b.restValue =
            b.property == AnimatedProperty::LocalPosition ? t->localPosition() : t->localScale();
        b.restRotation = t->localRotation();
        b.fromValue = b.restValue;
        b.fromRotation = b.restRotation;
    }
    return t;
}

const std::string& Animator::currentState() const {
    // A static empty string lets the function return a reference even when no state is active.
    static const std::string kNone;
    return current_ >= 0 ? controller_.states[current_].name : kNone;
}

// The trigger stays pending until a transition consumes it or ResetTrigger clears it. Setting it
// twice before then counts once.
void Animator::SetTrigger(const std::string& name) {
    bool known = std::any_of(controller_.transitions.begin(), controller_.transitions.end(),
                             [&](const AnimatorTransition& t) { return t.trigger == name; });
    if (!known) {
        Log::Error("Animator on '" + (gameObject() ? gameObject()->name() : std::string("?")) +
                   "': no transition uses trigger '" + name + "'");
        return;
    }
    if (!IsTriggerSet(name)) triggers_.push_back(name);
}

void Animator::ResetTrigger(const std::string& name) {
    std::erase(triggers_, name);
}

bool Animator::IsTriggerSet(const std::string& name) const {
    return std::find(triggers_.begin(), triggers_.end(), name) != triggers_.end();
}

// Cuts to the state without a fade and poses the objects at once, leaving pending triggers alone.
// An unknown name returns false and changes nothing in playback. The start time is set after
// Enter, which resets it to 0.
bool Animator::Play(const std::string& stateName, float startSeconds) {
    if (!loaded_) Load();
    int state = FindState(stateName);
    if (state < 0) return false;
    Enter(state, 0.0f);
    time_ = std::max(startSeconds, 0.0f);
    Evaluate();
    return true;
}

void Animator::Enter(int state, float fadeSeconds) {
    // A cross-fade starts from what the objects show now, whoever put it there.
    for (Binding& b : bindings_) {
        Transform* t = Resolve(b);
        if (!t) continue;
        b.fromValue =
            b.property == AnimatedProperty::LocalPosition ? t->localPosition() : t->localScale();
        b.fromRotation = t->localRotation();
    }
    current_ = state;
    time_ = 0.0f;
    fade_duration_ = std::max(fadeSeconds, 0.0f);
    fade_elapsed_ = 0.0f;
    settled_ = false;
}

// The first pass looks at any-state transitions, the second at those leaving the current state, so
// any-state ones win whatever their place in the list. At most one is taken per call and only its
// trigger is consumed.
bool Animator::TakeTriggeredTransition() {
    const std::string& current = controller_.states[current_].name;
    for (int pass = 0; pass < 2; ++pass) {
        for (const AnimatorTransition& t : controller_.transitions) {
            bool any = t.from.empty();
            if (t.trigger.empty() || any != (pass == 0) || (!any && t.from != current)) continue;
            if (!IsTriggerSet(t.trigger)) continue;
            // Skipping leaves the trigger set, so a later transition can still use it.
            if (any && t.to == current && !t.canTransitionToSelf) continue;
            ResetTrigger(t.trigger);
            Enter(FindState(t.to), t.duration);
            return true;
        }
    }
    return false;
}

// Follows the first triggerless transition out of a finished clip. Looping states never leave this
// way.
void Animator::TakeExitTransition() {
    const AnimatorState& state = controller_.states[current_];
    float duration = state.clip.duration();
    if (state.loop || time_ < duration) return;
    for (const AnimatorTransition& t : controller_.transitions) {
        if (!t.trigger.empty() || t.from != state.name) continue;
        // The frame's time past the clip's end already belongs to the next state.
        float overflow_seconds = (time_ - duration) / std::max(state.speed * speed_, 1e-6f);
        Enter(FindState(t.to), t.duration);
        // current_ is already the new state here, so the leftover time is scaled by that state's
        // speed.
        time_ = overflow_seconds * controller_.states[current_].speed * speed_;
        fade_elapsed_ = overflow_seconds;
        return;
    }
}

void Animator::Update() {
    if (current_ < 0) return;
    const FrameTime& clock = Runtime::Current()->time();
    float dt = unscaled_ ? clock.unscaledDeltaTime : clock.deltaTime;
    // Taken before the clock advances, so this frame's time counts towards the new state and its
    // fade.
    TakeTriggeredTransition();
    time_ += dt * controller_.states[current_].speed * speed_;
    fade_elapsed_ += dt;
    TakeExitTransition();
    if (!settled_) Evaluate();
}

void Animator::Evaluate() {
    if (current_ < 0) return;
    const AnimatorState& state = controller_.states[current_];
    float sample_time = SampleTime(state, time_);
    // A fade of 0.4 s that has run 0.1 s gives 0.25. Without a fade the weight is 1 at once, which
    // also avoids 0/0.
    float weight = fade_duration_ > 0.0f ? std::min(fade_elapsed_ / fade_duration_, 1.0f) : 1.0f;
    const std::vector<int>& tracks = tracks_[current_];
    for (size_t i = 0; i < bindings_.size(); ++i) {
        Binding& b = bindings_[i];
        Transform* t = Resolve(b);
        if (!t) continue;
        int track = tracks[i];
        if (b.property == AnimatedProperty::LocalEulerAngles) {
            // A state that does not drive this binding returns it to rest, so the previous state's
            // pose does not linger.
            glm::quat target = b.restRotation;
            if (track >= 0) {
                const AnimationTrack& clipTrack = state.clip.tracks[track];
                // Both kinds of rotation track share this binding, so the track's own property
                // decides which keys to read.
                target = clipTrack.property == AnimatedProperty::LocalRotation
                             ? clipTrack.SampleRotation(sample_time)
                             : EulerToQuat(clipTrack.Sample(sample_time));
            }
            t->SetLocalRotation(weight < 1.0f ? glm::slerp(b.fromRotation, target, weight)
                                              : target);
        } else {
            glm::vec3 target =
                track >= 0 ? state.clip.tracks[track].Sample(sample_time) : b.restValue;
            glm::vec3 value = weight < 1.0f ? glm::mix(b.fromValue, target, weight) : target;
            if (b.property == AnimatedProperty::LocalPosition)
                t->SetLocalPosition(value);
            else
                t->SetLocalScale(value);
        }
    }
    // A pose that no longer changes need not be written again.
    bool clip_done = !state.loop || state.clip.duration() <= 0.0f;
    clip_done = clip_done && time_ >= state.clip.duration();
    // The fade must be over too, or the pose would freeze half blended. Once settled, Update stops
    // writing, and changes made to these transforms elsewhere stand until Enter clears the flag.
    settled_ = clip_done && weight >= 1.0f;
}

}  // namespace engine
