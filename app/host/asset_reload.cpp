/*
 * Reloads the game's data while it runs, when a level or template file changes on disk. Update
 * polls the file times and calls Reload, which takes a snapshot of what is in play, loads and
 * checks the new set, and then either keeps it and restarts a level in play or puts the snapshot
 * back. A refusal is logged and shown on a panel that Awake builds and that stays hidden
 * otherwise.
 */
#include "app/host/asset_reload.h"

#include <functional>
#include <system_error>
#include <vector>

#include "app/scene/level_checks.h"
#include "engine/platform/records/json_asset.h"
#include "engine/platform/system/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/templates.h"
#include "engine/time/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/core/assets_configuration.h"
#include "game/core/audio_configuration.h"
#include "game/core/editor_configuration.h"
#include "game/core/game_manager.h"
#include "game/core/gameplay_configuration.h"
#include "game/core/gui_configuration.h"
#include "game/core/levels_configuration.h"
#include "game/core/physics_layers_configuration.h"
#include "game/core/player_progress_helper.h"
#include "game/core/sounds_configuration.h"
#include "game/gui/qf_safe_area_panel.h"
#include "game/services/services_settings.h"

namespace app {

namespace {

namespace fs = std::filesystem;

// What play uses now: every configuration kind and every template recipe, to put back when a
// reload is refused.
class InPlay {
  public:
    // A configuration kind missing from this list would be dropped by a refused reload and not put
    // back, so a new kind must be added here.
    InPlay() : recipes_(engine::Templates::All()) {
        Keep<game::GameplayConfiguration>();
        Keep<game::LevelsConfiguration>();
        Keep<game::AssetsConfiguration>();
        Keep<game::GUIConfiguration>();
        Keep<game::AudioConfiguration>();
        Keep<game::SoundsConfiguration>();
        Keep<game::EditorConfiguration>();
        Keep<game::PhysicsLayersConfiguration>();
        Keep<game::ServicesSettings>();
    }
    void PutBack() const {
        // Clears what the failed load has left before the kept set goes in, so that old and new
        // data are not mixed.
        game::Configuration::DropLoaded();
        for (const auto& putBack : kinds_) putBack();
        engine::Templates::ReplaceAll(recipes_);
    }

