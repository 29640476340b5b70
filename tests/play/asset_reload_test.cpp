// The designer's loop in the running game: a changed level or template file is read again with
// every start-up check. A refused change keeps play on the files in play and says why on the
// display; an accepted one starts the level again on the new files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include "engine/platform/records/json.h"
#include "support/json_files.h"

#include "app/host/app_info.h"
#include "app/host/asset_reload.h"
#include "app/host/designer_keys.h"
#include "app/host/keyboard_focus.h"
#include "engine/platform/events/key_events.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/scene/templates.h"
#include "game/core/configuration.h"
#include "game/core/game_manager.h"
#include "game/core/gameplay_configuration.h"
#include "game/level/tower.h"
#include "play/play_world.h"

namespace {

namespace fs = std::filesystem;

class AssetReloadTest : public test_support::PlayWorld {
  protected:
    void StartOnACopy() {
        fs::copy(fs::path(app::BuiltInAssetsDir()) / "Resources", copy.path() / "Resources",
                 fs::copy_options::recursive);
        onWorldMade = [this] { game::Configuration::SetAssetsRoot(copy.path()); };
        Start({Level(game::DiceGameplayType::Classic, 4)});
        reload = engine::CreateGameObject("Designer")->AddComponent<app::AssetReload>();
        runtime->Step();
    }
    // Sets one key of a file of the copy, stamped later than any look so far.
    void Edit(const char* file, const char* key, const engine::Json& value) {
        const fs::path path = copy.path() / "Resources" / file;
        engine::Json json = testenv::ReadJsonFile(path);
        json[key] = value;
        std::ofstream(path) << json.dump(2);
        fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(++edits));
    }
    // The panel lies clear of every button on screen, on a tall and on a wide display.
    void ExpectTheNoticeCoversNoButton() {
        engine::GameObject* panel = engine::Scene::Active()->Find("Panel");
        ASSERT_NE(panel, nullptr);
        for (auto [w, h] : {std::pair{1080, 1920}, std::pair{720, 1280}, std::pair{1080, 2400}}) {
            glm::vec2 p[4];
            panel->GetComponent<engine::RectTransform>()->GetScreenCorners(w, h, p);
            int buttons = 0;
            for (const auto& go : engine::Scene::Active()->objects()) {
                if (!go->activeInHierarchy() || !go->GetComponent<engine::Button>()) continue;
                ++buttons;
                glm::vec2 b[4];
                go->GetComponent<engine::RectTransform>()->GetScreenCorners(w, h, b);
                const bool apart = b[1].x <= p[0].x || b[0].x >= p[1].x || b[2].y <= p[0].y ||
                                   b[0].y >= p[2].y;
                EXPECT_TRUE(apart) << go->name() << " under the notice at " << w << "x" << h;
            }
            EXPECT_GT(buttons, 0);
        }
    }
    bool NoticeShown() const {
        return reload->gameObject()->transform()->children().front()->gameObject()->activeSelf();
    }

    testenv::TempFolder copy;
    app::AssetReload* reload = nullptr;
    int edits = 0;
};

TEST_F(AssetReloadTest, ARefusedChangeKeepsPlayAndSaysWhyAnAcceptedOneRestartsTheLevel) {
    StartOnACopy();
    ASSERT_EQ(tower()->floorCount(), 6) << "the first level of the copied list";
    EXPECT_FALSE(NoticeShown());

    Edit("Templates/Chest.json", "wobbel", 1);
    runtime->Advance(1.0f);
    for (const char* part : {"File: Resources/Templates/Chest.json", "Field: wobbel",
                             "Why: unknown field"})
        EXPECT_NE(reload->refusal().find(part), std::string::npos) << reload->refusal();
    EXPECT_TRUE(NoticeShown());
    ExpectTheNoticeCoversNoButton();
    EXPECT_EQ(state(), game::GameState::Gameplay);
    EXPECT_TRUE(engine::Templates::Has("Chest"));
    EXPECT_NO_THROW(game::GameplayConfiguration::instance()) << "the values in play are kept";
    EXPECT_EQ(tower()->floorCount(), 6);

    // A later change that the checks accept, with the bad key still in place: still refused.
    Edit("Levels/Level_01.json", "blockArrangement", std::vector<std::string>(7, "FullFloor"));
    Edit("Levels/Level_01.json", "towerHeight", 7);
    runtime->Advance(1.0f);
    EXPECT_TRUE(NoticeShown());
    EXPECT_EQ(tower()->floorCount(), 6);

    // Mended: the level starts again on the new files.
    const fs::path chest = copy.path() / "Resources/Templates/Chest.json";
    fs::copy_file(fs::path(app::BuiltInAssetsDir()) / "Resources/Templates/Chest.json", chest,
                  fs::copy_options::overwrite_existing);
    fs::last_write_time(chest, fs::last_write_time(chest) + std::chrono::hours(1));
    runtime->Advance(1.0f);
    EXPECT_EQ(reload->refusal(), "");
    EXPECT_FALSE(NoticeShown());
    for (int i = 0; i < 10 && state() != game::GameState::Gameplay; ++i) runtime->Step();
    ASSERT_NE(tower(), nullptr);
    EXPECT_EQ(tower()->floorCount(), 7);
}

TEST_F(AssetReloadTest, TheDesignerKeyReloadsAtOnce) {
    StartOnACopy();
    app::AddDesignerKeys(*engine::CreateGameObject("Keys")->AddComponent<app::KeyboardFocus>());
    const fs::path level = copy.path() / "Resources/Levels/Level_01.json";
    engine::Json json = testenv::ReadJsonFile(level);
    json["towerHeight"] = 5;
    json["blockArrangement"] = std::vector<std::string>(5, "FullFloor");
    std::ofstream(level) << json.dump(2);
    const auto stamp = fs::last_write_time(level);
    engine::KeyEvents::Push({"F9"});
    runtime->StepFrames(2);  // sooner than the file watch looks
    fs::last_write_time(level, stamp);
    for (int i = 0; i < 10 && state() != game::GameState::Gameplay; ++i) runtime->Step();
    ASSERT_NE(tower(), nullptr);
    EXPECT_EQ(tower()->floorCount(), 5);
}

}  // namespace
