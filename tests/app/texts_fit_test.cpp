// Every text of every language in its box, on a small phone, a common one and a tall one: each
// screen's labels with every text they can show (their own key's, or what the game's code puts
// there: "Level 9999", 999,999 coins in the language's grouping, both settings states, both
// rule cards, both dead-end lines, every language's name) on one line, or wrapped inside the
// box where the label wraps; as designed and with the larger-text setting on.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/recipes/game_templates.h"
#include "engine/render/font_atlas.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/scene/templates.h"
#include "engine/text/texts.h"
#include "engine/time/runtime.h"
#include "engine/ui/label.h"
#include "engine/ui/text_scale.h"
#include "engine/ui/ui_tree.h"
#include "game/core/configuration.h"
#include "game/core/core_test_env.h"
#include "game/core/gui_configuration.h"

namespace {

using engine::Texts;

// Switches on the object and its whole subtree, parents before children, so that labels which
// start hidden are measured with the rest.
void ActivateAll(engine::GameObject* go) {
    go->SetActive(true);
    for (engine::Transform* child : go->transform()->children()) ActivateAll(child->gameObject());
}

// What the game's code shows in the labels it fills, by node name, in the current language.
std::map<std::string, std::vector<std::string>> CodeTexts() {
    // The level goes in as a ready string, so it is measured as the plain digits 9999, while the
    // coins go through Texts::Number for the language's own grouping.
    const std::string level = Texts::Format("hud.level", {{"n", std::string("9999")}});
    const std::string coins = Texts::Number(999999);
    std::vector<std::string> names;
    // Names of all languages are collected whatever the current one is, because the one
    // LanguageName label can show any of them.
    for (const engine::TextTable& t : Texts::Languages()) names.push_back(t.name());
    const std::vector<std::string> combo = {Texts::Format("hud.combo", {{"n", 99}})};
    const std::vector<std::string> onOff = {Texts::Get("settings.on"), Texts::Get("settings.off")};
    // The keys must match the scene's node names exactly. A label whose name is not listed is
    // measured only with its own key or text, and a name used on several screens gets the same
    // texts on each.
    return {
        {"LevelText", {level}},
        {"CoinsText", {coins}},
        {"ComboText1", combo},
        {"ComboText2", combo},
        {"ComboText3", combo},
        {"RerollPrice", {Texts::Format("hud.rerollPrice", {{"n", 99}})}},
        {"SubtractCoinsText", {Texts::Format("hud.spend", {{"n", 99}})}},
        {"DeadEndText", {Texts::Get("hud.deadEnd.restart"), Texts::Get("hud.deadEnd.reroll")}},
        {"MusicState", onOff},
        {"SoundState", onOff},
        {"HapticsState", onOff},
        {"LanguageName", names},
        {"TitleText", {Texts::Get("ruleCard.reroll.title"), Texts::Get("ruleCard.doubleCoding.title")}},
        {"BodyText", {Texts::Get("ruleCard.reroll.text"), Texts::Get("ruleCard.doubleCoding.text")}},
        {"PaidText", {Texts::Format("win.paid", {{"coins", 999}})}},
        {"RewardText", {Texts::Format("win.chest", {{"coins", 999}})}},
    };
}

TEST(TextsFitTest, EveryTextOfEveryLanguageFitsItsBoxOnEveryPhone) {
    // Without a font there are no glyph widths to measure, so the test reports itself skipped
    // instead of passed.
    if (!engine::FontAtlas::Get().loaded()) GTEST_SKIP() << "no font";
    testenv::CoreEnvironment env;
    game::Configuration::SetAssetsRoot(DICETOWER_ASSETS_DIR);
    struct Phone {
        int w, h;
    };
    // As designed and with the larger-text setting on.
    for (float scale : {1.0f, game::GUIConfiguration::instance().largerTextScale})
        for (Phone phone : {Phone{320, 568}, Phone{720, 1280}, Phone{1080, 2400}}) {
            // Two text scales times three phones make six rounds. Each has its own Runtime, so no
            // object of one round is still in the scene of the next.
            engine::Runtime runtime;
            app::RegisterGameTemplates();
            engine::Screen::SetSize(phone.w, phone.h);
            engine::TextScale::Set(scale);
            for (const engine::TextTable& language : Texts::Languages()) {
                // The language must be switched before CodeTexts runs, since that reads its
                // strings in the current language.
                ASSERT_TRUE(Texts::SetLanguage(language.code()));
                const auto codeTexts = CodeTexts();
                for (const game::GUIScreenEntry& entry :
                     game::GUIConfiguration::instance().AllGUIScreens) {
                    SCOPED_TRACE(language.code() + " " + entry.templateName + " at " +
                                 std::to_string(phone.w) + "x" + std::to_string(phone.h) +
                                 ", text scale " + std::to_string(scale));
                    engine::GameObject* screen = engine::Templates::Instantiate(entry.templateName);
                    ASSERT_NE(screen, nullptr);
                    // The frame comes before ActivateAll, so whatever a screen hides during its
                    // first frame is switched on again before the nodes are collected.
                    runtime.Step();
                    ActivateAll(screen);
                    std::vector<engine::UiNode> nodes;
                    engine::CollectUiNodes(runtime.scene(), phone.w, phone.h, nodes);
                    for (const engine::UiNode& node : nodes) {
                        auto* label = node.object->GetComponent<engine::Label>();
                        if (!label) continue;
                        const std::string& name = node.object->name();
                        std::vector<std::string> texts;
                        // Both placeholders are offered to each key, as a text may use either one
                        // or neither.
                        if (!label->key.empty())
                            texts.push_back(Texts::Format(label->key, {{"coins", 999}, {"n", 99}}));
                        if (auto it = codeTexts.find(name); it != codeTexts.end())
                            texts.insert(texts.end(), it->second.begin(), it->second.end());
                        // The label's own literal counts only when neither its key nor CodeTexts
                        // gave a text. With none of the three, the check below fails and names the
                        // label to add.
                        if (texts.empty() && !label->text.empty()) texts.push_back(label->text);
                        EXPECT_FALSE(texts.empty())
                            << name
                            << ": a label with no key and no text: add what the code shows "
                               "in it to CodeTexts";
                        const glm::vec2 box = node.frame.rectSize;
                        for (const std::string& text : texts) {
                            // This replaces what the label showed, so its key and text have to be
                            // read before the loop starts.
                            label->SetLiteral(text);
                            const engine::TextLayout& layout = label->Layout(box);
                            // The half unit of slack absorbs rounding in the measured width.
                            EXPECT_LE(layout.size.x, box.x + 0.5f)
                                << name << ": \"" << text << "\"";
                            // A wrapping label may take several lines as long as their total
                            // height stays in the box; any other label must stay on exactly one
                            // line.
                            if (label->wordWrap)
                                EXPECT_LE(layout.size.y, box.y + 0.5f)
                                    << name << ": \"" << text << "\"";
                            else
                                EXPECT_EQ(layout.lineCount, 1) << name << ": \"" << text << "\"";
                        }
                    }
                    // The extra frame lets the destruction take effect, so the next screen's nodes
                    // are collected without this one's labels among them.
                    engine::Destroy(screen);
                    runtime.Step();
                }
            }
        }
}

}  // namespace
