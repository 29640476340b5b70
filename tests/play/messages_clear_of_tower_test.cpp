// The lines shown between the dice tray and the tower (the tutorial's later hints, the HUD's
// dead-end line) never cover the tower: no block's tap point and not the chest's counter lies
// under them, on small, common and tall phones, for a short tower and a tall one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/screen.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/canvas_group.h"
#include "game/gui/dead_end_line.h"
#include "game/gui/gameplay_screen.h"
#include "game/gui/gui_manager.h"
#include "game/gui/gui_screen.h"
#include "game/gui/tutorial_screen.h"
#include "game/level/block.h"
#include "game/level/tower.h"
#include "game/physics/treasure.h"
#include "play/play_world.h"

namespace {

using game::GUIScreenType;

// A rectangle in display points.
struct Box {
    glm::vec2 low, high;
    // The comparisons are strict, so boxes that only share an edge do not overlap: x from 0 to 10
    // against x from 10 to 20 fails 10 < 10.
    bool Overlaps(const Box& o) const {
        return low.x < o.high.x && o.low.x < high.x && low.y < o.high.y && o.low.y < high.y;
    }
};

// Maps two opposite corners of the rect to the display and sorts them per axis, so low stays below
// high even if the mapping flips an axis, which Overlaps relies on. The object must carry a
// RectTransform, as the pointer is used unchecked.
Box BoxOf(const engine::GameObject* object) {
    auto* rt = object->GetComponent<engine::RectTransform>();
    engine::UiFrame f = rt->ComputeFrame(engine::Screen::width(), engine::Screen::height());
    const glm::vec2 a = f.ToScreen(f.rectMin), b = f.ToScreen(f.rectMin + f.rectSize);
    return {glm::min(a, b), glm::max(a, b)};
}

class MessagesClearOfTowerTest : public test_support::PlayWorld {};

TEST_F(MessagesClearOfTowerTest, HintsAndTheDeadEndLineLeaveTheTowerUncovered) {
    struct Size {
        int width, height;
    };
    for (Size size : {Size{320, 568}, Size{720, 1280}, Size{1080, 2340}, Size{1080, 2520},
                      Size{820, 1180}}) {
        for (int floors : {3, 12}) {
            SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height) + ", " +
                         std::to_string(floors) + " floors");
            // Start calls this before it builds the scene, so the interface and the camera are
            // laid out for this display size from the first frame. The size is captured by value.
            onWorldMade = [size] { engine::Screen::SetSize(size.width, size.height); };
            Start({Level(game::DiceGameplayType::Reroll, floors)});
            runtime->Step();
            game::GUIScreen* hud = game::GUIManager::instance().GetGUIScreen(
                GUIScreenType::Gameplay, true, true);
            game::GUIScreen* hints = game::GUIManager::instance().GetGUIScreen(
                GUIScreenType::Tutorial, true, true);
            ASSERT_NE(hud, nullptr);
            ASSERT_NE(hints, nullptr);
            auto* line = hud->GetComponent<game::DeadEndLine>();
            auto* tutorial = hints->GetComponent<game::TutorialScreen>();
            ASSERT_NE(line, nullptr);
            ASSERT_NE(tutorial, nullptr);
            // Runs a frame with both screens fetched before their rectangles are measured.
            runtime->Step();
            const std::vector<std::pair<std::string, Box>> messages = {
                {"dead-end line", BoxOf(line->panel.get())},
                {"hint 2", BoxOf(tutorial->Tutorial2->gameObject())},
                {"hint 3", BoxOf(tutorial->Tutorial3->gameObject())},
            };
            std::vector<game::Block*> blocks;
            tower()->gameObject()->GetComponentsInChildren(blocks);
            // Without this check an empty tower would pass, since the loop below would compare
            // nothing.
            ASSERT_FALSE(blocks.empty());
            const Box counter = BoxOf(
                tower()->treasure->floorCounterGO->transform()->GetChild(0)->gameObject());
            for (const auto& [name, box] : messages) {
                EXPECT_FALSE(box.Overlaps(counter)) << name << " covers the chest's counter";
                for (game::Block* block : blocks) {
                    const glm::vec2 at = ScreenPointOf(block);
                    // The tap point becomes a box one unit wide and high, so the same overlap test
                    // serves for points.
                    EXPECT_FALSE(box.Overlaps({at, at + 1.0f}))
                        << name << " covers the block " << block->gameObject()->name();
                }
            }
            // Each of the ten size and height pairs gets its own world. The closing SetUp leaves
            // the fixture ready for the next pair and, after the last one, for the TearDown that
            // gtest runs itself.
            TearDown();
            SetUp();
        }
    }
}

}  // namespace
