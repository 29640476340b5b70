/*
 * Keeps the assets root and a load generation that all configuration kinds share, and builds every
 * asset path from that root. SetAssetsRoot must come before any path is asked for.
 */
#include "game/core/configuration.h"

#include "game/core/assets_configuration.h"
#include "game/core/audio_configuration.h"
#include "game/core/editor_configuration.h"
#include "game/core/gameplay_configuration.h"
#include "game/core/gui_configuration.h"
#include "game/core/levels_configuration.h"
#include "game/core/physics_layers_configuration.h"
#include "game/core/sounds_configuration.h"

namespace game {

namespace {

std::filesystem::path& Root() {
    static std::filesystem::path root;
    return root;
}

unsigned long& CurrentGeneration() {
    static unsigned long generation = 1;
    return generation;
}

}  // namespace

void Configuration::SetAssetsRoot(std::filesystem::path root) {
    Root() = std::move(root);
    DropLoaded();
}

// Throwing on an empty root keeps the folders below from becoming paths relative to the working
// directory.
const std::filesystem::path& Configuration::AssetsRoot() {
    if (Root().empty())
        throw engine::AssetError("assets", "", "folder not set (Configuration::SetAssetsRoot)");
    return Root();
}

std::filesystem::path Configuration::ConfigurationFolder() {
    return AssetsRoot() / "Resources" / "_Configuration";
}

std::filesystem::path Configuration::LevelsFolder() {
    return AssetsRoot() / "Resources" / "Levels";
}

// Releases nothing itself: the number moves on, say from 1 to 2, and anyone who kept the earlier
// value can tell that it is out of date.
void Configuration::DropLoaded() {
    ++CurrentGeneration();
}

engine::JsonAsset Configuration::LoadAsset(const char* name) {
    return engine::JsonAsset::Load(ConfigurationFolder() / (std::string(name) + ".json"));
}

unsigned long Configuration::Generation() {
    return CurrentGeneration();
}

// Touches every kind once, so an asset that fails to load does so here rather than at its first
// use.
void Configuration::LoadAll() {
    GameplayConfiguration::instance();
    LevelsConfiguration::instance();
    AssetsConfiguration::instance();
    GUIConfiguration::instance();
    AudioConfiguration::instance();
    SoundsConfiguration::instance();
    EditorConfiguration::instance();
    PhysicsLayersConfiguration::instance();
}

}  // namespace game
