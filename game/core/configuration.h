// Configuration: the base of the designer's configuration assets, one JSON file per kind under
// <assets root>/Resources/_Configuration/ (GameplayConfiguration in Gameplay.json, ...). Each
// kind X : ConfigurationKind<X> is loaded once, on the first X::instance(), and never changed
// in play. Its field list (X::fields, engine/platform/records/record_fields.h) reads, checks, writes and
// compares it. A missing, malformed, mistyped or out-of-range file throws engine::AssetError
// naming the file and the field; the game turns that into exit status 1. Absent fields keep the
// struct's defaults.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/records/json_asset.h"
#include "engine/platform/records/json_record.h"

namespace game {

class Configuration {
  public:
    virtual ~Configuration() = default;

    // Where Resources/ lives. The executables set the built-in assets folder at start-up;
    // tests set theirs. Setting it drops every loaded configuration. Reading it before it is
    // set throws engine::AssetError.
    static void SetAssetsRoot(std::filesystem::path root);
    static const std::filesystem::path& AssetsRoot();
    static std::filesystem::path ConfigurationFolder();  // <root>/Resources/_Configuration
    static std::filesystem::path LevelsFolder();         // <root>/Resources/Levels

    // Drops every loaded or installed configuration; the next instance() loads again (a
    // designer's reload; tests).
    static void DropLoaded();
    static void ResetInstancesForTests() { DropLoaded(); }
    // Loads every kind now, so a bad file stops the game at start-up. Throws engine::AssetError.
    static void LoadAll();

  protected:
    // Bumped by every reset; a cached asset of an older generation is stale.
    static unsigned long Generation();
    // <ConfigurationFolder>/<name>.json, read: one copy of the reading for every kind.
    static engine::JsonAsset LoadAsset(const char* name);
};

// The lazily loaded single asset of kind T. T provides `static constexpr const char*
// kAssetName` (the file name without ".json") and its field list `fields`.
template <class T>
class ConfigurationKind : public Configuration {
  public:
    static const T& instance() {
        if (!_instance || _generation != Generation()) {
            _instance = std::make_shared<const T>(T::Load(LoadAsset(T::kAssetName)));
            _generation = Generation();
        }
        return *_instance;
    }
    // Reads and checks the asset through T's field list. Throws engine::AssetError.
    static T Load(const engine::JsonAsset& asset) { return engine::ReadRecord<T>(asset); }
    // Field by field, as the field list compares them.
    friend bool operator==(const T& a, const T& b) { return engine::FieldsEqual(a, b); }

    // Replaces the cached asset (tests); no game code writes it.
    static void SetInstance(T value) {
        _instance = std::make_shared<const T>(std::move(value));
        _generation = Generation();
    }
    // The asset as loaded now (null when none is), and putting it back after a reset: a
    // designer's reload that is refused keeps the values in play.
    static std::shared_ptr<const T> Loaded() {
        return _generation == Generation() ? _instance : nullptr;
    }
    static void PutBack(std::shared_ptr<const T> loaded) {
        if (!loaded) return;
        _instance = std::move(loaded);
        _generation = Generation();
    }

  private:
    static inline std::shared_ptr<const T> _instance;
    static inline unsigned long _generation = 0;
};

}  // namespace game
