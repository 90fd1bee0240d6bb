/*
 * Checks how the selected language is chosen, stored and used to look up texts, and how a change
 * of language reaches what is on screen. A click on a language button selects its locale, writes
 * it to PlayerPrefs, moves the shared marker and fires OnLanguageChanged, after which live texts
 * show the new language and font listeners pick their font. Lookups fall back from the selected
 * language to the default one and then to the key itself. The tests use both the authored tables
 * and small ones written to the save folder.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "core/ButtonLanguageSelect.h"
#include "core/LanguageChangedAreaItemTextListener.h"
#include "core/LanguageHelper.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/PlayerPrefs.h"
#include "engine/PointerEventData.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"
#include "tests/support/TestWorld.h"

namespace {
using engine::Localization;

// Localization is reached through static calls, so a locale selected or a table loaded in one test
// would carry over into the next. It is therefore reset both before and after each test.
class LocalizationTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        Localization::Reset();
        marker = engine::GameObject::Create("Selector");
    }
    void TearDown() override {
        Localization::Reset();
        TestWorld::TearDown();
    }
    // Builds one language button at the given position. The buttons share a single marker, so its
    // position tells which language is selected.
    ButtonLanguageSelect* MakeLanguageButton(const std::string& code, engine::Vector3 at) {
        auto* go = engine::GameObject::Create("Language_" + code);
        go->SetActive(false);  // wired before it wakes, as a scene builder does
        go->transform()->SetPosition(at);
        go->AddComponent<engine::Button>();
        auto* b = go->AddComponent<ButtonLanguageSelect>();
        b->locale = code;
        b->languageSelector = marker;
        go->SetActive(true);
        return b;
    }
    // Goes through the Button's own pointer handler rather than calling the language component, so
    // the wiring between the two is tested as well.
    static void Click(MyButton* b) { b->GetComponent<engine::Button>()->OnPointerClick(engine::PointerEventData{}); }

    engine::GameObject* marker = nullptr;
};

TEST_F(LocalizationTest, TheAuthoredTablesCoverEveryKeyInEveryLanguage) {
    ASSERT_GE(Localization::Locales().size(), 2u);
    EXPECT_EQ(Localization::DefaultLocale(), "en");
    for (const auto& locale : Localization::Locales()) {
        Localization::SetSelectedLocale(locale.code);
        for (const char* key : {"Paused", "Music", "Sound", "Vibration", "Continue", "Menu", "Replay", "Rate Us",
                                "Unlocks at Level ###", "Defeat", "Good Job!", "Awesome!"})
            EXPECT_NE(LanguageHelper::GetTranslation(key), "") << locale.code << " " << key;
    }
    // GetString answers a missing text with the default language's text or with the key, so a
    // non-empty result alone would not reveal a gap in a table. The log line would.
    EXPECT_FALSE(Logged("no text for"));
    Localization::SetSelectedLocale("de");
    EXPECT_EQ(LanguageHelper::GetTranslation("Continue"), "Weiter");
    EXPECT_EQ(LanguageHelper::ReplaceNumber(LanguageHelper::GetTranslation("Unlocks at Level ###"), 12),
              "Freigeschaltet ab Level 12");
}

TEST_F(LocalizationTest, TheSelectorRestoresTheStoredChoiceAndFallsBackToTheDefault) {
    engine::PlayerPrefs::SetString("selected-locale", "de");
    Localization::Initialize();
    EXPECT_EQ(Localization::SelectedLocale(), "de");
    // A stored value counts only if it is one of the known locale codes; anything else gives way
    // to the default. SetSelectedLocale likewise returns false for an unknown code and leaves the
    // selection as it was.
    engine::PlayerPrefs::SetString("selected-locale", "../../etc");
    Localization::Initialize();
    EXPECT_EQ(Localization::SelectedLocale(), "en");
    EXPECT_FALSE(Localization::SetSelectedLocale("xx"));
    EXPECT_EQ(Localization::SelectedLocale(), "en");
}

TEST_F(LocalizationTest, AMissingTextFallsBackToTheDefaultLanguageThenToItsKeyLoggedOnce) {
    // The assets path is shared by the whole process, so it is kept here and put back at the end
    // for the tests that need the authored tables.
    auto previous = engine::Application::assetsPath();
    auto dir = saveDir() / "assets" / "Localization";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "Locales.json") << R"({"default":"en","locales":[{"code":"en"},{"code":"de"}]})";
    std::ofstream(dir / "en.json") << R"({"Only English":"Only English","Both":"Both"})";
    // This table lacks "Only English", which forces the fallback to en.json, and gives "Broken" a
    // number, which has to be reported as not being a text.
    std::ofstream(dir / "de.json") << R"({"Both":"Beide","Broken":7})";
    engine::Application::SetAssetsPath(saveDir() / "assets");
    // Resetting after the path has changed makes the tables come from the new folder instead of
    // from what was loaded before.
    Localization::Reset();
    Localization::SetSelectedLocale("de");
    EXPECT_EQ(Localization::GetString("Both"), "Beide");
    EXPECT_EQ(Localization::GetString("Only English"), "Only English");
    EXPECT_EQ(Localization::GetString("Nowhere"), "Nowhere");
    // Asked a second time only to show that a missing key is logged once, not on every lookup.
    Localization::GetString("Nowhere");
    int lines = 0;
    for (auto& r : logs()) lines += r.message.find("no text for \"Nowhere\"") != std::string::npos;
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(Logged("\"Broken\" is not a text"));
    engine::Application::SetAssetsPath(previous);
}

TEST_F(LocalizationTest, ALanguageClickStoresTheChoiceMovesTheMarkerAndRetranslatesLiveTexts) {
    auto* en = MakeLanguageButton("en", {-1, 0, 0});
    auto* de = MakeLanguageButton("de", {1, 0, 0});
    Step();
    EXPECT_EQ(marker->transform()->position(), (engine::Vector3{-1, 0, 0}));  // the selected one, when enabled

    auto* label = engine::GameObject::Create("Label");
    auto* text = label->AddComponent<engine::Text>();
    // This is the only call made on the label's translation. When the text later becomes "Weiter",
    // the change of language alone has caused it.
    label->AddComponent<engine::LocalizedText>()->SetKey("Continue");
    EXPECT_EQ(text->text, "Continue");

    // Each listener puts its own number before the code, so the list shows the order of the calls
    // as well as their content: the listener connected first hears each change first.
    std::vector<std::string> heard;
    engine::ScopedConnection first = ButtonLanguageSelect::OnLanguageChanged.Connect(
        [&](const std::string& c) { heard.push_back("1" + c); });
    engine::ScopedConnection second = ButtonLanguageSelect::OnLanguageChanged.Connect(
        [&](const std::string& c) { heard.push_back("2" + c); });
    Click(de);
    EXPECT_EQ(text->text, "Weiter");
    EXPECT_EQ(engine::PlayerPrefs::GetString("selected-locale"), "de");
    EXPECT_EQ(marker->transform()->position(), (engine::Vector3{1, 0, 0}));
    Click(de);  // the same language again is announced again
    EXPECT_EQ(heard, (std::vector<std::string>{"1de", "2de", "1de", "2de"}));
    Click(en);
    EXPECT_EQ(text->text, "Continue");
    // Both listeners hold `heard` by reference and the event belongs to the class, so they have to
    // be disconnected before that local goes away.
    first.Disconnect();
    second.Disconnect();
}

TEST_F(LocalizationTest, FontListenersTakeTheFontOfEachLanguageOrTheFallbackAndLetGoWhenDestroyed) {
    LocalizationFontSettings fonts;
    fonts.codeAndFontList = {{"en", "Latin"}, {"de", "Latin"}, {"ja", "Gothic"}};
    fonts.fallbackFont = "Fallback";
    EXPECT_EQ(fonts.GetFontForCode("ja", true), "Gothic");
    // Codes are compared exactly, so "JA" does not find the entry for "ja" and gets the fallback
    // font.
    EXPECT_EQ(fonts.GetFontForCode("JA", true), "Fallback");

    auto* go = engine::GameObject::Create("Title");
    auto* text = go->AddComponent<engine::Text>();
    auto* listener = go->AddComponent<LanguageChangedAreaItemTextListener>();
    EXPECT_EQ(LanguageChangedTextListener::languageCode, "en");
    // The listener is given a pointer to a local, so `fonts` has to outlive every language change
    // it hears. The object is destroyed before the test ends.
    listener->localizationFontSettings = &fonts;
    ButtonLanguageSelect::OnLanguageChanged.Invoke("ja");
    EXPECT_EQ(text->font, "Gothic");
    ButtonLanguageSelect::OnLanguageChanged.Invoke("pt");
    EXPECT_EQ(text->font, "Fallback");
    engine::Destroy(go);
    // A frame is run so that the destruction has gone through before the count is read. Zero means
    // the listener's connection went with its object.
    Step();
    EXPECT_EQ(ButtonLanguageSelect::OnLanguageChanged.Count(), 0u);
}

}  // namespace
