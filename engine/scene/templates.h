// Templates: named recipes that build an object tree (a block, the tower, a chest, a
// screen). The recipe reads its designer values from assets when it runs. Instantiate builds
// the tree inactive and activates it when complete, so every component's Awake sees its
// siblings, as with a copied prefab.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/scene/game_object.h"

namespace engine {

// Builds the object tree under `root` (an inactive, empty object named after the template).
using TemplateRecipe = std::function<void(GameObject& root)>;

class Templates {
  public:
    // The current world's registry; scene assembly and tests register the recipes.
    static void Register(const std::string& name, TemplateRecipe recipe);
    static bool Has(const std::string& name);
    static void Unregister(const std::string& name);

    // Builds a copy of template `name` under `parent` (top-level when null), active at once
    // unless the recipe left the root inactive. Null (and an error logged by the caller's
    // choosing) when no such template exists.
    static GameObject* Instantiate(const std::string& name, Transform* parent = nullptr);

    // Every recipe as registered now, and putting such a set back (a refused reload of the
    // designer's files keeps the recipes in play).
    static std::map<std::string, TemplateRecipe> All() { return registry(); }
    static void ReplaceAll(std::map<std::string, TemplateRecipe> recipes) {
        registry() = std::move(recipes);
    }

  private:
    static std::map<std::string, TemplateRecipe>& registry();
};

}  // namespace engine
