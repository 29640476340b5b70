// The screen manager: screens open and close with the game state, a screen already open is
// handed back untouched, a close and a reopen in one frame overlap for the fade-out, delayed
// closes, an input lock held until the fade-out is over, the restart path's lose screen made
// and closed in one frame, and the error text of a missing template.
#include "game/gui/gui_manager.h"

#include <gtest/gtest.h>

#include "engine/platform/system/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/templates.h"
#include "engine/time/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "game/core/game_state.h"
#include "game/core/gui_configuration.h"
#include "game/core/bus.h"
#include "game/gui/gui_screen.h"
#include "game/gui/screens_world.h"

namespace {

using game::GameState;
using game::GUIManager;
using game::GUIScreen;
using game::GUIScreenType;

// Fixture with a runtime, one GUIManager and three bare templates, but no game manager, so each
// test broadcasts the state changes itself. Every template reports its open and close events into
// `events`, which makes their order testable.
class GuiManagerTest : public test_support::BusTest {
  protected:
    void SetUp() override {
        BusTest::SetUp();
        runtime = std::make_unique<engine::Runtime>();
        game::GUIConfiguration list;
        // The manager looks a screen up by type here and gets the template's name from the entry,
        // so these names must match the ones registered below. Tutorial stays out of the list
        // because the last test needs a type without an entry.
        list.AllGUIScreens = {{"TestHud", GUIScreenType::Gameplay},
                              {"TestWin", GUIScreenType::GameoverWin},
                              {"TestLose", GUIScreenType::GameoverLose}};
        game::GUIConfiguration::SetInstance(list);
        for (const char* name : {"TestHud", "TestWin", "TestLose"})
            engine::Templates::Register(name, [this, name](engine::GameObject& root) {
                root.AddComponent<engine::Canvas>();
                auto* screen = root.AddComponent<GUIScreen>();
                screen->GUIScreenType = std::string(name) == "TestHud" ? GUIScreenType::Gameplay
                                        : std::string(name) == "TestWin"
                                            ? GUIScreenType::GameoverWin
                                            : GUIScreenType::GameoverLose;
                // An arbitrary value that a test later finds on the canvas, which shows that
                // opening copies SortOrder there.
                screen->SortOrder = 42;
                // Read when a screen is made, not when the template is registered, so a test can
                // still set lockInput after SetUp, as long as it does so before the opening.
                screen->LockInputWhileOpen = lockInput;
                // The waits in the tests are built around this time: 0.2 s and 0.25 s fall inside
                // the fade-out, 0.35 s falls just past it.
                screen->CloseAnimTime = 0.3f;
                screen->PreOpenEvent.AddListener(
                    [this, name] { events.push_back(std::string(name) + " pre-open"); });
                screen->PostOpenEvent.AddListener(
                    [this, name] { events.push_back(std::string(name) + " post-open"); });
                screen->PreCloseEvent.AddListener(
                    [this, name] { events.push_back(std::string(name) + " pre-close"); });
                screen->PostCloseEvent.AddListener(
                    [this, name] { events.push_back(std::string(name) + " post-close"); });
            });
        log = runtime->scene().CreateGameObject("log")->AddComponent<test_support::BusLog>();
        manager = runtime->scene().CreateGameObject("GUIManager")->AddComponent<GUIManager>();
    }
    void TearDown() override {
        // The scene goes first, so its components are gone before the configuration instances are
        // reset.
        runtime.reset();
        game::Configuration::ResetInstancesForTests();
        BusTest::TearDown();
    }
    void Enter(GameState next, GameState previous) {
        game::Bus<game::Message::PreGameStateChange>::Broadcast(next, previous);
    }
    // Counts screens that are open or still fading out; only those already marked for destruction
    // are left out. Listed() drops a screen as soon as its closing starts, so the two differ
    // during a fade-out.
    int Live(GUIScreenType type) const {
        int n = 0;
        for (const auto& go : runtime->scene().objects())
            if (auto* s = go->GetComponent<GUIScreen>();
                s && !go->IsDestroying() && s->GUIScreenType == type)
                ++n;
        return n;
    }
    std::vector<GUIScreenType> Listed() const {
        std::vector<GUIScreenType> types;
        for (const auto& s : manager->AllOpenedUIScreens) types.push_back(s->GUIScreenType);
        return types;
    }