  private:
    template <class T>
    void Keep() {
        // The closure holds the loaded value and remembers T, so kinds of different types fit in
        // one list.
        kinds_.push_back([loaded = T::Loaded()] { T::PutBack(loaded); });
    }
    std::vector<std::function<void()>> kinds_;
    std::map<std::string, engine::TemplateRecipe> recipes_;
};

}  // namespace

// Works on a copy and installs it last: if the level file fails to load, the configuration in play
// is unchanged. The stored-record flag set at the end is also what Reload reads to know that such
// a session is running.
void PlayOnlyLevel(const std::string& name) {
    game::LevelsConfiguration levels = game::LevelsConfiguration::instance();
    levels.useDevLevel = true;
    levels.devLevel = std::make_shared<const game::LevelSO>(
        game::LoadLevelSO(game::Configuration::LevelsFolder() / (name + ".json")));
    game::LevelsConfiguration::SetInstance(std::move(levels));
    game::PlayerProgressHelper::KeepStoredRecord(true);
}

// Pairs each .json file with its write time, so comparing two results shows an edited, added or
// removed file alike. Subfolders are not entered.
AssetReload::Stamps AssetReload::WatchedFiles() {
    Stamps stamps;
    const fs::path resources = game::Configuration::AssetsRoot() / "Resources";
    for (const char* folder : {"Levels", "Templates"}) {
        // With error codes a missing folder adds nothing, and a file removed between the listing
        // and the time query is left out, where the throwing forms would end the poll.
        std::error_code ec;
        for (fs::directory_iterator it(resources / folder, ec), end; !ec && it != end;
             it.increment(ec)) {
            if (it->path().extension() != ".json") continue;
            std::error_code timeError;
            auto time = fs::last_write_time(it->path(), timeError);
            if (!timeError) stamps[it->path()] = time;
        }
    }
    return stamps;
}

void AssetReload::Awake() {
    try {
        stamps_ = WatchedFiles();
        editor_ = game::EditorConfiguration::instance();
        // Set last, so that a throw above does not turn on Update and Reload.
        watching_ = true;
    } catch (const engine::AssetError&) {
        return;  // a window without the game's assets (a display test): nothing to watch
    }
    // The refusal panel: a canvas over every screen, the panel inside the safe area where no
    // screen has a button (Editor.json places it), passing every touch through.
    engine::GameObject* canvasGo = engine::CreateGameObject("ReloadNotice", transform());
    canvasGo->AddComponent<engine::Canvas>()->sortingOrder = 30000;
    canvasGo->AddComponent<engine::RectTransform>();
    engine::GameObject* safe = engine::CreateGameObject("SafeArea", canvasGo->transform());
    auto* safeRect = safe->AddComponent<engine::RectTransform>();
    safeRect->anchorMin = {0.0f, 0.0f};  // the whole display until the safe area is applied
    safeRect->anchorMax = {1.0f, 1.0f};
    safeRect->sizeDelta = {0.0f, 0.0f};
    safe->AddComponent<game::QF_SafeAreaPanel>();
    const game::EditorConfiguration& editor = editor_;
    engine::GameObject* panel = engine::CreateGameObject("Panel", safe->transform());
    auto* panelRect = panel->AddComponent<engine::RectTransform>();
    // The panel hangs from the top edge: both anchors lie on it, so the width is the safe area's
    // less 40 (20 at each side) and the height is reloadPanelHeight.
    panelRect->anchorMin = {0.0f, 1.0f};
    panelRect->anchorMax = {1.0f, 1.0f};
    panelRect->pivot = {0.5f, 1.0f};
    panelRect->sizeDelta = {-40.0f, editor.reloadPanelHeight};
    panelRect->anchoredPosition = {0.0f, -editor.reloadPanelTop};
    auto* back = panel->AddComponent<engine::UiImage>();
    back->color = editor.reloadPanelColor;
    back->raycastTarget = false;
    engine::GameObject* line = engine::CreateGameObject("Line", panel->transform());
    auto* rect = line->AddComponent<engine::RectTransform>();
    rect->anchorMin = {0.0f, 0.0f};
    rect->anchorMax = {1.0f, 1.0f};
    rect->sizeDelta = {-48.0f, -36.0f};  // a margin inside the panel
    auto* label = line->AddComponent<engine::Label>();
    label->color = editor.reloadNoticeColor;
    label->fontSize = editor.reloadNoticeSize;
    label->horizontal = engine::TextAlignH::Left;
    label->vertical = engine::TextAlignV::Top;
    label->raycastTarget = false;
    notice_ = label;
    canvasGo->SetActive(false);
}

void AssetReload::Update() {
    engine::Runtime* runtime = engine::Runtime::Current();
    if (!runtime || !watching_) return;
    // Unscaled time keeps the poll going while the game's time is slowed or stopped. With a poll
    // of 0.5 s and frames of 0.2 s the third frame looks, at 0.6 s.
    sinceLook_ += runtime->time().unscaledDeltaTime;
    if (sinceLook_ < editor_.reloadPollSeconds) return;
    sinceLook_ = 0.0f;
    Stamps now = WatchedFiles();
    if (now == stamps_) return;
    stamps_ = std::move(now);  // a refused file is read again only once it changes again
    Reload();
}

bool AssetReload::Reload() {
    if (!watching_) return false;
    // The level's name is copied out below because `levels` refers to the configuration that
    // DropLoaded then discards.
    const game::LevelsConfiguration& levels = game::LevelsConfiguration::instance();
    // A designer's --level session plays on its own level after the reload too.
    const std::string onlyLevel =
        levels.useDevLevel && levels.devLevel && game::PlayerProgressHelper::StoredRecordKept()
            ? levels.devLevel->name
            : "";
    const InPlay inPlay;
    try {
        game::Configuration::DropLoaded();
        game::Configuration::LoadAll();
        // Runs after LoadAll, whose fresh levels configuration it overrides, and before the
        // checks, so that the designer's level is in place when they run.
        if (!onlyLevel.empty()) PlayOnlyLevel(onlyLevel);
        RegisterAndCheckAssets();
    } catch (const engine::AssetError& e) {
        inPlay.PutBack();
        engine::Log::Error(std::string("designer: reload refused: ") + e.what());
        ShowRefusal(RefusalText(e));
        return false;
    }
    editor_ = game::EditorConfiguration::instance();
    engine::Log::Info("designer: assets reloaded");
    ShowRefusal("");
    game::GameManager& manager = game::GameManager::instance();
    // A level in play was started with the old data, so it is begun again; in other states nothing
    // is restarted.
    if (manager.GameState() == game::GameState::Gameplay) manager.RestartLevel();
    return true;
}

std::string AssetReload::RefusalText(const engine::AssetError& e) {
    // The file under the assets folder: the rest of its path is the same for every file.
    std::string file = e.path();
    std::error_code ec;
    const fs::path relative =
        fs::path(e.path()).lexically_relative(game::Configuration::AssetsRoot());
    // With the root /g/assets, /g/assets/Resources/Levels/7.json becomes Resources/Levels/7.json.
    // A file outside the root would start with "..", and one with no relative form gives an empty
    // path; both keep the full path.
    if (!relative.empty() && *relative.begin() != "..") file = relative.generic_string();
    return "Not reloaded: play goes on with the files in play\nFile: " + file +
           (e.field().empty() ? std::string() : "\nField: " + e.field()) +
           "\nWhy: " + e.problem();
}

void AssetReload::ShowRefusal(const std::string& text) {
    refusal_ = text;
    // Three parents up from the label's object are the panel, the safe area and the canvas, as
    // Awake nests them; a change of nesting there must be followed below. An empty text hides the
    // canvas.
    engine::Label* label = notice_.get();
    if (!label) return;
    label->text = text;
    // The canvas above the safe area and the panel.
    label->transform()->parent()->parent()->parent()->gameObject()->SetActive(!text.empty());
}

}  // namespace app
