// `dicetower-tools schema`: the copies the repository keeps (docs/schemas/, docs/fields.md,
// the editor's mapping) are what the tool writes now, and the broken files the schemas are
// checked against (tests/data/schema/broken_files.json, by tests/scripts/schema_test.mjs) are
// ones the readers refuse, naming the field.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/host/app_info.h"
#include "app/recipes/screen_templates.h"
#include "app/tools/schema_tools.h"
#include "engine/platform/records/json_asset.h"
#include "game/core/core_test_env.h"
#include "game/core/editor_configuration.h"
#include "game/core/gameplay_configuration.h"
#include "game/core/gui_configuration.h"
#include "game/core/level_so.h"
#include "game/core/physics_layers_configuration.h"
#include "game/core/sounds_configuration.h"
#include "support/json_files.h"

namespace {

namespace fs = std::filesystem;

// Holds the repository's kept schema files to two checks, with kSource, two folders above the test
// data, as the repository root. The first runs the schema command into a temporary folder and
// compares the text of each kept file with the fresh one, then matches the editor's mapping
// against DesignerFileKinds. The second takes shipped files, applies the edits listed in
// broken_files.json in memory and expects the game's own loaders to name the listed field.
const fs::path kSource = fs::path(DICETOWER_TEST_DATA) / ".." / "..";

TEST(SchemaToolsTest, TheRepositorysSchemasAndFieldReferenceAreWhatTheToolWrites) {
    testenv::TempFolder dir;
    std::ostringstream out, err;
    const std::string target = dir.path().string();
    ASSERT_EQ(app::RunSchemaCommand({"--out", target}, out, err), 0) << err.str();

    auto text = [](const fs::path& file) { return engine::ReadWholeFile(file).value_or("<none>"); };
    EXPECT_EQ(text(kSource / "docs/fields.md"), text(dir.path() / "fields.md"))
        << "run: build/app/dicetower-tools schema --out docs";
    // The loop walks the kept files, so it cannot notice a kind that has none; the count compared
    // afterwards does.
    size_t kept = 0;
    for (const auto& entry : fs::directory_iterator(kSource / "docs/schemas")) {
        ++kept;
        EXPECT_EQ(text(entry.path()), text(dir.path() / "schemas" / entry.path().filename()))
            << entry.path().filename() << ": run build/app/dicetower-tools schema --out docs";
    }
    EXPECT_EQ(kept, app::DesignerFileKinds().size()) << "a kind without its schema, or one too many";

    // The editor finds each kind's schema for its files, and nothing else.
    const engine::Json mapping =
        testenv::ReadJsonFile(kSource / ".vscode/settings.json")["json.schemas"];
    // Has to hold before the loop, which uses one index for both lists. The mapping must therefore
    // also keep the order of DesignerFileKinds.
    ASSERT_EQ(mapping.size(), app::DesignerFileKinds().size());
    for (size_t i = 0; i < mapping.size(); ++i) {
        const app::DesignerFileKind& kind = app::DesignerFileKinds()[i];
        EXPECT_EQ(mapping[i]["url"].get<std::string>(),
                  std::string("./docs/schemas/") + kind.name + ".schema.json");
        std::vector<std::string> patterns;
        for (const engine::Json& p : mapping[i]["fileMatch"]) patterns.push_back(p.get<std::string>());
        EXPECT_EQ(patterns, kind.Patterns()) << kind.name;
    }

    // An option without its value and an unknown option are both misuse, status 2.
    EXPECT_EQ(app::RunSchemaCommand({"--out"}, out, err), 2);
    EXPECT_EQ(app::RunSchemaCommand({"--bogus"}, out, err), 2);
}

// Reads `json` as the kind's reader does; "" when it is accepted, else the field named.
std::string RefusedField(const std::string& kind, const engine::Json& json) {
    // The name is only a label for the asset: the JSON is passed in memory and no such file is
    // opened.
    const engine::JsonAsset asset("broken.json", json);
    try {
        // The loaded objects are dropped; only whether Load throws matters. A kind without a
        // branch returns a text that is not empty, so the caller's first check fails instead of
        // passing the case unread.
        if (kind == "level")
            game::LevelSO::Load(asset);
        else if (kind == "gameplay")
            game::GameplayConfiguration::Load(asset);
        else if (kind == "gui")
            game::GUIConfiguration::Load(asset);
        else if (kind == "editor")
            game::EditorConfiguration::Load(asset);
        else if (kind == "physics-layers")
            game::PhysicsLayersConfiguration::Load(asset);
        else if (kind == "sounds")
            game::SoundsConfiguration::Load(asset);
        else if (kind == "screen")
            engine::UiTemplate::Load(asset, app::WithEveryScreensKinds(app::ScreenKinds()));
        else
            return "<no reader for " + kind + " in this test>";
    } catch (const engine::AssetError& e) {
        // Only AssetError counts as a refusal. Any other exception passes through and fails the
        // test.
        return e.field();
    }
    return "";
}

TEST(SchemaToolsTest, TheBrokenFilesTheSchemasMustRefuseAreRefusedByTheReaders) {
    const fs::path assets = app::BuiltInAssetsDir();
    game::Configuration::SetAssetsRoot(assets);
    const engine::Json cases =
        testenv::ReadJsonFile(kSource / "tests/data/schema/broken_files.json")["cases"];
    // An empty list would let the loop pass without testing anything.
    ASSERT_GT(cases.size(), 0u);
    for (const engine::Json& c : cases) {
        engine::Json json = testenv::ReadJsonFile(assets / c["file"].get<std::string>());
        SCOPED_TRACE(c.dump());
        const std::string kind = c["kind"].get<std::string>();
        // The unedited file must be accepted first, or a refusal after the edit would prove
        // nothing.
        ASSERT_EQ(RefusedField(kind, json), "") << "the shipped file itself";
        // Either list may be absent, in which case find gives null. Removal runs before setting,
        // so a key named in both ends up set. Both work on top-level keys only.
        if (const engine::Json* remove = c.find("remove"))
            for (const engine::Json& key : *remove) json.erase(key.get<std::string>());
        if (const engine::Json* set = c.find("set"))
            for (const auto& [key, value] : set->items()) json[key] = value;
        // The exact field is compared, so a file refused for some other reason still fails.
        EXPECT_EQ(RefusedField(kind, json), c["field"].get<std::string>());
    }
    // The assets root and the instances outlive this test, so what was loaded here is dropped for
    // the tests that follow.
    game::Configuration::ResetInstancesForTests();
}

}  // namespace
