/*
 * Tests how coin, star and volume variables are loaded from stored preferences, written back, and
 * kept from overwriting coins that were saved early. SetUp wires the variables to events and to
 * listeners that record what was shown; BuildScene then adds the manager and a header that share
 * those variables. Loading happens on the first frame, so a test seeds preferences before Step and
 * changes variables after it. File contents are checked through SavedInt, because a plain read
 * also sees values not yet flushed. The static dontSaveToPrefs outlives a scene, so it is set to
 * false around each test.
 */
#include "core/PlayerPrefsVariableManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/DevelopmentOnly.h"
#include "core/FloatVariable.h"
#include "core/GameEvent.h"
#include "core/GameEventListener.h"
#include "core/IntVariable.h"
#include "core/PrefKeys.h"
#include "engine/EncryptedPrefs.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/PrefsDatabase.h"
#include "engine/Resources.h"
#include "level/LevelController.h"
#include "screens/HeaderController.h"
#include "tests/support/TestWorld.h"

using engine::PlayerPrefs;

namespace {

class PlayerPrefsVariableManagerTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        PlayerPrefsVariableManager::dontSaveToPrefs = false;
        coins.playerPrefsName = "TotalCoins";
        coins.gameEvent = &coinsChanged;
        coins.valueInt = 0;
        stars.playerPrefsName = "TotalStars";
        stars.gameEvent = &starsChanged;
        startCoins.valueInt = 150;
        volume.gameEvent = &volumeChanged;
        volume.valueFloat = 0.5f;

        // The batch covers creation and wiring, so both listeners have their Event and handler in
        // place when EndBatch is reached.
        world().BeginBatch();
        auto* listenerObject = engine::GameObject::Create("CoinsText");
        auto* listener = listenerObject->AddComponent<GameEventListener>();
        listener->Event = &coinsChanged;
        listener->ResponseWithIntParameter.AddListener([this](int v) { shownCoins.push_back(v); });
        auto* volumeListener = listenerObject->AddComponent<GameEventListener>();
        volumeListener->Event = &volumeChanged;
        volumeListener->ResponseWithFloatParameter.AddListener([this](float v) { shownVolume.push_back(v); });
        world().EndBatch();
    }
    void TearDown() override {
        PlayerPrefsVariableManager::dontSaveToPrefs = false;
        TestWorld::TearDown();
    }
    // A scene with the manager (and a header); the manager loads on the first frame.
    PlayerPrefsVariableManager* BuildScene() {
        // The fields must be filled inside the batch, since the manager takes its values from
        // these lists when it loads.
        world().BeginBatch();
        auto* go = engine::GameObject::Create("Managers");
        auto* m = go->AddComponent<PlayerPrefsVariableManager>();
        // The null at index 1 checks that loading and saving skip an absent entry. It also makes
        // stars index 2, which SaveIntData relies on below.
        m->intVariables = {&coins, nullptr, &stars};
        // Only coins, at index 0, has a start value; stars has no matching entry and so stays at 0
        // on a first run.
        m->intStartValues = {&startCoins};
        m->floatVariables = {&volume};
        // Runs parallel to floatVariables: the key for volume comes from this list, as the
        // variable itself is given no playerPrefsName.
        m->floatPrefsNames = {"volume"};
        // Being listed here gives volume one more raise after loading, which is why the first run
        // shows 0.5 twice.
        m->updateVariables = {&volume};
        header = go->AddComponent<HeaderController>();
        header->coinsSO = &coins;
        header->starsSO = &stars;
        world().EndBatch();
        return m;
    }
    // The value in the file, as the next run would read it.
    int SavedInt(const char* key) {
        // Closing the database drops writes that were never flushed, so the read reflects the file
        // alone. A result of -1 means the key is absent. Any check of an unflushed value has to
        // come before this call.
        engine::PrefsDatabase::Close();
        return PlayerPrefs::GetInt(key, -1);
    }

    // Components hold plain pointers to these events and variables, so they are fixture members
    // and stay alive while a test's scene uses them.
    GameEvent coinsChanged, starsChanged, volumeChanged;
    IntVariable coins, stars, startCoins;
    FloatVariable volume;
    HeaderController* header = nullptr;
    // Values in the order the listeners received them, so the tests can check how often an event
    // was raised as well as with what.
    std::vector<int> shownCoins;
    std::vector<float> shownVolume;
};

