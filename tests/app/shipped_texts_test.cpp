// The shipped string tables against the game that uses them: every key in every language (or
// said to fall back), no key that neither a screen, the game's code nor the page uses, and
// every character of every text in the font.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "app/recipes/game_templates.h"
#include "app/scene/level_checks.h"
#include "engine/render/font_atlas.h"
#include "engine/text/text_key.h"
#include "engine/text/texts.h"
#include "game/core/configuration.h"
#include "game/core/core_test_env.h"

namespace {

namespace fs = std::filesystem;

std::string PageSource() {
    std::ifstream in(fs::path(DICETOWER_ASSETS_DIR) / ".." / "web" / "index.html");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class ShippedTextsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        game::Configuration::SetAssetsRoot(DICETOWER_ASSETS_DIR);
        engine::FontAtlas::SetAssetsDir(DICETOWER_ASSETS_DIR);
        app::RegisterGameTemplates();
    }
    testenv::CoreEnvironment env;
};

TEST_F(ShippedTextsTest, EveryKeyIsInEveryLanguage) {
    std::vector<std::string> codes;
    for (const engine::TextTable& t : engine::Texts::Languages()) codes.push_back(t.code());
    EXPECT_EQ(codes, (std::vector<std::string>{"en", "de", "es", "fr"}));
    for (const engine::TextGap& gap : engine::Texts::Gaps())
        ADD_FAILURE() << gap.path << ": " << gap.key << ": " << gap.problem;
}

TEST_F(ShippedTextsTest, NoLanguageDefinesAKeyNothingUses) {
    // The page's own texts go into web/index.html at its build; the page names each.
    const std::string page = PageSource();
    ASSERT_FALSE(page.empty());
    const std::set<std::string>& used = engine::UsedTextKeys();
    for (const std::string& key : engine::Texts::Keys()) {
        if (key.starts_with("page."))
            EXPECT_NE(page.find('"' + key.substr(5) + '"'), std::string::npos)
                << key << " is not named by web/index.html";
        else
            EXPECT_TRUE(used.contains(key)) << key << " is used by no screen and no code";
    }
}

TEST_F(ShippedTextsTest, TheFontDrawsEveryCharacterOfEveryLanguage) {
    if (!engine::FontAtlas::Get().loaded()) GTEST_SKIP() << "no font";
    for (const std::string& line : app::MissingGlyphs()) ADD_FAILURE() << line;
}

}  // namespace
