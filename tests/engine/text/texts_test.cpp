// The string tables: numbers in each language's digit grouping, a translation falling back to
// English where it lacks a text or breaks its marks, the language picked from a list of
// preferred ones, a malformed table refused with its file and field, and keyed labels that
// follow a change of language.
#include "engine/text/texts.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/text/text_key.h"
#include "engine/time/runtime.h"
#include "engine/ui/label.h"

namespace {

namespace fs = std::filesystem;
using engine::Texts;

// Gives each test its own folder holding a sound English table and a French one with deliberate
// gaps. Texts is reached through static calls, not through a member here, so each test loads its
// folder before asking for anything.
class TextsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test's name is part of the path, so tests of this fixture running side by side don't
        // share a folder. Clearing it first removes what an interrupted run left behind.
        dir = fs::temp_directory_path() /
              ("dicetower-texts-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        Write("en.json", R"({"name": "English", "digitGroup": ",", "groupFrom": 4, "texts": {
            "hud.level": "Level {n}", "win.chest": "The chest paid {coins}!", "ok": "OK"}})");
        Write("fr.json", R"({"name": "Français", "digitGroup": "\u202F", "groupFrom": 5, "texts": {
            "hud.level": "Niveau {n}", "win.chest": "Le coffre a payé {piece} !",
            "spare": "inutile"}})");
    }
    void TearDown() override {
        fs::remove_all(dir);
    }
    // The temporary stream closes at the end of the statement, so the text is written out before a
    // following Load. An existing file is replaced.
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
    }
    fs::path dir;
};

TEST_F(TextsTest, NumbersTakeTheLanguagesGrouping) {
    Texts::Load(dir);
    struct Case {
        const char* language;
        int64_t value;
        const char* shown;
    };
    // groupFrom is the digit count at which grouping starts: 1234 has four digits and is split in
    // English, where it starts at 4, while French waits for five. INT64_MIN is included because
    // its magnitude doesn't fit in an int64_t, so simply negating it would overflow.
    const Case cases[] = {
        {"en", 0, "0"},
        {"en", 999, "999"},
        {"en", 1234, "1,234"},
        {"en", 999999, "999,999"},
        {"en", -1234567, "-1,234,567"},
        {"en", INT64_MIN, "-9,223,372,036,854,775,808"},
        {"fr", 9999, "9999"},  // four digits stay whole in French
        {"fr", 12345, "12\u202F345"},
        {"fr", 999999, "999\u202F999"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Texts::SetLanguage(c.language));
        EXPECT_EQ(Texts::Number(c.value), c.shown) << c.language << " " << c.value;
    }
}

TEST_F(TextsTest, ATranslationFallsBackToEnglishWhereItLacksATextOrBreaksItsMarks) {
    Texts::Load(dir);
    ASSERT_TRUE(Texts::SetLanguage("fr"));
    EXPECT_EQ(Texts::Format("hud.level", {{"n", std::string("12")}}), "Niveau 12");
    EXPECT_EQ(Texts::Get("ok"), "OK");  // no French text
    // "{piece}" would never be filled: English is shown, with the coins grouped in French.
    EXPECT_EQ(Texts::Format("win.chest", {{"coins", 12345}}), "The chest paid 12\u202F345!");
    EXPECT_EQ(Texts::Get("nowhere"), "nowhere");
    // A language without a table is refused and the current one stays in force.
    EXPECT_FALSE(Texts::SetLanguage("de"));
    EXPECT_EQ(Texts::Language(), "fr");

    std::vector<std::string> gaps;
    for (const engine::TextGap& g : Texts::Gaps()) gaps.push_back(g.key + ": " + g.problem);
    // Gaps in English's keys come first, sorted by key rather than in file order, since "ok" is
    // written after "win.chest". Keys that only the translation has follow.
    EXPECT_EQ(gaps, (std::vector<std::string>{
                        "ok: no text; English is shown",
                        "win.chest: its {marks} differ from English's; English is shown",
                        "spare: English has no such key; never shown"}));
}

TEST_F(TextsTest, TheLanguageIsTheFirstPreferredOneThereIsATableFor) {
    // A table may leave out the digit fields and have no texts at all; it still counts as a
    // language to choose.
    Write("de.json", R"({"name": "Deutsch", "texts": {}})");
    Texts::Load(dir);
    struct Case {
        std::vector<std::string> preferred;
        const char* chosen;
    };
    // Only the language part of a preference counts, in either case: "DE-at" gives "de", and
    // "fr_CA@euro" gives "fr". Entries without a table are passed over, and English is the answer
    // when none is left.
    const Case cases[] = {
        {{"fr-FR", "en-US"}, "fr"},
        {{"de_DE.UTF-8"}, "de"},
        {{"DE-at"}, "de"},
        {{"pt-BR", "es", "fr"}, "fr"},
        {{"C", "POSIX"}, "en"},
        {{}, "en"},
        {{"", "fr_CA@euro"}, "fr"},
    };
    for (const Case& c : cases) EXPECT_EQ(Texts::Choose(c.preferred), c.chosen) << c.chosen;
    // English leads the list whatever its code; German then comes ahead of French.
    EXPECT_EQ(Texts::Languages().front().code(), "en");
    EXPECT_EQ(Texts::Languages()[1].name(), "Deutsch");
}

