// UI templates from JSON: the tree, its layout and its components as the file says, a copy per
// build, designer events whose actions reach other nodes, and every malformed file refused
// with the file and the field at fault before any copy is built.
#include "engine/ui/ui_template.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/render/sprite_atlas.h"
#include "engine/scene/scene.h"
#include "engine/time/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_particle_emitter.h"
#include "game/core/core_test_env.h"

namespace {

using engine::JsonAsset;
using engine::UiTemplate;

// Members are built in declaration order, so kinds holds the standard set before the constructor
// body adds Icons to it. Destruction runs the other way: the runtime goes first and the folder
// last.
class UiTemplateTest : public ::testing::Test {
  protected:
    // The label in kScreen refers to Icons by name, so the set has to be registered before any
    // Load. An unregistered name, such as Nope in the malformed cases, is refused.
    UiTemplateTest() { kinds.AddSpriteSet("Icons", {"coin", "lock"}); }
    std::string Write(const std::string& text) {
        std::string path = (folder.path() / "Screen.json").string();
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before Load reads the path. Opening truncates, so each text fully replaces the one
        // before it.
        std::ofstream(path) << text;
        return path;
    }
    std::shared_ptr<const UiTemplate> Load(const std::string& text) {
        return UiTemplate::Load(JsonAsset::Load(Write(text)), kinds);
    }

    testenv::TempFolder folder;
    engine::UiTemplateKinds kinds = engine::UiTemplateKinds::Standard();
    engine::Runtime runtime;
};

// The tests depend on details of this text. Icon starts inactive so that Show's action has
// something to change, and it sits under Bar while Show and Flight refer to it from outside, so
// names must resolve across the whole tree. No node is called Level and Coins has no button, which
// the last test needs.
constexpr const char* kScreen = R"({
    "name": "Hud",
    "canvas": { "sortingOrder": 7 },
    "canvasGroup": { "alpha": 0.5, "blocksRaycasts": false },
    "children": [
        { "name": "Bar",
          "rect": { "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                    "size": [-40, 150], "position": [0, -20], "scale": [2, 2] },
          "children": [
              { "name": "Coins", "rect": { "anchor": [1, 0.5], "size": [200, 100] },
                "label": { "text": "12 <sprite=0>", "fontSize": 48, "align": "Right",
                           "spriteSet": "Icons", "color": "#FF0000" } },
              { "name": "Icon", "active": false,
                "image": { "sprite": "coin", "preserveAspect": true, "raycastTarget": false } }
          ] },
        { "name": "Show",
          "image": { "sprite": "button", "type": "Sliced", "color": [0, 1, 0, 1] },
          "button": { "target": "Show", "pressedScale": 0.9,
                      "onClick": [ { "do": "SetActive", "target": "Icon", "value": true } ] } },
        { "name": "Flight",
          "emitter": { "sprite": "coin", "target": "Icon", "lifetime": [0.2, 0.4],
                       "bursts": [ { "time": 0.1, "count": 3 } ] } }
    ]
})";

