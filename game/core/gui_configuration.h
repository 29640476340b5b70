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
};

// Rectangle offsets in pixels.
struct RectOffsets {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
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
    // A setting: the asset holds the real address; this placeholder is a new asset's value.
    std::string privacyPolicyURL = "https://dicetower.example/privacy";
    // "GUI animations"
    float showScreenTime = 0.7f;
    float hideScreenTime = 0.7f;
    float showPopupTime = 0.7f;
    float hidePopusTime = 0.7f;

    // The first entry of that type, in list order, or null.
    const GUIScreenEntry* GetGUIScreen(game::GUIScreenType guiScreenType) const;

    static constexpr const char* kAssetName = "GUI";
    static GUIConfiguration Load(const engine::JsonAsset& asset);
};

}  // namespace game
