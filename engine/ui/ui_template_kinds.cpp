// The engine's component kinds and actions of UI templates (UiTemplateKinds::Standard).
#include <glm/vec3.hpp>

#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_particle_emitter.h"
#include "engine/ui/ui_template.h"

namespace engine {

namespace {

// A value that names a node of the template.
struct Target {
    // An empty name means no node was given, and the readers test for it: a button then keeps its
    // default graphic, an emitter its default target, and PunchScale acts on the node that owns
    // the event.
    std::string target;
    static constexpr auto fields =
        std::tuple{Field{"target", &Target::target, NodeRef{}, "the node it acts on"}};
};
// The same, required.
struct RequiredTarget {
    // SetActive and PlayEmitter have no fallback node, so a missing target is refused at load and
    // their makers need no empty case.
    std::string target;
    static constexpr auto fields = std::tuple{Field{"target", &RequiredTarget::target, NodeRef{},
                                                    Presence::Required, "the node it acts on"}};
};

// A button's actions on a tap.
struct Click {
    // Holds a maker and not the actions themselves: the nodes they act on differ in each built
    // copy, so they are bound at build.
    UiEventMaker onClick;
    static constexpr auto fields =
        std::tuple{Field{"onClick", &Click::onClick, UiEventRef{}, "actions run on a tap"}};
};
// SetActive's value.
struct ActiveValue {
    // Leaving the value out shows the node.
    bool value = true;
    static constexpr auto fields =
        std::tuple{Field{"value", &ActiveValue::value, "true shows the node, false hides it"}};
};
// PunchScale's tween.
struct Punch {
    // A key left out keeps its value here: an action giving only "punch" 0.3 still runs 0.25
    // seconds with 10 swings.
    float punch = 0.2f, duration = 0.25f, elasticity = 1.0f;
    int vibrato = 10;
    static constexpr auto fields = std::tuple{
        Field{"punch", &Punch::punch, "how far the scale overshoots, as a fraction"},
        Field{"duration", &Punch::duration, "seconds of the punch"},
        Field{"vibrato", &Punch::vibrato, "swings during the punch"},
        Field{"elasticity", &Punch::elasticity,
              "0 to 1: how far each swing goes back past the rest"},
    };
};

// Reads one JSON object into three parts at load, so their keys sit side by side under "button".
// The returned maker runs once per built copy.
UiComponentMaker ReadButton(const JsonAsset& a, const UiTemplateLoad& load) {
    // A Button on no node, used only to hold values; the maker shares it across builds and copies
    // from it, never changing it.
    auto look = std::make_shared<Button>();
    Target target;
    Click click;
    load.ReadValues(a, *look, target, click);
    return [look, target, click](GameObject& node, const UiBuilt& built) {
        auto* button = node.AddComponent<Button>();
        CopyFields(*look, *button);
        if (!target.target.empty()) button->targetGraphic = built.Get<UiImage>(target.target);
        // Adds the actions to this copy's button, with targets looked up in the same copy.
        if (click.onClick) click.onClick(button->onClick, node, built);
    };
}

// Follows ReadButton's pattern, with the target resolved to a RectTransform of the copy being
// built.
UiComponentMaker ReadEmitter(const JsonAsset& a, const UiTemplateLoad& load) {
    auto values = std::make_shared<UiParticleEmitter>();
    Target target;
    load.ReadValues(a, *values, target);
    return [values, target](GameObject& node, const UiBuilt& built) {
        auto* e = node.AddComponent<UiParticleEmitter>();
        CopyFields(*values, *e);
        if (!target.target.empty()) e->target = built.Get<RectTransform>(target.target);
    };
}

// A label shows either its literal "text" or the text its "key" names in the current language.
UiComponentMaker ReadLabel(const JsonAsset& a, const UiTemplateLoad& load) {
    auto values = std::make_shared<Label>();
    load.ReadValues(a, *values);
    // Checked here so that a label giving both fails when the template loads, not when a copy is
    // built.
    if (!values->key.empty() && !values->text.empty()) a.Fail("key", "give either a text or a key");
    return [values](GameObject& node, const UiBuilt&) {
        auto* label = node.AddComponent<Label>();
        CopyFields(*values, *label);
        // Runs after CopyFields, which would otherwise overwrite what SetKey does to the label.
        if (!label->key.empty()) label->SetKey(label->key);
    };
}

// Works in three stages: values are read at load, the name becomes an object at build, and the
// flag is set when the event fires.
UiActionMaker ReadSetActive(const JsonAsset& a, const UiTemplateLoad& load) {
    RequiredTarget target;
    ActiveValue v;
    load.ReadValues(a, target, v);
    return [target = target.target, value = v.value](GameObject&,
                                                     const UiBuilt& built) -> UiEvent::Action {
        // UiBuilt's pointers last only for the building call, so the action keeps a Ref and tests
        // it on each run; a target destroyed since then makes the action do nothing.
        Ref<GameObject> go = built.Find(target);
        return [go, value] {
            if (GameObject* o = go.get()) o->SetActive(value);
        };
    };
}

UiActionMaker ReadPunchScale(const JsonAsset& a, const UiTemplateLoad& load) {
    Target target;
    Punch v;
    load.ReadValues(a, target, v);
    return [target = target.target, v](GameObject& node, const UiBuilt& built) -> UiEvent::Action {
        // Find needs no null check: a name that no node has was refused by ReadValues at load.
        Ref<Transform> t = target.empty() ? node.transform() : built.Find(target)->transform();
        return [t, v] {
            if (t.IsGone()) return;
            // Running tweens on this transform end before the new punch starts, so quick repeated
            // taps don't leave two tweens driving one scale.
            Tweens::KillTweensOf(t.get(), true);
            // The same amount goes to all three axes: 0.2 becomes (0.2, 0.2, 0.2).
            Tweens::PunchScale(t, glm::vec3(v.punch, v.punch, v.punch), v.duration, v.vibrato,
                               v.elasticity);
        };
    };
}

UiActionMaker ReadPlayEmitter(const JsonAsset& a, const UiTemplateLoad& load) {
    const RequiredTarget target = load.ReadValues<RequiredTarget>(a);
    return [target = target.target](GameObject&, const UiBuilt& built) -> UiEvent::Action {
        Ref<UiParticleEmitter> emitter = built.Get<UiParticleEmitter>(target);
        return [emitter] {
            if (UiParticleEmitter* e = emitter.get()) e->Play();
        };
    };
}

}  // namespace

// The order of the Add calls matters, as a node gets its components in that order: "image"
// precedes "button", so a button whose target is its own node finds the image already there.
UiTemplateKinds UiTemplateKinds::Standard() {
    UiTemplateKinds k;
    k.AddPlain<Canvas>("canvas", "a layout root that scales to the screen; its own draw order");
    k.AddPlain<CanvasGroup>("canvasGroup", "fades and locks the node with everything inside it");
    k.AddPlain<UiImage>("image", "a picture or a plain coloured rectangle");
    k.Add<Label, Label>("label", ReadLabel, "a text: its own or a text key's");
    // The parts listed here must match those ReadButton passes to ReadValues, or the schema and
    // the accepted keys drift apart.
    k.Add<Button, Button, Target, Click>("button", ReadButton, "makes the node tappable");
    k.Add<UiParticleEmitter, UiParticleEmitter, Target>(
        "emitter", ReadEmitter,
        "particles flying from the node to its target (coins to the counter)");
    k.AddPlain<ScrollView>("scrollView", "scrolls its children with a finger drag and fling");
    k.AddAction<RequiredTarget, ActiveValue>("SetActive", ReadSetActive);
    k.AddAction<Target, Punch>("PunchScale", ReadPunchScale);
    k.AddAction<RequiredTarget>("PlayEmitter", ReadPlayEmitter);
    return k;
}

}  // namespace engine
