// The dice presentation in the game's scene: the tray and the box are drawn in the top band
// of the safe area and the tower below it, at every phone aspect from 9:16 to 9:21; start-up
// refuses dice data that cannot serve every level.
#include "app/scene/dice_scene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include "engine/platform/records/json.h"
#include "support/json_files.h"

#include "app/host/app_info.h"
#include "app/host/game_main.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/safe_area.h"
#include "engine/ui/ui_tree.h"
#include "game/core/core_test_env.h"
#include "game/dice/dice_box_anim.h"
#include "game/dice/dice_box_throw.h"
#include "game/level/tower.h"
#include "game/physics/treasure.h"
#include "play/play_world.h"

namespace {

namespace fs = std::filesystem;

// Checks the dice presentation from two sides. The layout test starts one level, then for each
// display sets the screen size and safe area, steps the runtime once, and projects points of the
// box, tray and tower through the dice and main cameras to compare them with the band, the HUD bar
// and the safe area. The start-up test runs the whole program on copies of the assets with a few
// JSON fields changed, and expects a refusal that names the file and field at fault. Screen size
// and safe area are global, so they must be set before the step that lays things out.
struct Display {
    const char* label;
    int width, height;
    engine::SafeAreaRect safe;  // width 0: the whole display
};

class DiceLayoutTest : public test_support::PlayWorld {
  protected:
    struct UiBox {
        float bottom = 0, top = 0;  // display pixels from the bottom
    };
    // Where a UI element of the open screens lies on the display.
    static UiBox Box(const engine::Scene& scene, const char* name) {
        std::vector<engine::UiNode> nodes;
        engine::CollectUiNodes(scene, engine::Screen::width(), engine::Screen::height(), nodes);
        for (const engine::UiNode& node : nodes) {
            if (node.object->name() != name) continue;
            // Either corner may come out higher once converted, so min and max decide which is the
            // bottom.
            glm::vec2 a = node.frame.ToScreen(node.frame.rectMin);
            glm::vec2 b = node.frame.ToScreen(node.frame.rectMin + node.frame.rectSize);
            return {std::min(a.y, b.y), std::max(a.y, b.y)};
        }
        // ASSERT and FAIL cannot be used in a function that returns a value, so a missing element
        // is recorded as a failure and a zero box goes back to the caller.
        ADD_FAILURE() << "no " << name << " on the screen";
        return {};
    }
    // Where a world point shows in `camera`'s viewport, 0..1 across it.
    static glm::vec2 InViewport(const engine::Camera* camera, glm::vec3 world) {
        // The projected point is in display pixels, so the viewport's origin is taken off before
        // dividing by its size: in a viewport with x 30 and width 660, a point at x 360 gives 0.5.
        glm::vec3 p = camera->WorldToScreenPoint(world);
        glm::vec4 r = camera->pixelRect();
        return {(p.x - r.x) / r.z, (p.y - r.y) / r.w};
    }
    static void ExpectInside(glm::vec2 at, const std::string& what) {
        EXPECT_GE(at.x, 0.0f) << what;
        EXPECT_LE(at.x, 1.0f) << what;
        EXPECT_GE(at.y, 0.0f) << what;
        EXPECT_LE(at.y, 1.0f) << what;
    }
};

TEST_F(DiceLayoutTest, TrayAndBoxInTheTopBandOfTheSafeAreaTowerBelowAtEveryAspect) {
    // Safe areas are x, y, width, height with y counted from the bottom. The notch case leaves 100
    // pixels below and 140 above, so its safe height is 2100 and its top edge lies at 2200.
    const Display displays[] = {
        {"9:16", 540, 960, {}},
        {"9:18.5", 540, 1110, {}},
        {"9:19.5 with a notch and a home bar", 1080, 2340, {0, 100, 1080, 2340 - 100 - 140}},
        {"9:21", 540, 1260, {}},
        {"9:21 with side insets", 720, 1680, {30, 40, 660, 1560}},
    };
    // The level must be running before the lookups below, which take the cameras, thrower and tray
    // out of its scene.
    Start({Level(game::DiceGameplayType::DoubleCoding, 9)});
    engine::Scene& scene = runtime->scene();
    engine::Camera* dice = scene.Find("DiceCamera")->GetComponent<engine::Camera>();
    engine::Camera* main = engine::Camera::main();
    auto* thrower = scene.FindObjectOfType<game::DiceBoxThrow>();
    auto* tray = scene.FindObjectOfType<game::DiceBoxAnim>();
    ASSERT_TRUE(dice->isActiveAndEnabled());
    ASSERT_NE(main, dice);
    for (const Display& d : displays) {
        SCOPED_TRACE(d.label);
        engine::Screen::SetSize(d.width, d.height);
        // A zero width stands for no insets and clears the override left by the previous display.
        engine::SafeArea::Set(d.safe.width > 0 ? std::optional(d.safe) : std::nullopt);
        // The band, the HUD and the cameras are measured only after this step, so that they
        // reflect the new size.
        runtime->Step();
        const engine::SafeAreaRect safe = engine::SafeArea::rect();
        const glm::vec4 band = dice->pixelRect();
        EXPECT_LE(band.y + band.w, safe.y + safe.height + 1.0f) << "inside the safe area";
        EXPECT_NEAR(band.x, safe.x, 1.0f);
        EXPECT_NEAR(band.z, safe.width, 1.0f);
        // On the 540 by 960 display the band must be higher than 144 pixels and lower than 288.
        EXPECT_LT(band.w, 0.3f * safe.height) << "a band, not the screen";
        EXPECT_GT(band.w, 0.15f * safe.height);
        // Under the HUD's top bar.
        const UiBox topBar = Box(scene, "TopBar");
        EXPECT_LE(band.y + band.w, topBar.bottom + 1.0f) << "the tray under the HUD's top bar";

        // The box where it shows, rim and floor corners.
        const engine::Transform* box = thrower->diceBoxVisiblePosTR.get();
        for (float x : {-4.3f, 4.3f})
            for (float y : {-0.25f, 0.8f})
                for (float z : {-1.95f, 1.95f})
                    ExpectInside(InViewport(dice, box->TransformPoint({x, y, z})), "box corner");
        // The tray for every dice count: each die in its slot, and the frame's corners.
        const engine::Transform* frame = thrower->diceFrameVisibleDownPosTR.get();
        // The slots are laid out anew for each count, so PrepareSlots has to run before
        // diceTopSlots is read.
        for (int count = 1; count <= 6; ++count) {
            tray->PrepareSlots(count);
            const float half = 0.5f * tray->diceScale;
            for (int i = 0; i < count; ++i)
                for (glm::vec3 corner : {glm::vec3(-half, -half, 0), glm::vec3(half, half, 0)})
                    ExpectInside(InViewport(dice, tray->diceTopSlots[i]->position() + corner),
                                 "die " + std::to_string(i) + " of " + std::to_string(count));
            // frameSizes starts at one die, so count 1 reads index 0 and count 6 needs a sixth
            // entry.
            const glm::vec2 size = tray->frameSizes[count - 1];
            // Factors of a half turn the full frame size into offsets from its centre. They are
            // rotated with the frame but placed at its lowered position, whatever position the
            // frame itself has at this moment.
            for (glm::vec2 c : {glm::vec2(-0.5f, -0.5f), glm::vec2(0.5f, 0.5f)})
                ExpectInside(InViewport(dice, frame->position() + thrower->diceFrameTR->rotation() *
                                                                      glm::vec3(c * size, 0.0f)),
                             "frame of " + std::to_string(count));
        }
        // The tower, chest and its counter included, below the band and inside the safe area.
        const glm::vec3 top = tower()->treasure->transform()->position() + glm::vec3(0, 1, 0);
        // The extra unit above the treasure's position makes room for the counter. The other four
        // points are opposite corners of the tower's volume at its foot and at height 8.5.
        for (glm::vec3 p : {top, glm::vec3(-1.5f, -0.47f, -1.5f), glm::vec3(1.5f, -0.47f, 1.5f),
                            glm::vec3(-1.5f, 8.5f, 1.5f), glm::vec3(1.5f, 8.5f, -1.5f)}) {
            glm::vec3 at = main->WorldToScreenPoint(p);
            // Screen y grows upwards, so a smaller y than the band's lower edge means the tower
            // does not reach into the tray.
            EXPECT_LT(at.y, band.y) << "below the tray";
            EXPECT_GT(at.y, safe.y);
            EXPECT_GT(at.x, safe.x);
            EXPECT_LT(at.x, safe.x + safe.width);
        }
    }
    // The safe area outlives the test, so the last display's insets are removed for whatever runs
    // next in this process.
    engine::SafeArea::Set(std::nullopt);
}

// A copy of the shipped assets with some JSON fields changed (a path of keys to each).
void Edit(const fs::path& file, const std::vector<std::string>& keys, const engine::Json& value) {
    engine::Json json = testenv::ReadJsonFile(file);
    // The pointer walks down inside the document itself, one key at a time, so the assignment
    // changes json and not a copy. Keys "tray" then "diceScales" replace just that list.
    engine::Json* at = &json;
    for (const std::string& key : keys) at = &(*at)[key];
    *at = value;
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // program reads it.
    std::ofstream(file) << json.dump(2);
}

TEST(DiceSceneTest, StartUpRefusesDiceDataThatCannotServeEveryLevel) {
    struct Change {
        const char* file;  // under Resources/
        std::vector<std::string> keys;
        engine::Json value;
    };
    // The changes of a case are applied together, and refusedFile is the file the message must
    // name, which need not be one that was edited.
    struct Case {
        std::vector<Change> changes;
        const char* refusedFile;
        const char* field;
    };
    // The first case asks a level for 4 colour and 3 shape dice, seven in all, and expects
    // DiceThrows.json to be named although only the level changed. The others break a list or a
    // number in the very file that is named.
    const Case cases[] = {
        {{{"Levels/Level_03.json", {"DiceGameplayType"}, "DoubleCoding"},
          {"Levels/Level_03.json", {"NumberOfDicesColors"}, 4},
          {"Levels/Level_03.json", {"NumberOfDicesShapes"}, 3}},
         "DiceThrows.json",
         "dice"},
        {{{"Levels/Level_03.json", {"DiceGameplayType"}, "DoubleCoding"},
          {"_Configuration/Assets.json",
           {"AllBlockShapeData"},
           {"shape_circle", "shape_square", "shape_triangle", "shape_star", "shape_heart",
            "shape_diamond"}}},
         "Assets.json",
         "AllBlockShapeData"},
        {{{"Templates/DiceTray.json", {"tray", "diceScales"}, {1.0, 0.9}}},
         "DiceTray.json",
         "tray.diceScales"},
        {{{"Templates/DiceTray.json", {"tray", "diceRotationPerSide"}, engine::Json::array()}},
         "DiceTray.json",
         "tray.diceRotationPerSide"},
        {{{"Animations/DiceThrows.json", {"recordings"}, engine::Json::array()}},
         "DiceThrows.json",
         "recordings"},
        {{{"Templates/DiceTray.json", {"band", "height"}, 0}}, "DiceTray.json", "band.height"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.refusedFile) + " " + c.field);
        // Environment and assets are made anew for each case, so one case's edits cannot cause the
        // refusal expected of the next.
        testenv::CoreEnvironment env;
        testenv::TempFolder assets;
        fs::copy(fs::path(app::BuiltInAssetsDir()) / "Resources", assets.path() / "Resources",
                 fs::copy_options::recursive);
        for (const Change& change : c.changes)
            Edit(assets.path() / "Resources" / change.file, change.keys, change.value);
        // One frame keeps the run short should the data be accepted after all.
        const char* argv[] = {"dicetower", "--headless", "--frames", "1"};
        std::ostringstream out, err;
        // Status 1 is the refusal of the data; a data folder in use by another copy gives 2
        // instead.
        EXPECT_EQ(app::RunMain(4, argv, out, err, assets.path()), 1);
        // The status alone could come from another failure, so the text must name both the file
        // and the field.
        EXPECT_NE(err.str().find(c.refusedFile), std::string::npos) << err.str();
        EXPECT_NE(err.str().find(c.field), std::string::npos) << err.str();
    }
}

}  // namespace
