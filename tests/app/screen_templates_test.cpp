// The shipped screen templates as a player holds the phone: every text at least 32 units on
// the 1080 × 1920 reference, every button at least 120 units tall, and everything but
// full-screen backdrops inside the safe area, hidden parts (banners, the price deduction)
// included, on a phone with a status bar and on a tall one with a notch and a home bar.
#include <gtest/gtest.h>

#include <glm/common.hpp>

#include "app/recipes/game_templates.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/scene/templates.h"
#include "engine/time/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/safe_area.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_tree.h"
#include "game/core/configuration.h"
#include "game/core/core_test_env.h"
#include "game/core/gui_configuration.h"

namespace {

// Builds every screen listed in the GUI configuration on two simulated phones and measures what
// would be drawn. For each screen the order is fixed: instantiate, step once so that layout
// settles, switch on the hidden parts, collect the nodes, measure, then destroy before the next
// one. Sizes are checked in canvas units and positions in screen pixels, so the two kinds of
// limits are not interchangeable.
void ActivateAll(engine::GameObject* go) {
    go->SetActive(true);
    for (engine::Transform* child : go->transform()->children()) ActivateAll(child->gameObject());
}

TEST(ScreenTemplatesTest, TextsAreLegibleButtonsFitAThumbAndAllSitsInTheSafeArea) {
    testenv::CoreEnvironment env;
    game::Configuration::SetAssetsRoot(DICETOWER_ASSETS_DIR);
    struct Phone {
        int w, h;
        engine::SafeAreaInsets insets;
    };
    for (Phone phone : {Phone{1080, 1920, {0, 72, 0, 0}}, Phone{1080, 2400, {0, 132, 0, 96}}}) {
        engine::Runtime runtime;
        app::RegisterGameTemplates();
        // Size and insets are set before any screen is built, because the safe-area panels fit
        // themselves to them during the step below.
        engine::Screen::SetSize(phone.w, phone.h);
        engine::SafeArea::SetInsets(phone.insets);
        const engine::SafeAreaRect safe = engine::SafeArea::rect();
        for (const game::GUIScreenEntry& entry : game::GUIConfiguration::instance().AllGUIScreens) {
            SCOPED_TRACE(entry.templateName + " at " + std::to_string(phone.h));
            engine::GameObject* screen = engine::Templates::Instantiate(entry.templateName);
            ASSERT_NE(screen, nullptr);
            runtime.Step();  // the safe-area panels fit themselves
            // Comes after the step, and no other step runs before the measuring, so the parts just
            // switched on are measured as they stand.
            ActivateAll(screen);
            // Turns pixels back into reference units: at a scale factor of 0.5, one pixel is two
            // units. The Canvas must sit on the screen's root object.
            const float unitsPerPixel =
                1.0f / screen->GetComponent<engine::Canvas>()->ScaleFactor(phone.w, phone.h);
            std::vector<engine::UiNode> nodes;
            engine::CollectUiNodes(runtime.scene(), phone.w, phone.h, nodes);
            int labels = 0, buttons = 0;
            for (const engine::UiNode& node : nodes) {
                const std::string& name = node.object->name();
                const float pixels = node.frame.pixelScale();
                if (auto* label = node.object->GetComponent<engine::Label>()) {
                    ++labels;
                    // A long translation may draw smaller, never below minFontSize.
                    const float smallest = label->minFontSize > 0 ? label->minFontSize : label->fontSize;
                    // The node's own scale counts too: a size of 40 in a node drawn at 0.8, with a
                    // scale factor of 1, comes to exactly 32 and passes.
                    EXPECT_GE(smallest * pixels * unitsPerPixel, 32.0f) << name;
                }
                if (node.object->GetComponent<engine::Button>()) {
                    ++buttons;
                    EXPECT_GE(node.frame.rectSize.y * pixels * unitsPerPixel, 120.0f) << name;
                }
                bool drawn = node.object->GetComponent<engine::Label>() ||
                             node.object->GetComponent<engine::UiImage>();
                // Two opposite corners may swap order on their way to screen space, so min and max
                // sort them before the edges are compared.
                glm::vec2 a = node.frame.ToScreen(node.frame.rectMin);
                glm::vec2 b = node.frame.ToScreen(node.frame.rectMin + node.frame.rectSize);
                glm::vec2 lo = glm::min(a, b), hi = glm::max(a, b);
                // Reaching all four screen edges, to within half a pixel, makes a node a backdrop.
                bool backdrop = lo.x <= 0.5f && lo.y <= 0.5f && hi.x >= phone.w - 0.5f &&
                                hi.y >= phone.h - 0.5f;
                // This exempts a node from the safe-area check alone; the text and button sizes
                // above have already been checked.
                if (!drawn || backdrop) continue;
                EXPECT_GE(lo.x, safe.x - 0.5f) << name;
                EXPECT_GE(lo.y, safe.y - 0.5f) << name;
                EXPECT_LE(hi.x, safe.x + safe.width + 0.5f) << name;
                EXPECT_LE(hi.y, safe.y + safe.height + 0.5f) << name;
            }
            // Without these counts, a screen that yielded no nodes would pass every check.
            EXPECT_GT(labels, 0);
            if (entry.templateName != "TutorialScreen") {
                EXPECT_GT(buttons, 0);
            }
            // Nodes are collected from the whole scene, so this screen has to be gone before the
            // next is measured; the step lets the removal take effect.
            engine::Destroy(screen);
            runtime.Step();
        }
    }
}

}  // namespace