    std::unique_ptr<engine::Runtime> runtime;
    // Both pointers belong to the scene and end with the runtime.
    GUIManager* manager = nullptr;
    test_support::BusLog* log = nullptr;
    bool lockInput = false;
    std::vector<std::string> events;
};

TEST_F(GuiManagerTest, ScreensOpenWithTheStateTheyBelongToAndCloseWhenItIsLeft) {
    Enter(GameState::Menu, GameState::Menu);
    // Neither Menu nor PreGameplay has a screen in the list, so nothing may open.
    Enter(GameState::PreGameplay, GameState::Menu);
    EXPECT_TRUE(Listed().empty());

    Enter(GameState::Gameplay, GameState::PreGameplay);
    ASSERT_EQ(Listed(), (std::vector<GUIScreenType>{GUIScreenType::Gameplay}));
    // Kept for the checks after the HUD has left the list. The object lives until its fade-out
    // ends, so the pointer must not be used after the second Advance.
    GUIScreen* hud = manager->AllOpenedUIScreens[0].get();
    EXPECT_EQ(hud->canvasOf()->sortingOrder, 42);
    EXPECT_FLOAT_EQ(hud->viewGroup()->alpha, 0.0f);
    EXPECT_TRUE(hud->viewGroup()->interactable) << "touches are taken from the start";
    EXPECT_TRUE(hud->viewGroup()->blocksRaycasts);
    runtime->Advance(0.35f);
    EXPECT_FLOAT_EQ(hud->viewGroup()->alpha, 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"TestHud pre-open", "TestHud post-open"}));

    // One broadcast does both halves: the win screen enters the list and the HUD leaves it, with
    // no frame in between.
    Enter(GameState::GameOverWin, GameState::Gameplay);
    EXPECT_EQ(Listed(), (std::vector<GUIScreenType>{GUIScreenType::GameoverWin}));
    EXPECT_FALSE(hud->viewGroup()->interactable) << "closing: no touches at once";
    EXPECT_EQ(Live(GUIScreenType::Gameplay), 1) << "the HUD fades out first";
    runtime->Advance(0.35f);
    EXPECT_EQ(Live(GUIScreenType::Gameplay), 0);

    Enter(GameState::PreGameplay, GameState::GameOverWin);
    EXPECT_TRUE(Listed().empty());
    runtime->Advance(0.35f);
    EXPECT_EQ(Live(GUIScreenType::GameoverWin), 0);

    manager->RemoveGUIScreen(GUIScreenType::GameoverLose);  // nothing open: nothing happens
    EXPECT_TRUE(Listed().empty());
}

TEST_F(GuiManagerTest, AnOpenScreenIsHandedBackUntouchedAndAReopenInOneFrameMakesASecondCopy) {
    GUIScreen* hud = manager->GetGUIScreen(GUIScreenType::Gameplay, true, true);
    runtime->Advance(0.35f);
    // Puts the alpha at 0 on a screen that is fully open. If the next call set the screen up
    // again, a new fade-in would bring it back to 1.
    hud->ForceVisibility(false);
    EXPECT_EQ(manager->GetGUIScreen(GUIScreenType::Gameplay, true, true), hud);
    runtime->Advance(0.35f);
    EXPECT_FLOAT_EQ(hud->viewGroup()->alpha, 0.0f) << "no second set-up, no second fade-in";
    // The pre-open and post-open of the first opening, and nothing since.
    EXPECT_EQ(events.size(), 2u);

    // Takes the HUD out of the list at once, so the request that follows finds none open and makes
    // a new one beside the fading copy.
    manager->RemoveGUIScreen(GUIScreenType::Gameplay);
    GUIScreen* second = manager->GetGUIScreen(GUIScreenType::Gameplay, true, true);
    EXPECT_NE(second, hud);
    EXPECT_EQ(Live(GUIScreenType::Gameplay), 2);
    runtime->Advance(0.2f);
    EXPECT_EQ(Live(GUIScreenType::Gameplay), 2) << "both while the first fades out";
    // 0.2 + 0.15 = 0.35 s, past the first copy's 0.3 s fade-out.
    runtime->Advance(0.15f);
    EXPECT_EQ(Live(GUIScreenType::Gameplay), 1);
    // The end of the first copy must not take the second one's entry out of the list, though both
    // have the same type.
    EXPECT_EQ(manager->GetGUIScreen(GUIScreenType::Gameplay, true, true), second);
}

TEST_F(GuiManagerTest, ClosePopupWithADelayWaitsAndWithNoneClosesAtOnce) {
    struct Case {
        float delay;
        float closingStartsAfter;  // seconds
    };
    // A negative delay counts as none. The cases share one runtime and one manager, so each has to
    // clean up for the next.
    for (Case c : {Case{0.0f, 0.0f}, Case{-1.0f, 0.0f}, Case{0.5f, 0.5f}}) {
        SCOPED_TRACE(c.delay);
        events.clear();
        GUIScreen* screen = manager->GetGUIScreen(GUIScreenType::GameoverLose, true, true);
        runtime->Advance(0.35f);
        // The Ref turns false once the screen is destroyed, which the raw pointer cannot show.
        engine::Ref<GUIScreen> ref(screen);
        screen->ClosePopup(c.delay);
        if (c.closingStartsAfter > 0) {
            // For the 0.5 s case this stops at 0.45 s, still open; the 0.1 s below leads to 0.55
            // s, when closing has begun but its 0.3 s fade is not over.
            runtime->Advance(c.closingStartsAfter - 0.05f);
            EXPECT_TRUE(screen->viewGroup()->interactable) << "still open";
            EXPECT_EQ(events.back(), "TestLose post-open");
            runtime->Advance(0.1f);
        }
        // Without a delay no frame has run since ClosePopup, so the closing must have started
        // inside that call.
        EXPECT_EQ(events.back(), "TestLose pre-close");
        EXPECT_FALSE(screen->viewGroup()->interactable);
        runtime->Advance(0.35f);
        EXPECT_EQ(events.back(), "TestLose post-close");
        runtime->Step();
        EXPECT_FALSE(ref) << "destroyed after its fade-out";
        // The screen was closed through itself and not through RemoveGUIScreen; emptying the list
        // makes the next case start with a new screen.
        manager->AllOpenedUIScreens.clear();
    }
}