TEST_F(TextsTest, AMalformedTableIsRefusedWithItsFileAndField) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {R"({"name": "Français", "texts": {"a": 3}})", "field \"texts.a\": expected a text"},
        {R"({"name": "Français", "texts": {"a": "{n"}})", "field \"texts.a\": a \"{\" that opens"},
        {R"({"name": "Français", "texts": {"a": "{ n }"}})", "field \"texts.a\": a \"{\" that opens"},
        {R"({"name": "Français", "colour": 1, "texts": {}})", "field \"colour\": unknown field"},
        {R"({"texts": {}})", "field \"name\": the language's own name is missing"},
        {R"({"name": "Français"})", "field \"texts\": expected an object"},
    };
    // Each round overwrites only fr.json. The English table stays sound, so the refusal must come
    // from the French one.
    for (const Case& c : cases) {
        Write("fr.json", c.text);
        try {
            Texts::Load(dir);
            // Reached only when Load did not throw; the failure is recorded and the remaining
            // cases still run.
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const engine::AssetError& e) {
            EXPECT_NE(std::string(e.what()).find("fr.json"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    fs::remove(dir / "en.json");
    // The French table must be sound again here, or the throw would not show that the missing
    // English file caused it.
    Write("fr.json", R"({"name": "Français", "texts": {}})");
    EXPECT_THROW(Texts::Load(dir), engine::AssetError);  // no English to fall back to
}

TEST_F(TextsTest, AKeyedLabelFollowsTheLanguageAndALiteralOneKeepsItsText) {
    Texts::Load(dir);
    ASSERT_TRUE(Texts::SetLanguage("en"));
    engine::Runtime runtime;
    engine::Scene& scene = runtime.scene();
    auto* level = scene.CreateGameObject("Level")->AddComponent<engine::Label>();
    auto* coins = scene.CreateGameObject("Coins")->AddComponent<engine::Label>();
    auto* taken = scene.CreateGameObject("Taken")->AddComponent<engine::Label>();
    // A text argument goes in as it stands, so English shows "9999" where a number would read
    // "9,999". SetNumber, below, keeps the value and groups it anew for each language.
    level->SetKey("hud.level", {{"n", std::string("9999")}});
    coins->SetNumber(123456);
    taken->SetKey("ok");
    taken->text = "mine";  // written over by code: the key lets go
    runtime.Step();
    EXPECT_EQ(level->text, "Level 9999");
    EXPECT_EQ(coins->text, "123,456");

    ASSERT_TRUE(Texts::SetLanguage("fr"));
    runtime.Step();
    EXPECT_EQ(level->text, "Niveau 9999");
    EXPECT_EQ(coins->text, "123\u202F456");
    // Had the key still been held, this would read "OK", since French falls back to English for
    // it.
    EXPECT_EQ(taken->text, "mine");

    // A label switched off while the language changed catches up when it is shown again.
    level->gameObject()->SetActive(false);
    ASSERT_TRUE(Texts::SetLanguage("en"));
    runtime.Step();
    // There is no Step between this call and the check, so the label must catch up while it is
    // being activated. The Step before it ran with the label inactive.
    level->gameObject()->SetActive(true);
    EXPECT_EQ(level->text, "Level 9999");
}

TEST_F(TextsTest, AKeyEnglishLacksIsRefusedNamingTheFieldAndTheKey) {
    Texts::Load(dir);
    // The second argument is a prefix ending in a dot; with the field name "key" it gives the
    // "Title.label.key" expected in the message.
    engine::FieldPlace place("Templates/WinScreen.json", "Title.label.");
    EXPECT_NO_THROW(engine::RequireTextKey("ok", place, "key"));
    // An accepted key is also recorded as used.
    EXPECT_TRUE(engine::UsedTextKeys().contains("ok"));
    try {
        // The odd spelling is deliberate: the key must be one that the English table does not
        // have.
        engine::RequireTextKey("win.tilte", place, "key");
        ADD_FAILURE() << "accepted a key English lacks";
    } catch (const engine::AssetError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("Templates/WinScreen.json"), std::string::npos) << what;
        EXPECT_NE(what.find("Title.label.key"), std::string::npos) << what;
        EXPECT_NE(what.find("\"win.tilte\""), std::string::npos) << what;
    }
}

}  // namespace