TEST_F(PlayerPrefsVariableManagerTest, FirstRunTakesTheStartValueShowsItAndThePauseWritesIt) {
    BuildScene();
    EXPECT_EQ(coins.valueInt, 0);  // nothing before the first frame
    Step();
    EXPECT_EQ(coins.Value(), 150);
    EXPECT_EQ(shownCoins, (std::vector<int>{150}));            // raised although no flag is set
    EXPECT_EQ(shownVolume, (std::vector<float>{0.5f, 0.5f}));  // absent key, then the update
    EXPECT_FALSE(PlayerPrefs::HasKey("TotalCoins"));           // written at the next save only
    world().Pause(true);
    EXPECT_EQ(SavedInt("TotalCoins"), 150);
    EXPECT_EQ(SavedInt("TotalStars"), 0);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume", -1), 0.5f);
}

TEST_F(PlayerPrefsVariableManagerTest, LoadsSavedValuesThroughTheirFlags) {
    PlayerPrefs::SetInt("TotalCoins", 900);
    PlayerPrefs::SetFloat("volume", 0.75f);
    // With the flag set the load raises the event through the variable's own setter, and the
    // unconditional raise of a first run does not come on top: one 900 is shown, not two.
    coins.intEvent = true;
    BuildScene();
    Step();
    EXPECT_EQ(coins.Value(), 900);
    EXPECT_EQ(shownCoins, (std::vector<int>{900}));  // the flagged form only
    EXPECT_EQ(volume.Value(), 0.75f);
    EXPECT_EQ(shownVolume, (std::vector<float>{0.75f}));  // the update; the set raised no flag
}

