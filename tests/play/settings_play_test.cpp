// The settings panel in the real game, pressed as a player would: the HUD's gear opens it over
// a running level (nothing pauses, no tap reaches the tower), each toggle flips and saves its
// setting at once and silences its output, the state hook lists what takes taps, and a saved
// choice is back after a restart of the program; the language row switches every text at once
// and its choice outlasts the program, ahead of the system's languages.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/host/state_snapshot.h"
#include "app/autoplay/tap_points.h"
#include "engine/render/screen.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/platform/files/preferences.h"
#include "engine/text/texts.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_event_dispatcher.h"
#include "game/core/comfort_settings.h"
#include "game/core/game_manager.h"
#include "game/core/gui_configuration.h"
#include "game/core/player_progress_helper.h"
#include "game/gui/gui_manager.h"
#include "game/gui/gui_screen.h"
#include "game/gui/language_choice.h"
#include "game/gui/settings_screen.h"
#include "game/level/block.h"
#include "game/level/floor.h"
#include "game/level/tower.h"
#include "play/sound_world.h"

namespace {

using game::GUIScreenType;

class SettingsPlayTest : public test_support::SoundWorld {
  protected:
    app::StateSnapshot Snapshot() const {
        return app::TakeStateSnapshot(engine::Screen::width(), engine::Screen::height());
    }
    std::vector<std::string> ButtonNames() const {
        std::vector<std::string> names;
        for (const auto& b : Snapshot().buttons) names.push_back(b.name);
        return names;
    }
    // Presses the named button where the hook says it takes taps.
    void PressButton(const std::string& name) {
        for (const auto& b : Snapshot().buttons)
            if (b.name == name) {
                Press(b.tap);
                runtime->Advance(0.3f);  // past the double-tap lock and the panel's fade
                return;
            }
        ADD_FAILURE() << name << " takes no tap now";
    }
    game::SettingsScreen* panel() const {
        for (const auto& s : game::GUIManager::instance().AllOpenedUIScreens)
            if (s && s->GUIScreenType == GUIScreenType::Settings)
                return s->GetComponent<game::SettingsScreen>();
        return nullptr;
    }
    game::PlayerProgress Saved() const {
        return game::PlayerProgressHelper::ReadPlayerProgress<game::PlayerProgress>();
    }
};

bool Has(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

TEST_F(SettingsPlayTest, TheGearOpensThePanelAndEachToggleSwitchesAndSavesItsSetting) {
    StartLevel();
    std::vector<std::string> names = ButtonNames();
    EXPECT_TRUE(Has(names, "SettingsButton"));
    EXPECT_FALSE(Has(names, "MusicToggle"));
    PressButton("SettingsButton");
    ASSERT_NE(panel(), nullptr);
    names = ButtonNames();
    for (const char* toggle : {"MusicToggle", "SoundToggle", "HapticsToggle", "SettingsClose"})
        EXPECT_TRUE(Has(names, toggle)) << toggle;
    EXPECT_FALSE(Has(names, "SettingsButton")) << "the panel covers the HUD";
    EXPECT_TRUE(Snapshot().blocks.empty()) << "no block takes a tap under the panel";
    EXPECT_EQ(manager().GameState(), game::GameState::Gameplay) << "nothing pauses";

    struct Case {
        const char* toggle;
        bool game::PlayerProgress::*setting;
        game::SettingsScreen::Toggle game::SettingsScreen::*shown;
    };
    for (const Case& c :
         {Case{"MusicToggle", &game::PlayerProgress::musicOn, &game::SettingsScreen::music},
          Case{"SoundToggle", &game::PlayerProgress::sfxOn, &game::SettingsScreen::sound},
          Case{"HapticsToggle", &game::PlayerProgress::hapticOn, &game::SettingsScreen::haptics}}) {
        SCOPED_TRACE(c.toggle);
        PressButton(c.toggle);
        EXPECT_FALSE(manager().Progress.*c.setting);
        EXPECT_FALSE(Saved().*c.setting) << "saved at once";
        EXPECT_EQ(((*panel()).*c.shown).state->text, "OFF");
        PressButton(c.toggle);
        EXPECT_TRUE(manager().Progress.*c.setting);
        EXPECT_TRUE(Saved().*c.setting);
        EXPECT_EQ(((*panel()).*c.shown).state->text, "ON");
    }

    // Music off is heard at once: the loop fades out, and comes back when switched on.
    PressButton("MusicToggle");
    EXPECT_EQ(audio->record->music, nullptr);
    PressButton("MusicToggle");
    EXPECT_NE(audio->record->music, nullptr);
    // Sounds off: the next button press is silent.
    PressButton("SoundToggle");
    const size_t played = audio->record->played.size();
    PressButton("HapticsToggle");
    EXPECT_EQ(audio->record->played.size(), played);
    PressButton("HapticsToggle");
    PressButton("SoundToggle");
    PressButton("HapticsToggle");  // the click heard once sounds are on again
    EXPECT_GT(audio->record->played.size(), played);
    PressButton("HapticsToggle");

    PressButton("SettingsClose");
    runtime->Advance(0.5f);
    EXPECT_EQ(panel(), nullptr);
    EXPECT_TRUE(Has(ButtonNames(), "SettingsButton"));
    EXPECT_FALSE(Snapshot().blocks.empty());
}

TEST_F(SettingsPlayTest, NoTapOnThePanelReachesTheTower) {
    StartLevel();
    const int before = BlocksStanding();
    PressButton("SettingsButton");
    ASSERT_NE(panel(), nullptr);
    // Every standing block, pressed where a bare tower would take it or refuse it with a
    // shake (but not where the panel's own buttons are: those take the tap).
    const int failures = haptics->counts->failures;
    int pressed = 0;
    std::vector<game::Block*> standing;
    for (int f = 0; f < tower()->floorCount(); ++f)
        for (game::Block* block : tower()->floor(f)->Blocks()) standing.push_back(block);
    for (game::Block* block : standing) {
        auto at = app::TapPointOf(block->gameObject());
        if (!at ||
            engine::UiEventDispatcher::Raycast(*engine::Scene::Active(), *at,
                                               engine::Screen::width(), engine::Screen::height())
                .button)
            continue;
        Press(*at);
        runtime->Advance(0.3f);
        ++pressed;
    }
    EXPECT_GT(pressed, 2);
    EXPECT_NE(panel(), nullptr);
    EXPECT_EQ(BlocksStanding(), before);
    EXPECT_EQ(haptics->counts->failures, failures) << "no refusal: no tap reached a block";
}

TEST_F(SettingsPlayTest, ASwitchedOffSettingIsStillOffAfterARestartOfTheProgram) {
    StartLevel();
    PressButton("SettingsButton");
    PressButton("MusicToggle");
    PressButton("HapticsToggle");
    // The program ends without another save: the toggles saved already.
    game::PlayerProgress kept = Saved();
    runtime.reset();
    savedRecord = kept;
    StartLevel();
    EXPECT_FALSE(manager().Progress.musicOn);
    EXPECT_TRUE(manager().Progress.sfxOn);
    EXPECT_FALSE(manager().Progress.hapticOn);
    EXPECT_EQ(audio->record->music, nullptr);
    EXPECT_EQ(audio->record->musicChanges, 0);
    PressButton("SettingsButton");
    EXPECT_EQ(panel()->music.state->text, "OFF");
    EXPECT_EQ(panel()->sound.state->text, "ON");
    EXPECT_EQ(panel()->haptics.state->text, "OFF");
}

TEST_F(SettingsPlayTest, TheLanguageRowSwitchesEveryTextAtOnceAndItsChoiceOutlastsTheProgram) {
    struct Restore {
        ~Restore() { engine::Texts::SetLanguage("en"); }
    } restore;
    StartLevel();
    game::LanguageChoice::ApplyAtStart({"fr-FR", "en-US"});  // nothing stored: the system's
    runtime->Step();
    auto shown = [&](const std::string& text) {
        const std::vector<std::string> labels = Snapshot().labels;
        return std::find(labels.begin(), labels.end(), text) != labels.end();
    };
    EXPECT_EQ(Snapshot().language, "fr");
    EXPECT_TRUE(shown("Niveau 1"));
    PressButton("SettingsButton");
    EXPECT_TRUE(shown("RÉGLAGES"));
    EXPECT_TRUE(shown("Français"));
    // After French comes English (the tables' order: English, German, Spanish, French), then German.
    PressButton("LanguageToggle");
    PressButton("LanguageToggle");
    EXPECT_EQ(engine::Texts::Language(), "de");
    for (const char* text : {"Level 1", "EINSTELLUNGEN", "Deutsch", "AN", "FERTIG"})
        EXPECT_TRUE(shown(text)) << text;
    EXPECT_FALSE(shown("RÉGLAGES"));
    EXPECT_EQ(engine::Preferences::GetString(game::LanguageChoice::kPreferenceKey), "de");

    // A new run (each world has its own data folder: the stored choice put back as the file
    // kept it): the choice wins over the system's French; one no table has does not.
    runtime.reset();
    engine::Texts::SetLanguage("en");
    StartLevel();
    engine::Preferences::SetString(game::LanguageChoice::kPreferenceKey, "de");
    game::LanguageChoice::ApplyAtStart({"fr-FR"});
    EXPECT_EQ(engine::Texts::Language(), "de");
    engine::Preferences::SetString(game::LanguageChoice::kPreferenceKey, "tlh");
    game::LanguageChoice::ApplyAtStart({"es-MX", "fr"});
    EXPECT_EQ(engine::Texts::Language(), "es");
}

TEST_F(SettingsPlayTest, TheComfortRowsSwitchAtOnceAndTheirChoiceOutlastsTheProgram) {
    StartLevel();
    PressButton("SettingsButton");
    ASSERT_NE(panel(), nullptr);
    engine::Label* title = nullptr;
    for (const auto& object : engine::Scene::Active()->objects())
        if (object->name() == "Title" && object->activeInHierarchy())
            title = object->GetComponent<engine::Label>();
    ASSERT_NE(title, nullptr);
    const float designed = title->fontSize;
    EXPECT_FALSE(Snapshot().reducedMotion);
    EXPECT_FALSE(Snapshot().largerText);

    PressButton("MotionToggle");
    EXPECT_TRUE(Snapshot().reducedMotion) << "on at once";
    EXPECT_EQ(panel()->reducedMotion.state->text, "ON");
    PressButton("TextSizeToggle");
    EXPECT_TRUE(Snapshot().largerText);
    EXPECT_EQ(panel()->largerText.state->text, "ON");
    title->Layout({4000.0f, 400.0f});  // room enough: it draws at the larger size
    EXPECT_FLOAT_EQ(title->FittedFontSize(),
                    designed * game::GUIConfiguration::instance().largerTextScale)
        << "the open panel's texts grow at once";
    EXPECT_EQ(manager().Progress, Saved()) << "kept beside the save, not in it";
    const int motion = engine::Preferences::GetInt(game::ComfortSettings::kReducedMotionKey);
    const int larger = engine::Preferences::GetInt(game::ComfortSettings::kLargerTextKey);

    // A new run (its own data folder: the preferences put back as the file kept them).
    runtime.reset();
    StartLevel();
    EXPECT_FALSE(Snapshot().reducedMotion);
    engine::Preferences::SetInt(game::ComfortSettings::kReducedMotionKey, motion);
    engine::Preferences::SetInt(game::ComfortSettings::kLargerTextKey, larger);
    game::ComfortSettings::ApplyAtStart();
    EXPECT_TRUE(Snapshot().reducedMotion);
    EXPECT_TRUE(Snapshot().largerText);
    PressButton("SettingsButton");
    PressButton("MotionToggle");
    PressButton("TextSizeToggle");
    EXPECT_FALSE(Snapshot().reducedMotion);
    EXPECT_FALSE(Snapshot().largerText);
    EXPECT_EQ(panel()->reducedMotion.state->text, "OFF");
}

}  // namespace