TEST_F(UiTemplateTest, BuildsTheTreeTheFileDescribesOnceForEveryCopy) {
    auto screen = Load(kScreen);
    // Require throws an AssetError when the node or its component is absent, so merely returning
    // is the check here.
    screen->Require<engine::Label>("Coins");
    screen->Require<engine::Button>("Show");
    screen->Require<engine::GameObject>("Icon");

    engine::GameObject* root = runtime.scene().CreateGameObject("copy");
    root->SetActive(false);
    engine::UiBuilt built = screen->Build(*root);
    EXPECT_FALSE(root->activeSelf()) << "the caller activates the copy";
    root->SetActive(true);

    EXPECT_EQ(root->GetComponent<engine::Canvas>()->sortingOrder, 7);
    EXPECT_FLOAT_EQ(root->GetComponent<engine::CanvasGroup>()->alpha, 0.5f);
    EXPECT_FALSE(root->GetComponent<engine::CanvasGroup>()->blocksRaycasts);

    auto* bar = built.Get<engine::RectTransform>("Bar");
    ASSERT_NE(bar, nullptr);
    // The file's outermost node lands on the object passed to Build, not on a new child of it: the
    // canvas was found on root itself, and Bar is its direct child.
    EXPECT_EQ(bar->gameObject()->transform()->parent(), root->transform());
    EXPECT_EQ(bar->anchorMin, glm::vec2(0, 1));
    EXPECT_EQ(bar->anchorMax, glm::vec2(1, 1));
    EXPECT_EQ(bar->pivot, glm::vec2(0.5f, 1));
    EXPECT_EQ(bar->sizeDelta, glm::vec2(-40, 150));
    EXPECT_EQ(bar->anchoredPosition, glm::vec2(0, -20));
    EXPECT_FLOAT_EQ(bar->transform()->localScale().x, 2.0f);
    auto* show = built.Get<engine::RectTransform>("Show");
    EXPECT_EQ(show->anchorMin, glm::vec2(0)) << "no rect: fills the parent";
    EXPECT_EQ(show->anchorMax, glm::vec2(1));

    auto* coins = built.Get<engine::Label>("Coins");
    EXPECT_EQ(coins->text, "12 <sprite=0>");
    EXPECT_FLOAT_EQ(coins->fontSize, 48);
    EXPECT_EQ(coins->horizontal, engine::TextAlignH::Right);
    // The set's name has been replaced by its sprite names, in the order the fixture registered
    // them.
    EXPECT_EQ(coins->spriteSet, (std::vector<std::string>{"coin", "lock"}));
    // Six hex digits carry no alpha, which comes out as 1; FF for red becomes 255/255 = 1.
    EXPECT_EQ(coins->color, glm::vec4(1, 0, 0, 1));
    // The file gives Coins a single anchor, and its value arrives in anchorMin. Giving both anchor
    // and anchorMin is refused, as a case in the next test shows.
    EXPECT_EQ(built.Get<engine::RectTransform>("Coins")->anchorMin, glm::vec2(1, 0.5f));

    engine::GameObject* icon = built.Find("Icon");
    // This has to be checked before the click below turns Icon on, or the later check would prove
    // nothing.
    EXPECT_FALSE(icon->activeSelf());
    auto* iconImage = icon->GetComponent<engine::UiImage>();
    ASSERT_NE(iconImage, nullptr);
    EXPECT_EQ(iconImage->sprite, engine::SpriteAtlas::Get().Find("coin"));
    EXPECT_FALSE(iconImage->raycastTarget);

    auto* button = built.Get<engine::Button>("Show");
    // Show names itself as the target and gets the UiImage on its own node. Comparing raw pointers
    // checks that it is the very same component, not an equal one.
    EXPECT_EQ(button->targetGraphic.get(), built.Get<engine::UiImage>("Show"));
    EXPECT_FLOAT_EQ(button->pressedScale, 0.9f);
    EXPECT_EQ(built.Get<engine::UiImage>("Show")->type, engine::ImageType::Sliced);
    button->onClick.Invoke();
    EXPECT_TRUE(icon->activeSelf()) << "the action reached the node it names";

    auto* flight = built.Get<engine::UiParticleEmitter>("Flight");
    EXPECT_EQ(flight->target.get(), built.Get<engine::RectTransform>("Icon"));
    ASSERT_EQ(flight->bursts.size(), 1u);
    EXPECT_EQ(flight->bursts[0].count, 3);
    // The pair [0.2, 0.4] is stored low then high, so y holds 0.4. A falling pair such as [0.5,
    // 0.1] is refused in the next test.
    EXPECT_FLOAT_EQ(flight->lifetime.y, 0.4f);

    // A second copy is its own tree.
    engine::GameObject* other = runtime.scene().CreateGameObject("copy 2");
    // Built after the first copy's Icon was turned on, yet its own Icon starts inactive: a click
    // in one copy does not change what the template builds next.
    engine::UiBuilt second = screen->Build(*other);
    EXPECT_NE(second.Find("Icon"), icon);
    EXPECT_FALSE(second.Find("Icon")->activeSelf());
    second.Get<engine::Button>("Show")->onClick.Invoke();
    EXPECT_TRUE(second.Find("Icon")->activeSelf());
}