TEST_F(PlayerPrefsVariableManagerTest, SavesOnPauseQuitAndDisableButNotOnResume) {
    struct Case {
        const char* name;
        std::function<void(PlayerPrefsVariableManager*)> trigger;
        bool saves;
    };
    const std::vector<Case> cases = {
        {"pause", [this](auto*) { world().Pause(true); }, true},
        {"resume", [this](auto*) { world().Pause(false); }, false},
        {"quit", [this](auto*) { world().Quit(); }, true},
        {"disable", [](auto* m) { m->SetEnabled(false); }, true},
        {"scene end", [](auto* m) { engine::Destroy(m->gameObject()); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh world and an empty, flushed file; otherwise the 321 written by
        // an earlier case would still be there when "resume" expects -1.
        engine::World::Reset();
        PlayerPrefs::DeleteAll();
        PlayerPrefs::Save();
        auto* m = BuildScene();
        Step();
        // Differs from the start value of 150, so finding 321 proves that the save happened after
        // this change.
        coins.SetValue(321);
        c.trigger(m);
        Step();
        EXPECT_EQ(SavedInt("TotalCoins"), c.saves ? 321 : -1);
    }
}

TEST_F(PlayerPrefsVariableManagerTest, SaveFlagsAreHonoured) {
    auto* m = BuildScene();
    // There is no third flag for disabling here: with these two off, pausing, disabling and
    // quitting all leave the key absent.
    m->saveOnPause = false;
    m->saveOnQuit = false;
    Step();
    world().Pause(true);
    m->SetEnabled(false);
    world().Quit();
    EXPECT_EQ(SavedInt("TotalCoins"), -1);
}

TEST_F(PlayerPrefsVariableManagerTest, CoinsSavedAheadOfTheirAnimationAreNotOverwritten) {
    PlayerPrefs::SetInt("TotalCoins", 100);
    BuildScene();
    Step();
    // Writes 100 + 50 = 150 to the file while the variable stays at 100 for the animation. The
    // guard is needed because the next pause would otherwise put 100 back.
    header->SaveCoinsInAdvance(50);
    EXPECT_TRUE(PlayerPrefsVariableManager::dontSaveToPrefs);
    EXPECT_EQ(SavedInt("TotalCoins"), 150);  // flushed at once
    EXPECT_EQ(coins.Value(), 100);
    world().Pause(true);
    EXPECT_EQ(SavedInt("TotalCoins"), 150);  // the smaller variable did not overwrite it

    // The coins' flight lands: the variable is current again.
    header->Coins_RefreshTextOnly();
    EXPECT_FALSE(PlayerPrefsVariableManager::dontSaveToPrefs);
    // The landing brought the variable up to 150, so adding 5 gives the 155 expected in the file.
    // Had it stayed at 100, the pause would write 105.
    coins.SetValue(coins.Value() + 5);
    world().Pause(true);
    EXPECT_EQ(SavedInt("TotalCoins"), 155);
}

TEST_F(PlayerPrefsVariableManagerTest, CoinsSavedAheadWithoutACoinVariableLeaveTheTotalAlone) {
    PlayerPrefs::SetInt("TotalCoins", 100);
    PlayerPrefs::Save();
    BuildScene();
    Step();
    // Without a variable there is no total to add the 50 to, so the guard must stay down and the
    // saved 100 must survive.
    header->coinsSO = nullptr;
    header->SaveCoinsInAdvance(50);
    EXPECT_FALSE(PlayerPrefsVariableManager::dontSaveToPrefs);
    EXPECT_EQ(SavedInt("TotalCoins"), 100);
    EXPECT_TRUE(Logged("no coin variable"));
}

TEST_F(PlayerPrefsVariableManagerTest, TheGuardHoldsOnlyTheCoinsUntilTheyLandOrAreSetAndTheNextSceneClearsIt) {
    BuildScene();
    Step();
    struct Case {
        const char* name;
        std::function<void()> change;
        bool guardAfter;
    };
    // The relative changes keep the guard up because the early-saved coins are still in flight.
    // SetCoins and the landing release it, as each settles the variable's value.
    const std::vector<Case> cases = {
        {"AddCoins", [this] { header->AddCoins(1); }, true},
        {"RemoveCoins", [this] { header->RemoveCoins(1); }, true},
        {"AddStars", [this] { header->AddStars(2); }, true},
        {"AddStar", [this] { header->AddStar(); }, true},
        {"SetCoins", [this] { header->SetCoins(10); }, false},
        {"the landing", [this] { header->Coins_RefreshTextOnly(); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        header->SaveCoinsInAdvance(1);
        c.change();
        EXPECT_EQ(PlayerPrefsVariableManager::dontSaveToPrefs, c.guardAfter);
        // Lowered by hand so that a row which leaves the guard up does not hand it on to the next
        // one.
        PlayerPrefsVariableManager::dontSaveToPrefs = false;
    }
    // Stars began at 0, then AddStars(2) and AddStar() made 3, which shows that a raised coin
    // guard does not block changes to stars.
    EXPECT_EQ(stars.Value(), 3);
    stars.SetValue(4);
    header->SaveCoinsInAdvance(5);
    world().Pause(true);
    EXPECT_EQ(SavedInt("TotalStars"), 4) << "the other variables are saved while the coins are held";
    world().Pause(false);

    header->SaveCoinsInAdvance(1);
    // The header and the manager sit on the same object, so this ends both. The static guard
    // survives, and only the next manager's first frame clears it.
    engine::Destroy(header->gameObject());  // the scene ends
    Step();
    BuildScene();
    EXPECT_TRUE(PlayerPrefsVariableManager::dontSaveToPrefs);
    Step();
    EXPECT_FALSE(PlayerPrefsVariableManager::dontSaveToPrefs);
}

TEST_F(PlayerPrefsVariableManagerTest, RemoveStarsSavesAtOnceAndTheHeaderIsTheInstance) {
    PlayerPrefs::SetInt("TotalStars", 9);
    BuildScene();
    Step();
    EXPECT_EQ(HeaderController::Instance(), header);
    header->RemoveStars(4);
    // 9 - 4 = 5 is already in the file although nothing was paused, disabled or quit.
    EXPECT_EQ(SavedInt("TotalStars"), 5);
    EXPECT_EQ(header->CurrentCoins(), coins.Value());
    engine::Destroy(header->gameObject());
    Step();
    EXPECT_EQ(HeaderController::Instance(), nullptr);
}

TEST_F(PlayerPrefsVariableManagerTest, SaveIntDataWritesOneVariableWithoutFlushing) {
    auto* m = BuildScene();
    Step();
    stars.SetValue(4);
    m->SaveIntData(2);
    m->SaveIntData(1);   // an absent entry
    m->SaveIntData(10);  // out of range
    // The order of these two checks matters: the first sees the pending 4, and SavedInt then
    // closes the database and finds that it never reached the file.
    EXPECT_EQ(PlayerPrefs::GetInt("TotalStars", -1), 4);
    EXPECT_EQ(SavedInt("TotalStars"), -1);
}

TEST_F(PlayerPrefsVariableManagerTest, NothingIsSavedBeforeTheManagerHasLoaded) {
    // A scene left before its first frame must not write the editor values over the saved totals.
    PlayerPrefs::SetInt("TotalCoins", 777);
    PlayerPrefs::Save();
    auto* m = BuildScene();
    // No Step has run, so coins still holds the 0 from SetUp; saving now would replace 777 with 0.
    engine::Destroy(m->gameObject());
    Step();
    EXPECT_EQ(SavedInt("TotalCoins"), 777);
}

TEST_F(PlayerPrefsVariableManagerTest, DevelopmentShortcuts) {
    // Starts from a stored level of 3, so reading 12 later shows that the shortcut replaced an
    // existing value.
    engine::EncryptedPrefs::SetInt("unlocked_level", 3);
    engine::EncryptedPrefs::Save();
    world().BeginBatch();
    auto* dev = engine::GameObject::Create("Dev")->AddComponent<DevelopmentOnly>();
    dev->setRuby = true;
    dev->ruby = 40;
    dev->setUnlockLevel = true;
    dev->unlockLevel = 12;
    world().EndBatch();
    Step();
    EXPECT_EQ(engine::EncryptedPrefs::GetInt(PrefKeys::CURRENCY), 40);
    EXPECT_EQ(LevelController::GetUnlockLevel(), 12);
    // Reopening the database separates a flushed write from one that is merely pending.
    engine::PrefsDatabase::Close();
    EXPECT_EQ(engine::EncryptedPrefs::GetInt(PrefKeys::CURRENCY), 40);  // saved at once

    world().BeginBatch();
    engine::GameObject::Create("Wipe")->AddComponent<DevelopmentOnly>()->clearAllPrefs = true;
    world().EndBatch();
    Step();
    engine::PrefsDatabase::Close();
    EXPECT_FALSE(engine::EncryptedPrefs::HasKey(PrefKeys::CURRENCY));
    EXPECT_FALSE(engine::EncryptedPrefs::HasKey("unlocked_level"));
    LevelController::SetUnlockLevel(1);
}

TEST_F(PlayerPrefsVariableManagerTest, TheAuthoredTotalsLoadWithTheirKeysAndEvents) {
    for (const char* key : {"TotalCoins", "TotalStars"}) {
        SCOPED_TRACE(key);
        auto* v = engine::Resources::Load<IntVariable>(std::string("Variables/") + key);
        EXPECT_EQ(v->playerPrefsName, key);
        // Checked first because a variable without an event would otherwise match an event asset
        // that failed to load, null against null.
        ASSERT_NE(v->gameEvent, nullptr);
        EXPECT_EQ(v->gameEvent, engine::Resources::Load<GameEvent>(std::string("Events/") + key + "Changed"));
    }
    EXPECT_TRUE(logs().empty());
}

}  // namespace
