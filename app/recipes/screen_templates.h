// Loading of the screens' UI templates: Templates/<Name>.json read by the generic UI template
// builder with the game's component kinds and actions (game::ScreenTemplateKinds) and the
// labels' sprite sets of Templates/SpriteSets.json. A screen's recipe (ScreenRecipe) names its
// file, the kind of its own component and the nodes its members bind.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/templates.h"
#include "engine/ui/ui_template.h"

namespace app {

// The string tables (Resources/Texts) the screens' texts come from: every language's file
// read, and every key the game's code fills in defined in English. Throws engine::AssetError
// naming the file and the key; RegisterGameTemplates runs it before reading any screen.
void LoadTexts();
// The game's kinds with the sprite sets; throws engine::AssetError on a malformed set.
engine::UiTemplateKinds ScreenKinds();
// Templates/<name>.json as a UI template; throws engine::AssetError naming file and field.
std::shared_ptr<const engine::UiTemplate> LoadScreenTemplate(const std::string& name,
                                                             const engine::UiTemplateKinds& kinds);
// A screen: Templates/<name>.json, whose root node (named `name` too) carries the screen's
// component C under `kind` (its values from C::fields), and the nodes C's members bind, each
// named once. Registers the template `name`; throws engine::AssetError naming the file and
// the node when the file lacks one.
template <class C>
struct ScreenRecipe {
    const char* name;
    const char* kind;
    std::vector<engine::UiNodeBinding<C>> bindings;
    // Binds the screen's other components once the whole tree is built (their own nodes
    // required by the caller); empty for a screen with one component.
    std::function<void(engine::GameObject& root, const engine::UiBuilt&)> bindParts{};
};
template <class C>
void RegisterScreen(const ScreenRecipe<C>& recipe, engine::UiTemplateKinds kinds = ScreenKinds()) {
    kinds.AddPlain<C>(recipe.kind);
    auto screen = LoadScreenTemplate(recipe.name, kinds);
    screen->template Require<C>(recipe.name);
    screen->Require(recipe.bindings);
    engine::Templates::Register(recipe.name, [screen, bindings = recipe.bindings,
                                              bindParts = recipe.bindParts](
                                                 engine::GameObject& root) {
        engine::UiBuilt built = screen->Build(root);
        C* owner = root.GetComponent<C>();
        for (const engine::UiNodeBinding<C>& b : bindings) b.fill(*owner, built);
        if (bindParts) bindParts(root, built);
    });
}

// `kinds` with every screen's own kind and the parts a screen adds (the HUD's dead-end
// line), each under the key its recipe registers it with: what any screen file may carry.
engine::UiTemplateKinds WithEveryScreensKinds(engine::UiTemplateKinds kinds);
// The JSON Schema of the screen templates (Templates/*Screen.json), from the readers' kinds
// (the designer tools'; the page keeps no schemas, and there it is empty).
engine::Json ScreenTemplateSchema();

// A start-up check beside the level checks (level_checks.h): every screen GUI.json lists has
// a registered template. Throws engine::AssetError naming GUI.json and the entry.
void CheckScreensCanBeMade();

}  // namespace app
