// Long numbers in the pills and on the cards: a player at level 9999 with 999999 coins sees
// every level and coin label inside its box (so clear of the coin icon beside it), on the HUD
// and on the win and lose screens, on a tall phone and a small one.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/font_atlas.h"
#include "engine/render/screen.h"
#include "engine/scene/game_object.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game_manager.h"
#include "game/gui/gameplay_screen.h"
#include "game/gui/gui_manager.h"
#include "game/gui/gui_screen.h"
#include "game/gui/lose_screen.h"
#include "game/gui/win_screen.h"
#include "play/play_world.h"

namespace {

using game::GUIScreenType;

class NumbersFitTest : public test_support::PlayWorld {
  protected:
    // The widest line of the label's text against its box, in the label's own units.
    static void ExpectFits(const engine::Label* label, const std::string& where) {
        ASSERT_NE(label, nullptr) << where;
        auto* rt = label->GetComponent<engine::RectTransform>();
        engine::UiFrame f = rt->ComputeFrame(engine::Screen::width(), engine::Screen::height());
        const engine::TextLayout& layout = label->Layout(f.rectSize);
        EXPECT_LE(layout.size.x, f.rectSize.x) << where << ": \"" << label->text << "\"";
        EXPECT_EQ(layout.lineCount, 1) << where << ": \"" << label->text << "\"";
    }
    template <class T>
    T* Screen(GUIScreenType type) {
        game::GUIScreen* s = game::GUIManager::instance().GetGUIScreen(type, true, true);
        return s ? s->GetComponent<T>() : nullptr;
    }
};

TEST_F(NumbersFitTest, LevelNineThousandNineHundredNinetyNineAndSixDigitCoins) {
    if (!engine::FontAtlas::Get().loaded()) GTEST_SKIP() << "no font";
    struct Size {
        int width, height;
    };
    for (Size size : {Size{1080, 2400}, Size{720, 1280}, Size{320, 568}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        savedRecord = game::PlayerProgress{};
        savedRecord->Level = 9998;
        savedRecord->coins = 999999;
        onWorldMade = [size] { engine::Screen::SetSize(size.width, size.height); };
        Start({Level(game::DiceGameplayType::Classic, 5)});
        runtime->Step();
        auto* hud = Screen<game::GameplayScreen>(GUIScreenType::Gameplay);
        ASSERT_NE(hud, nullptr);
        ASSERT_EQ(hud->levelText->text, "Level 9999");
        ExpectFits(hud->levelText.get(), "HUD level");
        ExpectFits(hud->coinsText.get(), "HUD coins");
        auto* lose = Screen<game::LoseScreen>(GUIScreenType::GameoverLose);
        runtime->Step();
        ExpectFits(lose->levelText.get(), "lose level");
        ExpectFits(lose->coinsText.get(), "lose coins");
        auto* win = Screen<game::WinScreen>(GUIScreenType::GameoverWin);
        runtime->Step();
        ExpectFits(win->levelText.get(), "win level");
        ExpectFits(win->coinsText.get(), "win coins");
        TearDown();
        SetUp();
    }
}

}  // namespace