TEST_F(UiTemplateTest, AMalformedFileIsRefusedNamingTheFileAndTheField) {
    struct Case {
        const char* children;  // the root's children
        // Dotted path that AssetError::field() must equal exactly. It starts at the nearest named
        // node, not at the root, and list entries go by index, as in A.button.onClick[0].do. A
        // node with a missing or repeated name is placed through its parent instead, as in
        // Root.children[1].name.
        const char* field;
    };
    // A few rows settle which field is blamed when several could be: anchor beside anchorMin
    // blames anchor, and the unknown action Explode, which has no target either, blames do.
    const Case cases[] = {
        {R"([{ "name": "A", "lable": {} }])", "A.lable"},
        {R"([{ "name": "A", "label": { "fontSize": "big" } }])", "A.label.fontSize"},
        {R"([{ "name": "A", "label": { "fontSize": 0 } }])", "A.label.fontSize"},
        {R"([{ "name": "A", "label": { "bold": true } }])", "A.label.bold"},
        {R"([{ "name": "A", "label": { "spriteSet": "Nope" } }])", "A.label.spriteSet"},
        {R"([{ "name": "A", "image": { "sprite": "unicorn" } }])", "A.image.sprite"},
        {R"([{ "name": "A", "image": { "type": "Tiled" } }])", "A.image.type"},
        {R"([{ "name": "A", "image": { "color": "red" } }])", "A.image.color"},
        {R"([{ "name": "A", "rect": { "size": [1, 2, 3] } }])", "A.rect.size"},
        {R"([{ "name": "A", "rect": { "width": 10 } }])", "A.rect.width"},
        {R"([{ "name": "A", "rect": { "anchor": [0, 0], "anchorMin": [0, 0] } }])",
         "A.rect.anchor"},
        {R"([{ "name": "A", "button": { "target": "Nobody" } }])", "A.button.target"},
        {R"([{ "name": "A", "button": { "onClick": [ { "do": "Explode" } ] } }])",
         "A.button.onClick[0].do"},
        {R"([{ "name": "A", "button": { "onClick": [ { "target": "A" } ] } }])",
         "A.button.onClick[0].do"},
        {R"([{ "name": "A", "button": { "onClick": [ { "do": "SetActive" } ] } }])",
         "A.button.onClick[0].target"},
        {R"([{ "name": "A", "emitter": { "lifetime": [0.5, 0.1] } }])", "A.emitter.lifetime"},
        {R"([{ "name": "A", "emitter": { "ease": "Wobbly" } }])", "A.emitter.ease"},
        {R"([{ "name": "A", "emitter": { "bursts": [ { "count": -1 } ] } }])",
         "A.emitter.bursts[0].count"},
        {R"([{ "name": "A", "canvas": { "referenceResolution": [0, 1920] } }])",
         "A.canvas.referenceResolution"},
        {R"([{ "label": {} }])", "Root.children[0].name"},
        {R"([{ "name": "A" }, { "name": "A" }])", "Root.children[1].name"},
        {R"([{ "name": "A", "children": {} }])", "A.children"},
        {R"([{ "name": "A", "active": 1 }])", "A.active"},
    };
    for (const Case& c : cases) {
        // Adds the row's JSON to any failure in this pass, since all rows share the same
        // assertions.
        SCOPED_TRACE(c.children);
        std::string text = std::string(R"({ "name": "Root", "children": )") + c.children + "}";
        try {
            Load(text);
            // Reached only when Load returns. It records the failure without leaving the loop, so
            // the remaining rows still run; an exception of another type would end the test here.
            ADD_FAILURE() << "accepted";
        } catch (const engine::AssetError& e) {
            EXPECT_EQ(e.path(), (folder.path() / "Screen.json").string());
            EXPECT_EQ(e.field(), c.field) << e.what();
        }
    }
}

TEST_F(UiTemplateTest, TheNodesCodeBindsAreRequiredWhenTheTemplateLoads) {
    auto screen = Load(kScreen);
    try {
        screen->Require<engine::Label>("Level");
        ADD_FAILURE() << "no node Level";
    } catch (const engine::AssetError& e) {
        // A missing node is reported by its bare name, with no component or key after it.
        EXPECT_EQ(e.field(), "Level");
    }
    try {
        screen->Require<engine::Button>("Coins");
        ADD_FAILURE() << "Coins has no button";
    } catch (const engine::AssetError& e) {
        EXPECT_EQ(e.field(), "Coins");
        // A missing component gives the same kind of field as a missing node, just the node's
        // name, so only the message tells the two apart.
        EXPECT_NE(std::string(e.what()).find("lacks"), std::string::npos) << e.what();
    }
}

}  // namespace
