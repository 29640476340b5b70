/*
 * Loads and checks what the screens' templates depend on. LoadTexts fills the string tables,
 * ScreenKinds joins the game's component kinds with the sprite sets, and LoadScreenTemplate parses
 * a screen file against such a set. CheckScreensCanBeMade looks at the registered templates
 * afterwards, so it has to run once registration is done. Failed checks throw an AssetError that
 * points at the file and the entry.
 */
#include "app/recipes/screen_templates.h"

#include "app/recipes/template_values.h"
#include "engine/render/sprite_atlas.h"
#include "engine/scene/templates.h"
#include "engine/text/text_key.h"
#include "engine/text/texts.h"
#include "game/core/gui_configuration.h"
#include "game/gui/game_texts.h"
#include "game/gui/screen_template_kinds.h"

namespace app {

namespace {

std::filesystem::path TextsFolder() {
    return game::Configuration::AssetsRoot() / "Resources" / "Texts";
}

}  // namespace

void LoadTexts() {
    engine::Texts::Load(TextsFolder());
    // Stops at the first key that is missing; a key is noted as used only after it has been found.
    for (const char* key : game::texts::kAll) {
        if (!engine::Texts::Has(key))
            throw engine::AssetError(engine::Texts::BasePath(), std::string("texts.") + key,
                                     "missing; the game's code shows this text");
        engine::NoteTextKeyUsed(key);
    }
}

engine::UiTemplateKinds ScreenKinds() {
    // Compares folders, so the tables are loaded again when the assets root has moved since the
    // last load, and not on every call.
    if (engine::Texts::Folder() != TextsFolder().string()) LoadTexts();  // a screen made alone
    engine::UiTemplateKinds kinds = game::ScreenTemplateKinds();
    engine::JsonAsset sets = LoadTemplateValues("SpriteSets");
    for (const auto& [name, value] : sets.json().items()) {
        std::vector<std::string> sprites;
        sets.Read(name, sprites);
        // A negative index means the atlas has no such sprite. The error counts from zero: a bad
        // third sprite in a set is reported as the set's name followed by [2].
        for (size_t i = 0; i < sprites.size(); ++i)
            if (engine::SpriteAtlas::Get().Find(sprites[i]) < 0)
                sets.Fail(name + "[" + std::to_string(i) + "]",
                          "no sprite named \"" + sprites[i] + "\"");
        // The move empties the list, so it comes after the loop that checks the names.
        kinds.AddSpriteSet(name, std::move(sprites));
    }
    return kinds;
}

std::shared_ptr<const engine::UiTemplate> LoadScreenTemplate(const std::string& name,
                                                             const engine::UiTemplateKinds& kinds) {
    return engine::UiTemplate::Load(LoadTemplateValues(name.c_str()), kinds);
}

void CheckScreensCanBeMade() {
    const auto& screens = game::GUIConfiguration::instance().AllGUIScreens;
    // Throws at the first entry without a template; the second entry is reported as
    // AllGUIScreens[1].template.
    for (size_t i = 0; i < screens.size(); ++i)
        if (!engine::Templates::Has(screens[i].templateName))
            throw engine::AssetError(
                (game::Configuration::ConfigurationFolder() / "GUI.json").string(),
                "AllGUIScreens[" + std::to_string(i) + "].template",
                "no template named \"" + screens[i].templateName + "\"");
}

}  // namespace app
