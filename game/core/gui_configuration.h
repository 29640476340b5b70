// GUIConfiguration: the screen list and interface settings (GUI.json). AllGUIScreens names the
// screen templates with their types; the screen manager asks GetGUIScreen for one. The other
// fields are stored settings that no operation reads. Times in seconds.
#pragma once

#include <string>
#include <vector>

#include "game/core/configuration.h"
#include "game/core/gui_screen_type.h"

namespace game {

// One entry of the screen list: the template to copy and the screen it makes.
struct GUIScreenEntry {
    std::string templateName;
    game::GUIScreenType GUIScreenType = GUIScreenType::Gameplay;

    static constexpr auto fields = std::tuple{
        engine::Field{"template", &GUIScreenEntry::templateName, engine::Text{},
                      engine::Presence::Required,
                      "the screen template to copy (Templates/<name>.json)"},
        engine::Field{"GUIScreenType", &GUIScreenEntry::GUIScreenType,
                      engine::Enum{&GUIScreenTypeNames}, engine::Presence::Required,
                      "the screen it makes"},
    };
};

// Rectangle offsets in pixels.
struct RectOffsets {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    static constexpr auto fields = std::tuple{
        engine::Field{"left", &RectOffsets::left, "pixels from the left edge"},
        engine::Field{"right", &RectOffsets::right, "pixels from the right edge"},
        engine::Field{"top", &RectOffsets::top, "pixels from the top edge"},
        engine::Field{"bottom", &RectOffsets::bottom, "pixels from the bottom edge"},
    };
};

class GUIConfiguration : public ConfigurationKind<GUIConfiguration> {
  public:
    // "UI"
    std::vector<GUIScreenEntry> AllGUIScreens;
    // "Safe Area debug"
    bool ForceSafeAreaForIphone = false;
    RectOffsets SafeAreaPadding;
    // "Ads"
    bool AdsEnabled = false;
    // "Standards"
    float winPanelDelay = 1.5f;
    float winPanelWithExplosivesDelay = 1.5f;
    // Seconds the lose screen waits after a tower has fallen, so the collapse is seen.
    float losePanelDelay = 0.0f;
    // A setting: the asset holds the real address; this placeholder is a new asset's value.
    std::string privacyPolicyURL = "https://dicetower.example/privacy";
    // "GUI animations"
    float showScreenTime = 0.7f;
    float hideScreenTime = 0.7f;
    float showPopupTime = 0.7f;
    float hidePopusTime = 0.7f;
    // "Rendering": device pixels drawn per CSS pixel at most (a DPR 3 phone draws 2.25 times
    // the pixels of 2 for no visible gain); 0.25 to 8.
    float maxPixelRatio = 2.0f;
    // "Comfort": how much larger every text draws with the larger-text setting on; 1 to 2.
    float largerTextScale = 1.25f;

    // The first entry of that type, in list order, or null.
    const GUIScreenEntry* GetGUIScreen(game::GUIScreenType guiScreenType) const;

    using C = GUIConfiguration;
    static constexpr auto fields = std::tuple{
        engine::Field{"AllGUIScreens", &C::AllGUIScreens,
                      engine::List<engine::Nested<GUIScreenEntry>>{},
                      "the screen templates and the screens they make"},
        engine::Field{"ForceSafeAreaForIphone", &C::ForceSafeAreaForIphone, "stored only"},
        engine::Field{"SafeAreaPadding", &C::SafeAreaPadding, engine::Nested<RectOffsets>{},
                      "stored only"},
        engine::Field{"AdsEnabled", &C::AdsEnabled, "stored only"},
        engine::Field{"winPanelDelay", &C::winPanelDelay, "stored only (seconds)"},
        engine::Field{"winPanelWithExplosivesDelay", &C::winPanelWithExplosivesDelay,
                      "stored only (seconds)"},
        engine::Field{
            "losePanelDelay", &C::losePanelDelay, engine::Float{.min = 0.0f, .max = 10.0f},
            "seconds the lose screen waits after the tower fell, so the collapse is seen"},
        engine::Field{"privacyPolicyURL", &C::privacyPolicyURL, "the privacy policy's address"},
        engine::Field{"showScreenTime", &C::showScreenTime, "stored only (seconds)"},
        engine::Field{"hideScreenTime", &C::hideScreenTime, "stored only (seconds)"},
        engine::Field{"showPopupTime", &C::showPopupTime, "stored only (seconds)"},
        engine::Field{"hidePopusTime", &C::hidePopusTime, "stored only (seconds)"},
        engine::Field{"maxPixelRatio", &C::maxPixelRatio, engine::Float{.min = 0.25f, .max = 8.0f},
                      "device pixels drawn per CSS pixel at most in the browser"},
        engine::Field{"largerTextScale", &C::largerTextScale,
                      engine::Float{.min = 1.0f, .max = 2.0f},
                      "how much larger every text draws with the larger-text setting on"},
    };

    static constexpr const char* kAssetName = "GUI";
};

}  // namespace game
