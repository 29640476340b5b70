#include "game/core/gui_configuration.h"

namespace game {

const GUIScreenEntry* GUIConfiguration::GetGUIScreen(game::GUIScreenType guiScreenType) const {
    for (const auto& entry : AllGUIScreens)
        if (entry.GUIScreenType == guiScreenType) return &entry;
    return nullptr;
}

GUIConfiguration GUIConfiguration::Load(const engine::JsonAsset& a) {
    GUIConfiguration c;
    for (const engine::JsonAsset& screen : a.Children("AllGUIScreens")) {
        GUIScreenEntry entry;
        if (!screen.Has("template")) screen.Fail("template", "missing");
        if (!screen.Has("GUIScreenType")) screen.Fail("GUIScreenType", "missing");
        screen.Read("template", entry.templateName);
        screen.ReadEnum("GUIScreenType", GUIScreenTypeNames(), entry.GUIScreenType);
        c.AllGUIScreens.push_back(std::move(entry));
    }
    a.Read("ForceSafeAreaForIphone", c.ForceSafeAreaForIphone);
    engine::JsonAsset padding = a.Child("SafeAreaPadding");
    padding.Read("left", c.SafeAreaPadding.left);
    padding.Read("right", c.SafeAreaPadding.right);
    padding.Read("top", c.SafeAreaPadding.top);
    padding.Read("bottom", c.SafeAreaPadding.bottom);
    a.Read("AdsEnabled", c.AdsEnabled);
    a.Read("winPanelDelay", c.winPanelDelay);
    a.Read("winPanelWithExplosivesDelay", c.winPanelWithExplosivesDelay);
    a.Read("privacyPolicyURL", c.privacyPolicyURL);
    a.Read("showScreenTime", c.showScreenTime);
    a.Read("hideScreenTime", c.hideScreenTime);
    a.Read("showPopupTime", c.showPopupTime);
    a.Read("hidePopusTime", c.hidePopusTime);
    return c;
}

}  // namespace game
