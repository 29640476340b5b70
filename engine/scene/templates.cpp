/*
 * Keeps recipes by name in the current world and runs them to build object trees in the active
 * scene.
 */
#include "engine/scene/templates.h"

#include "engine/platform/system/world.h"
#include "engine/scene/scene.h"

namespace engine {

namespace {
struct TemplateRegistry {
    std::map<std::string, TemplateRecipe> recipes;
};
}  // namespace

std::map<std::string, TemplateRecipe>& Templates::registry() {
    return World::Current().Get<TemplateRegistry>().recipes;
}

void Templates::Register(const std::string& name, TemplateRecipe recipe) {
    // Registering a name again replaces its recipe.
    registry()[name] = std::move(recipe);
}

bool Templates::Has(const std::string& name) {
    return registry().count(name) != 0;
}

void Templates::Unregister(const std::string& name) {
    registry().erase(name);
}

GameObject* Templates::Instantiate(const std::string& name, Transform* parent) {
    auto it = registry().find(name);
    if (it == registry().end() || !Scene::Active()) return nullptr;
    // The copy also keeps the running function alive if the recipe replaces or unregisters its own
    // entry.
    TemplateRecipe recipe = it->second;  // a recipe may register templates
    GameObject* root = Scene::Active()->CreateGameObject(name, parent);
    // Inactive while the recipe runs, so components are not activated in a half-built tree.
    root->SetActive(false);
    recipe(*root);
    root->SetActive(true);
    return root;
}

}  // namespace engine