TEST_F(GuiManagerTest, AScreenThatLocksInputHoldsTheLockThroughItsWholeFadeOut) {
    lockInput = true;
    // The lock is sent during the opening itself: the check below runs before any frame.
    Enter(GameState::GameOverWin, GameState::Gameplay);
    EXPECT_EQ(log->Lines("LockInput"), (std::vector<std::string>{"LockInput(1)"}));
    runtime->Advance(1.0f);
    Enter(GameState::PreGameplay, GameState::GameOverWin);
    runtime->Advance(0.25f);
    EXPECT_EQ(log->Lines("LockInput"), (std::vector<std::string>{"LockInput(1)"}))
        << "still fading out";
    EXPECT_EQ(Live(GUIScreenType::GameoverWin), 1);
    // Emptied 0.25 s into the fade-out, so the last 0.1 s shows only what the end of the closing
    // sends.
    events.clear();
    log->lines.clear();
    // The release comes after the post-close event, in the same step.
    auto* screen =
        manager->AllOpenedUIScreens.empty() ? nullptr : manager->AllOpenedUIScreens[0].get();
    EXPECT_EQ(screen, nullptr);
    runtime->Advance(0.1f);
    EXPECT_EQ(events, (std::vector<std::string>{"TestWin post-close"}));
    EXPECT_EQ(log->Lines("LockInput"), (std::vector<std::string>{"LockInput(0)"}));
}

TEST_F(GuiManagerTest, TheRestartPathMakesAndClosesTheLoseScreenInOneFrame) {
    lockInput = true;
    Enter(GameState::Gameplay, GameState::PreGameplay);
    runtime->Advance(0.5f);
    // The HUD took its own lock when it opened. That line is dropped here, which is why the final
    // list has one lock but two releases.
    log->lines.clear();
    events.clear();
    // What a restart from the HUD broadcasts: GameOverLose, then PreGameplay at once.
    Enter(GameState::GameOverLose, GameState::Gameplay);
    Enter(GameState::PreGameplay, GameState::GameOverLose);
    EXPECT_TRUE(Listed().empty());
    EXPECT_EQ(Live(GUIScreenType::GameoverLose), 1);
    // The manager opens first, then closes.
    EXPECT_EQ(events, (std::vector<std::string>{"TestLose pre-open", "TestHud pre-close",
                                                "TestLose pre-close"}));
    EXPECT_EQ(log->Lines("LockInput"), (std::vector<std::string>{"LockInput(1)"}));
    runtime->Advance(0.35f);
    EXPECT_EQ(Live(GUIScreenType::GameoverLose), 0);
    EXPECT_EQ(Live(GUIScreenType::Gameplay), 0);
    // Each screen gave back its own lock; the lose screen never reported itself open.
    EXPECT_EQ(log->Lines("LockInput"),
              (std::vector<std::string>{"LockInput(1)", "LockInput(0)", "LockInput(0)"}));
    // It began to close before its fade-in was over, so the post-open event must not come late
    // either.
    EXPECT_EQ(std::count(events.begin(), events.end(), "TestLose post-open"), 0);
}

TEST_F(GuiManagerTest, AScreenWithoutATemplateIsLoggedAndAbsent) {
    // Has to exist before the calls whose error text it collects.
    engine::ScopedLogCapture capture;
    EXPECT_EQ(manager->GetGUIScreen(GUIScreenType::Tutorial, true, true), nullptr);
    EXPECT_TRUE(capture.Contains("No GUIScreen prefab with _panelType: Tutorial"))
        << (capture.lines().empty() ? "" : capture.lines().back());
    EXPECT_TRUE(Listed().empty());

    // Listed, but its template was never registered.
    engine::Templates::Unregister("TestWin");
    EXPECT_EQ(manager->GetGUIScreen(GUIScreenType::GameoverWin, true, true), nullptr);
    EXPECT_TRUE(capture.Contains("No GUIScreen prefab with _panelType: GameoverWin"));
    EXPECT_TRUE(Listed().empty());
}

}  // namespace
