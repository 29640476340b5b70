#include "game/gui/screen_template_kinds.h"

#include "engine/platform/haptics.h"
#include "game/gui/destroy_go.h"
#include "game/gui/gui_manager.h"
#include "game/gui/gui_screen.h"
#include "game/gui/qf_hide_for_ads.h"
#include "game/gui/qf_safe_area_panel.h"
#include "game/gui/tutorial_hand.h"

namespace game {

namespace {

using engine::GameObject;
using engine::JsonAsset;
using engine::UiBuilt;
using engine::UiTemplateLoad;

engine::UiComponentMaker ReadScreen(const JsonAsset& a, const UiTemplateLoad& load) {
    UiTemplateLoad::RefuseUnknownFields(
        a, {"GUIScreenType", "SortOrder", "ShowAnimTime", "CloseAnimTime", "LockInputWhileOpen",
            "ScreenIsInteractable", "PreOpenEvent", "PostOpenEvent", "PreCloseEvent",
            "PostCloseEvent"});
    struct Values {
        game::GUIScreenType type = GUIScreenType::Example;
        int sortOrder = 100;
        float show = 0.3f, close = 0.3f;
        bool lock = false, interactable = true;
        engine::UiEventMaker preOpen, postOpen, preClose, postClose;
    } v;
    if (!a.Has("GUIScreenType")) a.Fail("GUIScreenType", "missing");
    a.ReadEnum("GUIScreenType", GUIScreenTypeNames(), v.type);
    a.Read("SortOrder", v.sortOrder);
    a.Read("ShowAnimTime", v.show);
    a.Read("CloseAnimTime", v.close);
    if (v.show < 0) a.Fail("ShowAnimTime", "must not be negative");
    if (v.close < 0) a.Fail("CloseAnimTime", "must not be negative");
    a.Read("LockInputWhileOpen", v.lock);
    a.Read("ScreenIsInteractable", v.interactable);
    v.preOpen = load.ReadEvent(a, "PreOpenEvent");
    v.postOpen = load.ReadEvent(a, "PostOpenEvent");
    v.preClose = load.ReadEvent(a, "PreCloseEvent");
    v.postClose = load.ReadEvent(a, "PostCloseEvent");
    return [v](GameObject& node, const UiBuilt& built) {
        auto* screen = node.AddComponent<GUIScreen>();
        screen->GUIScreenType = v.type;
        screen->SortOrder = v.sortOrder;
        screen->ShowAnimTime = v.show;
        screen->CloseAnimTime = v.close;
        screen->LockInputWhileOpen = v.lock;
        screen->ScreenIsInteractable = v.interactable;
        const std::pair<const engine::UiEventMaker*, engine::UiEvent*> events[] = {
            {&v.preOpen, &screen->PreOpenEvent},
            {&v.postOpen, &screen->PostOpenEvent},
            {&v.preClose, &screen->PreCloseEvent},
            {&v.postClose, &screen->PostCloseEvent}};
        for (const auto& [make, event] : events)
            if (*make) (*make)(*event, node, built);
    };
}

engine::UiComponentMaker ReadSafeArea(const JsonAsset& a, const UiTemplateLoad&) {
    UiTemplateLoad::RefuseUnknownFields(a, {});
    return [](GameObject& node, const UiBuilt&) { node.AddComponent<QF_SafeAreaPanel>(); };
}

engine::UiComponentMaker ReadHideForAds(const JsonAsset& a, const UiTemplateLoad&) {
    UiTemplateLoad::RefuseUnknownFields(a, {"MakeInvisible", "MakeUnclickable"});
    bool invisible = true, unclickable = true;
    a.Read("MakeInvisible", invisible);
    a.Read("MakeUnclickable", unclickable);
    return [=](GameObject& node, const UiBuilt&) {
        auto* marker = node.AddComponent<QF_HideForAds>();
        marker->MakeInvisible = invisible;
        marker->MakeUnclickable = unclickable;
    };
}

engine::UiComponentMaker ReadDestroyAfter(const JsonAsset& a, const UiTemplateLoad&) {
    UiTemplateLoad::RefuseUnknownFields(a, {"time", "Particle", "PooledObject"});
    float time = 1.0f;
    bool particle = false, pooled = false;
    a.Read("time", time);
    a.Read("Particle", particle);
    a.Read("PooledObject", pooled);
    return [=](GameObject& node, const UiBuilt&) {
        auto* d = node.AddComponent<DestroyGO>();
        d->time = time;
        d->Particle = particle;
        d->PooledObject = pooled;
    };
}

engine::UiComponentMaker ReadTutorialHand(const JsonAsset& a, const UiTemplateLoad&) {
    UiTemplateLoad::RefuseUnknownFields(a, {"bobDistance", "bobPeriod"});
    TutorialHand defaults;
    float distance = defaults.bobDistance, period = defaults.bobPeriod;
    a.Read("bobDistance", distance);
    a.Read("bobPeriod", period);
    return [=](GameObject& node, const UiBuilt&) {
        auto* hand = node.AddComponent<TutorialHand>();
        hand->bobDistance = distance;
        hand->bobPeriod = period;
    };
}

// The screen an event's node belongs to: the nearest GUIScreen on it or above.
engine::Ref<GUIScreen> ScreenOf(GameObject& node) {
    for (engine::Transform* t = node.transform(); t; t = t->parent())
        if (auto* screen = t->gameObject()->GetComponent<GUIScreen>()) return screen;
    return nullptr;
}

engine::UiActionMaker OnOwnScreen(const JsonAsset& a,
                                  std::initializer_list<std::string_view> fields,
                                  std::function<void(GUIScreen&)> act) {
    UiTemplateLoad::RefuseUnknownFields(a, fields);
    return [act](GameObject& node, const UiBuilt&) -> engine::UiEvent::Action {
        // Looked up when raised: the screen component may be added after this node's.
        engine::Ref<GameObject> owner = &node;
        return [owner, act] {
            if (!owner) return;
            if (engine::Ref<GUIScreen> screen = ScreenOf(*owner)) act(*screen);
        };
    };
}

}  // namespace

engine::UiTemplateKinds ScreenTemplateKinds() {
    engine::UiTemplateKinds kinds = engine::UiTemplateKinds::Standard();
    kinds.Add<GUIScreen>("screen", ReadScreen);
    kinds.Add<QF_SafeAreaPanel>("safeArea", ReadSafeArea);
    kinds.Add<QF_HideForAds>("hideForAds", ReadHideForAds);
    kinds.Add<DestroyGO>("destroyAfter", ReadDestroyAfter);
    kinds.Add<TutorialHand>("tutorialHand", ReadTutorialHand);

    kinds.AddAction("GUIManager.ButtonOnClick", [](const JsonAsset& a, const UiTemplateLoad&) {
        UiTemplateLoad::RefuseUnknownFields(a, {"do"});
        return engine::UiActionMaker([](GameObject&, const UiBuilt&) -> engine::UiEvent::Action {
            return [] { GUIManager::instance().ButtonOnClick(); };
        });
    });
    kinds.AddAction("Haptics.LightTap", [](const JsonAsset& a, const UiTemplateLoad&) {
        UiTemplateLoad::RefuseUnknownFields(a, {"do"});
        return engine::UiActionMaker([](GameObject&, const UiBuilt&) -> engine::UiEvent::Action {
            return [] { engine::Haptics::LightTap(); };
        });
    });
    // Opens another screen over this one (the HUD's gear opens the settings).
    kinds.AddAction("OpenScreen", [](const JsonAsset& a, const UiTemplateLoad&) {
        UiTemplateLoad::RefuseUnknownFields(a, {"do", "screen"});
        if (!a.Has("screen")) a.Fail("screen", "missing");
        GUIScreenType type = GUIScreenType::Example;
        a.ReadEnum("screen", GUIScreenTypeNames(), type);
        return engine::UiActionMaker(
            [type](GameObject&, const UiBuilt&) -> engine::UiEvent::Action {
                return [type] { GUIManager::instance().GetGUIScreen(type, true, true); };
            });
    });
    kinds.AddAction("ClosePopup", [](const JsonAsset& a, const UiTemplateLoad&) {
        float delay = 0.0f;
        a.Read("delay", delay);
        return OnOwnScreen(a, {"do", "delay"}, [delay](GUIScreen& s) { s.ClosePopup(delay); });
    });
    kinds.AddAction("ForceVisibility", [](const JsonAsset& a, const UiTemplateLoad&) {
        bool value = true;
        a.Read("value", value);
        return OnOwnScreen(a, {"do", "value"}, [value](GUIScreen& s) { s.ForceVisibility(value); });
    });
    kinds.AddAction("LockInteractable", [](const JsonAsset& a, const UiTemplateLoad&) {
        return OnOwnScreen(a, {"do"}, [](GUIScreen& s) { s.LockInteractable(); });
    });
    return kinds;
}

}  // namespace game
