// The engine's component kinds and actions of UI templates (UiTemplateKinds::Standard).
#include <glm/vec3.hpp>

#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_particle_emitter.h"
#include "engine/ui/ui_template.h"

namespace engine {

namespace {

const EnumNames<ImageType>& ImageTypeNames() {
    static const EnumNames<ImageType> names{
        {{ImageType::Simple, "Simple"}, {ImageType::Sliced, "Sliced"}}};
    return names;
}
const EnumNames<TextAlignH>& AlignNames() {
    static const EnumNames<TextAlignH> names{
        {{TextAlignH::Left, "Left"}, {TextAlignH::Center, "Center"}, {TextAlignH::Right, "Right"}}};
    return names;
}
const EnumNames<TextAlignV>& VAlignNames() {
    static const EnumNames<TextAlignV> names{
        {{TextAlignV::Top, "Top"}, {TextAlignV::Middle, "Middle"}, {TextAlignV::Bottom, "Bottom"}}};
    return names;
}
const EnumNames<CanvasScaleMode>& ScaleModeNames() {
    static const EnumNames<CanvasScaleMode> names{
        {{CanvasScaleMode::Expand, "Expand"},
         {CanvasScaleMode::MatchWidthOrHeight, "MatchWidthOrHeight"}}};
    return names;
}

UiComponentMaker ReadImage(const JsonAsset& a, const UiTemplateLoad&) {
    UiTemplateLoad::RefuseUnknownFields(
        a, {"sprite", "color", "type", "preserveAspect", "sliceScale", "raycastTarget"});
    UiImage v;
    v.sprite = UiTemplateLoad::ReadSprite(a, "sprite");
    a.Read("color", v.color);
    a.ReadEnum("type", ImageTypeNames(), v.type);
    a.Read("preserveAspect", v.preserveAspect);
    a.Read("sliceScale", v.sliceScale);
    a.Read("raycastTarget", v.raycastTarget);
    return [sprite = v.sprite, color = v.color, type = v.type, aspect = v.preserveAspect,
            slice = v.sliceScale, raycast = v.raycastTarget](GameObject& node, const UiBuilt&) {
        auto* image = node.AddComponent<UiImage>();
        image->sprite = sprite;
        image->color = color;
        image->type = type;
        image->preserveAspect = aspect;
        image->sliceScale = slice;
        image->raycastTarget = raycast;
    };
}

struct LabelValues {
    std::string text;
    float fontSize = 36;
    glm::vec4 color{1.0f}, spriteColor{1.0f};
    TextAlignH horizontal = TextAlignH::Center;
    TextAlignV vertical = TextAlignV::Middle;
    bool wordWrap = true, raycastTarget = false;
    std::vector<std::string> spriteSet;
};

UiComponentMaker ReadLabel(const JsonAsset& a, const UiTemplateLoad& load) {
    UiTemplateLoad::RefuseUnknownFields(a, {"text", "fontSize", "color", "spriteColor", "align",
                                            "valign", "wordWrap", "spriteSet", "raycastTarget"});
    LabelValues v;
    a.Read("text", v.text);
    a.Read("fontSize", v.fontSize);
    if (v.fontSize <= 0) a.Fail("fontSize", "must be above 0");
    a.Read("color", v.color);
    a.Read("spriteColor", v.spriteColor);
    a.ReadEnum("align", AlignNames(), v.horizontal);
    a.ReadEnum("valign", VAlignNames(), v.vertical);
    a.Read("wordWrap", v.wordWrap);
    a.Read("raycastTarget", v.raycastTarget);
    v.spriteSet = load.ReadSpriteSet(a, "spriteSet");
    return [v](GameObject& node, const UiBuilt&) {
        auto* label = node.AddComponent<Label>();
        label->text = v.text;
        label->fontSize = v.fontSize;
        label->color = v.color;
        label->spriteColor = v.spriteColor;
        label->horizontal = v.horizontal;
        label->vertical = v.vertical;
        label->wordWrap = v.wordWrap;
        label->raycastTarget = v.raycastTarget;
        label->spriteSet = v.spriteSet;
    };
}

UiComponentMaker ReadButton(const JsonAsset& a, const UiTemplateLoad& load) {
    UiTemplateLoad::RefuseUnknownFields(a, {"interactable", "onClick", "target", "normalColor",
                                            "pressedColor", "disabledColor", "pressedScale"});
    Button v;
    a.Read("interactable", v.interactable);
    a.Read("normalColor", v.normalColor);
    a.Read("pressedColor", v.pressedColor);
    a.Read("disabledColor", v.disabledColor);
    a.Read("pressedScale", v.pressedScale);
    std::string target = load.ReadNodeName(a, "target");
    UiEventMaker onClick = load.ReadEvent(a, "onClick");
    return [interactable = v.interactable, normal = v.normalColor, pressed = v.pressedColor,
            disabled = v.disabledColor, scale = v.pressedScale, target,
            onClick](GameObject& node, const UiBuilt& built) {
        auto* button = node.AddComponent<Button>();
        button->interactable = interactable;
        button->normalColor = normal;
        button->pressedColor = pressed;
        button->disabledColor = disabled;
        button->pressedScale = scale;
        if (!target.empty()) button->targetGraphic = built.Get<UiImage>(target);
        if (onClick) onClick(button->onClick, node, built);
    };
}

UiComponentMaker ReadCanvasGroup(const JsonAsset& a, const UiTemplateLoad&) {
    UiTemplateLoad::RefuseUnknownFields(a, {"alpha", "interactable", "blocksRaycasts"});
    CanvasGroup v;
    a.Read("alpha", v.alpha);
    a.Read("interactable", v.interactable);
    a.Read("blocksRaycasts", v.blocksRaycasts);
    return [alpha = v.alpha, interactable = v.interactable, blocks = v.blocksRaycasts](
               GameObject& node, const UiBuilt&) {
        auto* group = node.AddComponent<CanvasGroup>();
        group->alpha = alpha;
        group->interactable = interactable;
        group->blocksRaycasts = blocks;
    };
}

UiComponentMaker ReadCanvas(const JsonAsset& a, const UiTemplateLoad&) {
    UiTemplateLoad::RefuseUnknownFields(
        a, {"sortingOrder", "referenceResolution", "scaleMode", "matchWidthOrHeight"});
    Canvas v;
    a.Read("sortingOrder", v.sortingOrder);
    UiTemplateLoad::ReadVec2(a, "referenceResolution", v.referenceResolution);
    if (v.referenceResolution.x <= 0 || v.referenceResolution.y <= 0)
        a.Fail("referenceResolution", "must be above 0 both ways");
    a.ReadEnum("scaleMode", ScaleModeNames(), v.scaleMode);
    a.Read("matchWidthOrHeight", v.matchWidthOrHeight);
    return [order = v.sortingOrder, reference = v.referenceResolution, mode = v.scaleMode,
            match = v.matchWidthOrHeight](GameObject& node, const UiBuilt&) {
        auto* canvas = node.AddComponent<Canvas>();
        canvas->sortingOrder = order;
        canvas->referenceResolution = reference;
        canvas->scaleMode = mode;
        canvas->matchWidthOrHeight = match;
    };
}

UiComponentMaker ReadEmitter(const JsonAsset& a, const UiTemplateLoad& load) {
    UiTemplateLoad::RefuseUnknownFields(
        a, {"sprite", "color", "size", "lifetime", "stagger", "scatter", "bend", "growTime",
            "endScale", "ease", "target", "bursts", "seed"});
    auto v = std::make_shared<UiParticleEmitter>();
    v->sprite = UiTemplateLoad::ReadSprite(a, "sprite");
    a.Read("color", v->color);
    a.Read("size", v->size);
    glm::vec2 lifetime(v->lifetimeMin, v->lifetimeMax);
    UiTemplateLoad::ReadVec2(a, "lifetime", lifetime);
    if (lifetime.x <= 0 || lifetime.y < lifetime.x)
        a.Fail("lifetime", "expected [min, max] seconds with 0 < min <= max");
    a.Read("stagger", v->stagger);
    a.Read("scatter", v->scatter);
    a.Read("bend", v->bend);
    a.Read("growTime", v->growTime);
    a.Read("endScale", v->endScale);
    a.ReadEnum("ease", EaseNames(), v->ease);
    int seed = 1;
    a.Read("seed", seed);
    std::vector<UiBurst> bursts;
    for (const JsonAsset& b : a.Children("bursts")) {
        UiTemplateLoad::RefuseUnknownFields(b, {"time", "count"});
        UiBurst burst;
        b.Read("time", burst.time);
        b.Read("count", burst.count);
        if (burst.count < 0) b.Fail("count", "must not be negative");
        bursts.push_back(burst);
    }
    std::string target = load.ReadNodeName(a, "target");
    return [v, lifetime, seed, bursts, target](GameObject& node, const UiBuilt& built) {
        auto* e = node.AddComponent<UiParticleEmitter>();
        e->sprite = v->sprite;
        e->color = v->color;
        e->size = v->size;
        e->lifetimeMin = lifetime.x;
        e->lifetimeMax = lifetime.y;
        e->stagger = v->stagger;
        e->scatter = v->scatter;
        e->bend = v->bend;
        e->growTime = v->growTime;
        e->endScale = v->endScale;
        e->ease = v->ease;
        e->randomSeed = static_cast<uint32_t>(seed);
        e->bursts = bursts;
        if (!target.empty()) e->target = built.Get<RectTransform>(target);
    };
}

UiActionMaker ReadSetActive(const JsonAsset& a, const UiTemplateLoad& load) {
    UiTemplateLoad::RefuseUnknownFields(a, {"do", "target", "value"});
    if (!a.Has("target")) a.Fail("target", "missing");
    std::string target = load.ReadNodeName(a, "target");
    bool value = true;
    a.Read("value", value);
    return [target, value](GameObject&, const UiBuilt& built) -> UiEvent::Action {
        Ref<GameObject> go = built.Find(target);
        return [go, value] {
            if (GameObject* o = go.get()) o->SetActive(value);
        };
    };
}

UiActionMaker ReadPunchScale(const JsonAsset& a, const UiTemplateLoad& load) {
    UiTemplateLoad::RefuseUnknownFields(
        a, {"do", "target", "punch", "duration", "vibrato", "elasticity"});
    std::string target = load.ReadNodeName(a, "target");
    float punch = 0.2f, duration = 0.25f, elasticity = 1.0f;
    int vibrato = 10;
    a.Read("punch", punch);
    a.Read("duration", duration);
    a.Read("vibrato", vibrato);
    a.Read("elasticity", elasticity);
    return [=](GameObject& node, const UiBuilt& built) -> UiEvent::Action {
        Ref<Transform> t = target.empty() ? node.transform() : built.Find(target)->transform();
        return [=] {
            if (t.IsGone()) return;
            Tweens::KillTweensOf(t.get(), true);
            Tweens::PunchScale(t, glm::vec3(punch, punch, punch), duration, vibrato, elasticity);
        };
    };
}

UiActionMaker ReadPlayEmitter(const JsonAsset& a, const UiTemplateLoad& load) {
    UiTemplateLoad::RefuseUnknownFields(a, {"do", "target"});
    if (!a.Has("target")) a.Fail("target", "missing");
    std::string target = load.ReadNodeName(a, "target");
    return [target](GameObject&, const UiBuilt& built) -> UiEvent::Action {
        Ref<UiParticleEmitter> emitter = built.Get<UiParticleEmitter>(target);
        return [emitter] {
            if (UiParticleEmitter* e = emitter.get()) e->Play();
        };
    };
}

}  // namespace

UiTemplateKinds UiTemplateKinds::Standard() {
    UiTemplateKinds k;
    k.Add<Canvas>("canvas", ReadCanvas);
    k.Add<CanvasGroup>("canvasGroup", ReadCanvasGroup);
    k.Add<UiImage>("image", ReadImage);
    k.Add<Label>("label", ReadLabel);
    k.Add<Button>("button", ReadButton);
    k.Add<UiParticleEmitter>("emitter", ReadEmitter);
    k.AddAction("SetActive", ReadSetActive);
    k.AddAction("PunchScale", ReadPunchScale);
    k.AddAction("PlayEmitter", ReadPlayEmitter);
    return k;
}

}  // namespace engine
