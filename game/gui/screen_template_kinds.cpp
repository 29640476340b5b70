/*
 * Registers the readers that turn template JSON into screen components and event actions. The work
 * runs in three stages: a reader takes the values from the JSON, the maker it returns runs for a
 * node being built, and an action made there runs when its event is raised. Values pass from stage
 * to stage by capture, so the later ones do not go back to the JSON. Actions meant for the event's
 * own screen go through OnOwnScreen, which searches upwards from the node.
 */
#include "game/gui/screen_template_kinds.h"

#include "engine/platform/system/haptics.h"
#include "game/gui/destroy_go.h"
#include "game/gui/gui_manager.h"
#include "game/gui/gui_screen.h"
#include "game/gui/hint_button.h"
#include "game/gui/landscape_rect.h"
#include "game/gui/qf_hide_for_ads.h"
#include "game/gui/qf_safe_area_panel.h"
#include "game/gui/tutorial_hand.h"

namespace game {

namespace {

using engine::GameObject;
using engine::JsonAsset;
using engine::UiBuilt;
using engine::UiTemplateLoad;

// A screen's four events, read beside its values.
struct ScreenEvents {
    // Any of these may be empty, so ReadScreen tests a maker before it calls it.
    engine::UiEventMaker preOpen, postOpen, preClose, postClose;
    using Event = engine::UiEventRef;
    static constexpr auto fields = std::tuple{
        engine::Field{"PreOpenEvent", &ScreenEvents::preOpen, Event{},
                      "actions run as the screen starts to open"},
        engine::Field{"PostOpenEvent", &ScreenEvents::postOpen, Event{},
                      "actions run once the screen is open"},
        engine::Field{"PreCloseEvent", &ScreenEvents::preClose, Event{},
                      "actions run as the screen starts to close"},
        engine::Field{"PostCloseEvent", &ScreenEvents::postClose, Event{},
                      "actions run once the screen is closed"},
    };
};

// Reads the values once into a GUIScreen that is never put on a node and serves as the pattern for
// the built ones. The maker shares ownership of it, so the pattern lives as long as the maker or a
// copy of it does.
engine::UiComponentMaker ReadScreen(const JsonAsset& a, const UiTemplateLoad& load) {
    auto values = std::make_shared<GUIScreen>();
    ScreenEvents events;
    load.ReadValues(a, *values, events);
    return [values, events](GameObject& node, const UiBuilt& built) {
        auto* screen = node.AddComponent<GUIScreen>();
        engine::CopyFields(*values, *screen);
        // Pairs each maker with its event on the new component, so one loop fills all four. The
        // pointers are used only during this call.
        const std::pair<const engine::UiEventMaker*, engine::UiEvent*> made[] = {
            {&events.preOpen, &screen->PreOpenEvent},
            {&events.postOpen, &screen->PostOpenEvent},
            {&events.preClose, &screen->PreCloseEvent},
            {&events.postClose, &screen->PostCloseEvent}};
        for (const auto& [make, event] : made)
            if (*make) (*make)(*event, node, built);
    };
}

// ClosePopup's wait and ForceVisibility's value.
struct CloseDelay {
    // A template that gives no delay passes 0 to ClosePopup.
    float delay = 0.0f;
    static constexpr auto fields =
        std::tuple{engine::Field{"delay", &CloseDelay::delay, "seconds before the screen closes"}};
};
struct Visibility {
    bool value = true;
    static constexpr auto fields = std::tuple{engine::Field{
        "value", &Visibility::value, "true makes the screen visible, false hides it"}};
};
// OpenScreen's screen.
struct ScreenToOpen {
    // The initial value only fills the member: the field is Required, so the template has to name
    // a screen.
    GUIScreenType screen = GUIScreenType::Example;
    static constexpr auto fields =
        std::tuple{engine::Field{"screen", &ScreenToOpen::screen, engine::Enum{&GUIScreenTypeNames},
                                 engine::Presence::Required, "the screen to open"}};
};
struct NoValues {
    static constexpr std::tuple<> fields{};
};

// The screen an event's node belongs to: the nearest GUIScreen on it or above.
engine::Ref<GUIScreen> ScreenOf(GameObject& node) {
    // The walk starts at the node itself, so an event on the root finds its own screen. For a
    // button in a panel it looks at the button, the panel, then the root, and an inner screen wins
    // over an outer one.
    for (engine::Transform* t = node.transform(); t; t = t->parent())
        if (auto* screen = t->gameObject()->GetComponent<GUIScreen>()) return screen;
    // With no screen on the way up, OnOwnScreen's action does nothing.
    return nullptr;
}

// Turns a call on a GUIScreen into an action maker. The outer lambda runs when the node is built,
// the inner one each time the event is raised. Both hold a copy of `act`, which outlives the
// reader that made it and so must capture its values by copy.
engine::UiActionMaker OnOwnScreen(std::function<void(GUIScreen&)> act) {
    return [act](GameObject& node, const UiBuilt&) -> engine::UiEvent::Action {
        // Looked up when raised: the screen component may be added after this node's.
        engine::Ref<GameObject> owner = &node;
        return [owner, act] {
            // The node can be gone by the time the event is raised; the action then ends here,
            // before ScreenOf would use it.
            if (!owner) return;
            if (engine::Ref<GUIScreen> screen = ScreenOf(*owner)) act(*screen);
        };
    };
}

}  // namespace

engine::UiTemplateKinds ScreenTemplateKinds() {
    engine::UiTemplateKinds kinds = engine::UiTemplateKinds::Standard();
    // ScreenEvents is named beside GUIScreen because ReadScreen fills both from the same JSON
    // object.
    kinds.Add<GUIScreen, GUIScreen, ScreenEvents>(
        "screen", ReadScreen, "the screen itself: its type, fades and events (on the root)");
    // The plain kinds are added without a reader function; a screen needs one because its events
    // are made anew for each node.
    kinds.AddPlain<QF_SafeAreaPanel>(
        "safeArea", "fits the node to the screen's safe area (clear of notches and bars)");
    kinds.AddPlain<QF_HideForAds>("hideForAds", "hides or locks the node while an ad shows");
    kinds.AddPlain<DestroyGO>("destroyAfter", "removes the node a while after it shows");
    kinds.AddPlain<TutorialHand>("tutorialHand", "the tutorial's tapping hand");
    kinds.AddPlain<HintButton>("hintButton", "the HUD's hint button: open only while a move may start");
    kinds.AddPlain<LandscapeRect>("landscape", "the node's rect on a screen wider than tall");

    kinds.AddAction<NoValues>("GUIManager.ButtonOnClick", [](const JsonAsset& a,
                                                             const UiTemplateLoad& load) {
        // The result is dropped, as there is nothing to keep for the action.
        load.ReadValues<NoValues>(a);
        return engine::UiActionMaker([](GameObject&, const UiBuilt&) -> engine::UiEvent::Action {
            // The manager is fetched at each raise, not while the template is read or the node
            // built.
            return [] { GUIManager::instance().ButtonOnClick(); };
        });
    });
    kinds.AddAction<NoValues>("Haptics.LightTap", [](const JsonAsset& a,
                                                     const UiTemplateLoad& load) {
        load.ReadValues<NoValues>(a);
        return engine::UiActionMaker([](GameObject&, const UiBuilt&) -> engine::UiEvent::Action {
            return [] { engine::Haptics::LightTap(); };
        });
    });
    // Opens another screen over this one (the HUD's gear opens the settings).
    kinds.AddAction<ScreenToOpen>("OpenScreen", [](const JsonAsset& a, const UiTemplateLoad& load) {
        const GUIScreenType type = load.ReadValues<ScreenToOpen>(a).screen;
        return engine::UiActionMaker(
            [type](GameObject&, const UiBuilt&) -> engine::UiEvent::Action {
                return [type] { GUIManager::instance().GetGUIScreen(type, true, true); };
            });
    });
    kinds.AddAction<CloseDelay>("ClosePopup", [](const JsonAsset& a, const UiTemplateLoad& load) {
        // Read here and captured by value, since `a` and `load` are only borrowed for this call.
        const float delay = load.ReadValues<CloseDelay>(a).delay;
        return OnOwnScreen([delay](GUIScreen& s) { s.ClosePopup(delay); });
    });
    kinds.AddAction<Visibility>(
        "ForceVisibility", [](const JsonAsset& a, const UiTemplateLoad& load) {
            const bool value = load.ReadValues<Visibility>(a).value;
            return OnOwnScreen([value](GUIScreen& s) { s.ForceVisibility(value); });
        });
    kinds.AddAction<NoValues>("LockInteractable",
                              [](const JsonAsset& a, const UiTemplateLoad& load) {
                                  load.ReadValues<NoValues>(a);
                                  return OnOwnScreen([](GUIScreen& s) { s.LockInteractable(); });
                              });
    return kinds;
}

}  // namespace game
