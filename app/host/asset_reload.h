// AssetReload: the designer's loop in the window. It looks at the level and template files
// (Resources/Levels, Resources/Templates) every few tenths of a second; on a change, or on the
// designer key F9, it reads and checks every asset again as start-up does. Accepted: the level
// starts again on the new files. Refused: play goes on with the files in play, and a panel
// under the HUD's top bar, clear of every button, names the file, the field and the reason
// until a reload is accepted.
// The dice tray is built once with the scene: its file is checked, its change shows at the
// next start.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "engine/scene/component.h"
#include "game/core/editor_configuration.h"

namespace engine {
class AssetError;
class Label;
}

namespace app {

// `--level NAME`: Resources/Levels/NAME.json is played in place of the list's levels, tutorial
// off, and the player's stored progress is read but never written. The configuration must be
// loaded. Throws engine::AssetError for a missing or refused file.
void PlayOnlyLevel(const std::string& name);

class AssetReload : public engine::Component {
  public:
    // Reads and checks everything now; true when accepted (and the level restarted).
    bool Reload();
    // The refusal shown, empty while none is.
    const std::string& refusal() const { return refusal_; }

    // Each watched file with its last change.
    using Stamps = std::map<std::filesystem::path, std::filesystem::file_time_type>;
    static Stamps WatchedFiles();

  protected:
    void Awake() override;
    void Update() override;

    // What the panel says of a refusal: the file (under the assets folder), the field, why.
    static std::string RefusalText(const engine::AssetError& e);

  private:
    void ShowRefusal(const std::string& text);
    bool watching_ = false;
    game::EditorConfiguration editor_;  // as of the last accepted load
    Stamps stamps_;
    float sinceLook_ = 0.0f;
    std::string refusal_;
    engine::Ref<engine::Label> notice_;
};

}  // namespace app
