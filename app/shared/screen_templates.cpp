/*
 * Prepares what the screen recipes need to load their trees. ScreenKinds reads the sprite sets
 * from the assets again on each call and returns a fresh set of kinds, to which a recipe adds its
 * own before passing it to LoadScreenTemplate.
 */
#include "app/shared/screen_templates.h"

#include "app/shared/template_values.h"
#include "engine/render/sprite_atlas.h"
#include "game/gui/screen_template_kinds.h"

namespace app {

engine::UiTemplateKinds ScreenKinds() {
    engine::UiTemplateKinds kinds = game::ScreenTemplateKinds();
    engine::JsonAsset sets = LoadTemplateValues("SpriteSets");
    for (const auto& [name, value] : sets.json().items()) {
        std::vector<std::string> sprites;
        sets.Read(name, sprites);
        // Looks up each name in the atlas, so the sprites must be loaded first. An unknown third
        // sprite of set "coins" is reported as "coins[2]".
        for (size_t i = 0; i < sprites.size(); ++i)
            if (engine::SpriteAtlas::Get().Find(sprites[i]) < 0)
                sets.Fail(name + "[" + std::to_string(i) + "]",
                          "no sprite named \"" + sprites[i] + "\"");
        kinds.AddSpriteSet(name, std::move(sprites));
    }
    return kinds;
}

std::shared_ptr<const engine::UiTemplate> LoadScreenTemplate(const std::string& name,
                                                             const engine::UiTemplateKinds& kinds) {
    return engine::UiTemplate::Load(LoadTemplateValues(name.c_str()), kinds);
}

}  // namespace app
