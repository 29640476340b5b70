// A screen template from JSON text, read with the kinds the game's screens use: the text is
// refused with an AssetError naming the file, or it loads and a copy builds in a fresh runtime
// without a crash or a sanitizer report. The screens' own components are added here as their
// recipes add them (app/recipes/*_screen_template.cpp), so the shipped screens load as they are.
#include <optional>
#include <string>

#include "app/recipes/screen_templates.h"
#include "engine/platform/records/json.h"
#include "engine/platform/records/json_asset.h"
#include "engine/scene/scene.h"
#include "engine/time/runtime.h"
#include "engine/ui/ui_template.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_targets.h"
#include "game/gui/gameplay_screen.h"
#include "game/gui/lose_screen.h"
#include "game/gui/tutorial_screen.h"
#include "game/gui/win_screen.h"

namespace fuzz {

namespace {

constexpr const char* kScreenPath = "Resources/Templates/FuzzScreen.json";

// Every screen's own kind beside the shared ones, as the recipes add them.
engine::UiTemplateKinds MakeKinds() {
    engine::UiTemplateKinds kinds = app::ScreenKinds();
    kinds.AddPlain<game::GameplayScreen>("gameplayScreen");
    kinds.AddPlain<game::WinScreen>("winScreen");
    kinds.AddPlain<game::LoseScreen>("loseScreen");
    kinds.AddPlain<game::TutorialScreen>("tutorialScreen");
    return kinds;
}

}  // namespace

void ScreenTemplateTarget(std::string_view text) {
    std::optional<engine::Json> parsed = engine::Json::try_parse(text);
    if (!parsed || !parsed->is_object()) return;  // JsonAsset::Load refuses these
    engine::Json& json = *parsed;
    // The sprite sets are read from the shipped file once: they are not the input.
    static const engine::UiTemplateKinds kinds = MakeKinds();
    std::shared_ptr<const engine::UiTemplate> screen;
    try {
        screen = engine::UiTemplate::Load(engine::JsonAsset(kScreenPath, std::move(json)), kinds);
    } catch (const engine::AssetError& e) {
        Require(e.path() == kScreenPath, std::string("a refusal names the file: ") + e.what());
        return;
    }
    Require(screen->file() == kScreenPath, "a template knows its file");
    // As Templates::Instantiate does: the copy is built under an inactive root.
    engine::Runtime runtime;
    engine::GameObject* root = runtime.scene().CreateGameObject("FuzzScreen");
    root->SetActive(false);
    engine::UiBuilt built = screen->Build(*root);
    Require(&built.root() == root, "a copy is built on the given root");
}

}  // namespace fuzz
