// The level-start popup on the map: the level it makes current, its title and
// header by difficulty, the goal rows per goal kind, the replay level redrawn
// past boss and bonus levels, the recommended slots, Play with and without a
// life, and Play held while a slot unlocks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/AppStateData.h"
#include "data/Attacks.h"
#include "economy/BoosterDataSO.h"
#include "economy/LifeSO.h"
#include "economy/PrePlayBoosterHelper.h"
#include "economy/SpecialOfferManager.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "level/LevelController.h"
#include "level/LevelDifficultySO.h"
#include "level/MissionDataSO.h"
#include "level/PrePlayBoosterGameplayHandler.h"
#include "progression/EventMissionsControllerGameplay.h"
#include "scenes/MapScene.h"
#include "scenes/Scenes.h"
#include "screens/HeaderController.h"
#include "screens/LevelButton.h"
#include "screens/Menu.h"
#include "screens/MenuManager.h"
#include "screens/PowersPopupHelper.h"
#include "tests/economy/MapSceneFixture.h"

namespace {

using Difficulty = LevelDifficulty::LevelDiffcultyEnum;
using Helpful = LevelDifficulty::HelpfulBoosters;
using Replay = EventMissionsControllerGameplay;

// Stands in for the offer system and counts the offers it shows. It accepts the NoLives placement
// alone, through the multi call, so an offer asked for anywhere else or through the once call
// leaves the count at 0.
class CountingOffers : public SpecialOfferManager::Offers {
public:
    bool available = true;
    int shown = 0;
    bool ShowSpecialOfferOnce(SpecialOfferManager::SpecialOfferPlacement, int, bool) override { return false; }
    bool ShowSpecialOfferMulti(SpecialOfferManager::SpecialOfferPlacement p, int, bool) override {
        if (!available || p != SpecialOfferManager::SpecialOfferPlacement::NoLives) return false;
        ++shown;
        return true;
    }
};

class PowersPopupHelperTest : public MapWorld {
protected:
    void TearDown() override {
        // Drops the pointer to a test's own CountingOffers, which lives on that test's stack. The
        // other assignments put back statics that single tests change.
        SpecialOfferManager::Override(nullptr);
        SpecialOfferManager::outOfLivesModulus = 2;
        Replay::minRandomLevel = 40;
        Replay::maxRandomLevel = 100;
        Replay::randomLvl = 42;
        Replay::canAddToTarget = false;
        TestWorld::TearDown();
    }
    // The popup belongs to the loaded scene, so the pointer is fetched again on each load; one
    // kept from an earlier world would dangle. Until the first call it is null, and the helpers
    // below must not be used.
    void LoadMap(int unlock) {
        MapWorld::LoadMap(unlock);
        popup = menus->GetMenu(PowersPopupHelper::POPUP_NAME)->gameObject()->GetComponent<PowersPopupHelper>();
    }
    void Open() {
        menus->OpenPopUpMenu(PowersPopupHelper::POPUP_NAME);
        // The second of game time lets the opening finish before a test reads the popup; Close
        // waits in the same way.
        StepSeconds(1);
    }
    void Close() {
        menus->CloseMenu(PowersPopupHelper::POPUP_NAME);
        StepSeconds(1);
    }
    // Levels count from 1 and the table from 0, so level 40 is element 39; level 0 would index far
    // out of range. The result is a reference into the asset, so a test that writes to it changes
    // what the popup reads next.
    static LevelDifficulty& Row(int level) {
        return LevelDifficultySO::Get()->levelsDifficulty[static_cast<size_t>(level - 1)];
    }
    engine::Transform* GoalRow(int i) const { return popup->missionPartsHolder->transform()->GetChild(i); }
    std::string RowText(int i, int child) const {
        return GoalRow(i)->GetChild(child)->gameObject()->GetComponent<engine::Text>()->text;
    }
    bool Shown(int i, int child) const { return GoalRow(i)->GetChild(child)->gameObject()->activeSelf(); }
    PrePlayBoosterHelper* Slot(int i) const {
        // Pointers to the references are stored, so nothing is copied. Slots 0, 1 and 2 are the
        // precise shot, the protector and the spinner, the same order as in Booster.
        const engine::Ref<PrePlayBoosterHelper>* slots[3] = {&popup->boosterHelper1, &popup->boosterHelper2,
                                                             &popup->boosterHelper3};
        return slots[i]->get();
    }
    static BoosterDataSO* Booster(int i) {
        const char* paths[] = {PrePlayBoosterGameplayHandler::PRECISE_SHOT_ASSET,
                               PrePlayBoosterGameplayHandler::PROTECTOR_ASSET,
                               PrePlayBoosterGameplayHandler::SPINNER_ASSET};
        return engine::Resources::Load<BoosterDataSO>(paths[i]);
    }
    bool LivesPopupOpen() const { return menus->GetMenu(PowersPopupHelper::LIVES_POPUP)->IsOpen(); }

    PowersPopupHelper* popup = nullptr;
};

TEST_F(PowersPopupHelperTest, OpeningMakesTheUnlockLevelCurrentAndTitlesItByItsDifficulty) {
    LoadMap(40);
    const LevelDifficultySO* t = LevelDifficultySO::Get();
    struct Case {
        Difficulty tag;
        const char* title;
        engine::Color header;
        bool outline;
    };
    const Case cases[] = {
        {Difficulty::Hard, "Hard Level 40", t->hardColorHeader, true},
        {Difficulty::UltraHard, "Ultra Hard Level 40", t->ultraHardColorHeader, true},
        {Difficulty::Boss, "Level 40", t->bossColorHeader, true},
        {Difficulty::Bonus, "Level 40", t->bonusColorHeader, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // The current level starts out wrong on purpose, so finding 40 afterwards proves that
        // opening the popup set it.
        LevelController::SetCurrentLevel(7);
        // The tag changes while the map stays loaded, so the popup has to read the difficulty at
        // each opening. Hard and Ultra Hard change both title and colour, while Boss and Bonus
        // change the header colour and keep the plain title.
        Row(40).levelDiffculty = c.tag;
        Open();
        EXPECT_EQ(LevelController::GetCurrentLevel(), 40);
        EXPECT_EQ(popup->levelName->text, c.title);
        EXPECT_EQ(popup->headerImage->color, c.header);
        EXPECT_EQ(popup->headerImageOutline->gameObject()->activeSelf(), c.outline);
        Close();
    }
}

TEST_F(PowersPopupHelperTest, GoalRowsAreWrittenByTheKindOfEachPart) {
    LoadMap(40);
    Open();
    struct Case {
        int level;
        std::vector<std::pair<std::string, std::string>> rows;  // label, value
        bool large;
    };
    const Case cases[] = {
        {10, {{"Defeat", "Stone Golem"}}, true},
        {1, {{"", "Clear All"}}, false},
        {6, {{"", "Survive 45s"}}, false},
        {15, {{"", "Bonus Level"}}, false},
        {3, {{"Collect", "8"}}, false},
        {9, {{"Rescue", "4"}, {"Collect", "15"}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Missions are loaded into a popup that is already open, one after another, so rows used
        // by the previous level must be switched off again. Level 9 has two parts and therefore
        // leaves just the third row hidden.
        popup->LoadMission(c.level);
        for (int i = 0; i < 3; ++i) {
            const bool used = i < static_cast<int>(c.rows.size());
            EXPECT_EQ(GoalRow(i)->gameObject()->activeSelf(), used) << "row " << i;
            if (!used) continue;
            EXPECT_EQ(RowText(i, PowersPopupHelper::ROW_LABEL), c.rows[static_cast<size_t>(i)].first);
            EXPECT_EQ(RowText(i, PowersPopupHelper::ROW_VALUE), c.rows[static_cast<size_t>(i)].second);
            // The two icons exclude each other: the boss goal shows the large one, the other goals
            // the normal one.
            EXPECT_EQ(Shown(i, PowersPopupHelper::ROW_LARGE_ICON), c.large);
            EXPECT_EQ(Shown(i, PowersPopupHelper::ROW_ICON), !c.large);
        }
    }
    // Closing switches the rows off a moment later.
    Close();
    EXPECT_FALSE(GoalRow(0)->gameObject()->activeSelf());
}

TEST_F(PowersPopupHelperTest, AReplayBossLevelIsDrawnAgainStoredAndItsSuccessorsGoalShownUnderTheUnlockLevel) {
    // The stored level must be in place before the map loads, since the map takes its replay level
    // from it.
    engine::PlayerPrefs::SetInt(LevelButton::UNLIMITED_LEVEL_INDEX_KEY, 46);  // a boss level
    LoadMap(120);
    ASSERT_EQ(Replay::randomLvl, 46) << "the map kept the stored replay level";
    auto* button = engine::FindObjectOfType<LevelButton>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->additionalLevelText->text, "Boss");
    Open();
    // The stored boss level is not playable as a replay, so opening draws another and saves it.
    // The player still sees level 120 in the title and as the current level; the drawn level
    // supplies the goal alone.
    EXPECT_NE(Replay::randomLvl, 46);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(LevelButton::UNLIMITED_LEVEL_INDEX_KEY, 0), Replay::randomLvl);
    EXPECT_EQ(LevelController::GetCurrentLevel(), 120);
    // The text is searched rather than compared, because the difficulty of the level may put words
    // in front of it.
    EXPECT_EQ(popup->levelName->text.find("Level 120") != std::string::npos, true) << popup->levelName->text;
    const MissionDataSO* goal = MissionDataSO::Load(Attacks::Load(Replay::randomLvl)->mission);
    EXPECT_NE(goal->GetMissionType(0), MissionType::BOSS);
    EXPECT_NE(goal->GetMissionType(0), MissionType::BONUS_LEVEL);
    // Survive and clear-all goals are shown as text from GetTarget, while counted goals show the
    // bare number.
    EXPECT_EQ(RowText(0, PowersPopupHelper::ROW_VALUE),
              goal->GetMissionType(0) == MissionType::SURVIVE || goal->GetMissionType(0) == MissionType::CLEAR_ALL
                  ? goal->GetTarget(0)
                  : std::to_string(goal->GetRawAmount(0)));
    EXPECT_EQ(button->levelText->text, "Level 120");
    // The label may keep its old text as long as its object is switched off; what must not remain
    // is a visible "Boss".
    EXPECT_NE(button->additionalLevelText->text == "Boss" && button->additionalLevelText->gameObject()->activeSelf(),
              true)
        << "the map button follows the new draw";
}

TEST_F(PowersPopupHelperTest, ARangeOfBossLevelsOnlyEndsTheRedrawAndShowsTheLastDraw) {
    Replay::minRandomLevel = 46;
    // The upper bound is not drawn, so 46 is the single possible result, and it is a boss level. A
    // redraw that insisted on another kind would never end; here it gives up and shows the boss
    // goal.
    Replay::maxRandomLevel = 47;
    engine::PlayerPrefs::SetInt(LevelButton::UNLIMITED_LEVEL_INDEX_KEY, 46);
    LoadMap(120);
    Open();
    EXPECT_EQ(Replay::randomLvl, 46);
    EXPECT_EQ(RowText(0, PowersPopupHelper::ROW_LABEL), "Defeat");
}

TEST_F(PowersPopupHelperTest, TheRecommendationMarksItsSlots) {
    // The boosters are unlocked before the map loads, so no slot starts its unlock animation when
    // the popup opens.
    for (int i = 0; i < 3; ++i) Booster(i)->UnlockPrePlayBooster();
    LoadMap(40);
    struct Case {
        Helpful helpful;
        bool marked[3];
    };
    const Case cases[] = {
        {Helpful::None, {false, false, false}},
        {Helpful::All, {true, true, true}},
        {Helpful::PreciseShot_Spinner, {true, false, true}},
        {Helpful::Protector, {false, true, false}},
        {Helpful::Protector_Spinner, {false, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.helpful));
        Row(40).helpfulBoosters = c.helpful;
        Open();
        for (int i = 0; i < 3; ++i) EXPECT_EQ(Slot(i)->isHelpful, c.marked[i]) << "slot " << i;
        Close();
    }
}

// The offer comes up when the out-of-lives count is a multiple of the modulus: 4 % 2 is 0 and
// shows it, 3 % 2 is 1 and goes straight to the lives popup. A modulus of 0 cannot divide, so it
// matches a count of 0 alone. After an offer, the second tap has to lead to the lives popup.
TEST_F(PowersPopupHelperTest, OutOfLivesPlayOpensTheLivesPopupOrEveryFewTimesTheOfferOnce) {
    struct Case {
        const char* name;
        int outOfLives, modulus;
        bool offerAvailable;
        int offersAfterTwoTaps;
    };
    const Case cases[] = {
        {"count 3, modulus 2", 3, 2, true, 0},
        {"count 4, modulus 2: the offer, then the lives popup", 4, 2, true, 1},
        {"modulus 0 takes a count of 0", 0, 0, true, 1},
        {"modulus 0 refuses any other count", 2, 0, true, 0},
        {"no offer to show: the lives popup", 4, 2, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh world and empty preferences, or the offer already shown and the
        // saved counts would carry over. The popup pointer is renewed by LoadMap afterwards.
        engine::World::Reset();
        engine::PlayerPrefs::DeleteAll();
        engine::PlayerPrefs::SetInt(LifeSO::PREFS_NAME_CURR_LIVES, 0);
        LoadMap(40);
        AppStateData data;
        data.outOfLives = c.outOfLives;
        // The count is set through the saved data, since the code under test reads it from there
        // and not from this local object.
        data.SaveData();
        SpecialOfferManager::outOfLivesModulus = c.modulus;
        CountingOffers offers;
        offers.available = c.offerAvailable;
        SpecialOfferManager::Override(&offers);
        // The lives are zero both in the preferences and in the loaded asset, so Play finds none
        // either way.
        HeaderController::Instance()->lifeSO->currentLives = 0;
        Open();
        popup->ButtonClicked_Play();
        StepSeconds(1);
        // The expected offer count also predicts the first tap: with 0 offers the lives popup
        // opens at once, with 1 the offer takes its place.
        EXPECT_EQ(LivesPopupOpen(), c.offersAfterTwoTaps == 0) << "first tap";
        menus->CloseMenu(PowersPopupHelper::LIVES_POPUP);
        StepSeconds(1);
        popup->ButtonClicked_Play();
        StepSeconds(1);
        EXPECT_TRUE(LivesPopupOpen()) << "second tap";
        EXPECT_EQ(offers.shown, c.offersAfterTwoTaps);
        EXPECT_EQ(world().activeScene().name, "Map");
        // The override is cleared before `offers` leaves scope at the end of this pass, otherwise
        // the next case would load its map with a dangling pointer.
        SpecialOfferManager::Override(nullptr);
    }
}

TEST_F(PowersPopupHelperTest, PlayRecordsEachSlotsUsageAndLoadsTheLevel) {
    for (int i = 0; i < 3; ++i) Booster(i)->UnlockPrePlayBooster();
    Booster(1)->SetPrePlayBoosterAmount(2);
    Booster(2)->SetPrePlayBoosterAmount(2);
    LoadMap(40);
    Open();
    // The three slots end up in different states: the first has an unlimited reward, the second is
    // picked from an owned stock of 2, and the third is owned but not picked.
    Booster(0)->GiveReward_Unlimited(300);
    Step();
    Slot(1)->ButtonClicked_Interact();  // owned: selected
    ASSERT_EQ(Slot(1)->state, PrePlayBoosterHelper::BoosterState::SELECTED);
    popup->ButtonClicked_Play();
    // A new object is built after Play, so it reads what was saved: 2 for unlimited, 1 for
    // selected and 0 for unused.
    AppStateData data;
    EXPECT_EQ(data.preciseShotUsingStatus, 2);
    EXPECT_EQ(data.protectorUsingStatus, 1);
    EXPECT_EQ(data.spinnerUsingStatus, 0);
    // Loading takes some frames, so the loop steps until the scene changes and stops after 300
    // frames if it never does.
    for (int i = 0; i < 300 && world().activeScene().name != "Main"; ++i) Step();
    EXPECT_EQ(world().activeScene().name, "Main");
    EXPECT_EQ(LevelController::GetCurrentLevel(), 40);
}

TEST_F(PowersPopupHelperTest, PlayWaitsForEverySlotThatIsUnlocking) {
    for (int i = 0; i < 3; ++i) Booster(i)->UnlockPrePlayBooster();
    LoadMap(40);
    Open();
    engine::Button* play = popup->playButton.get();
    ASSERT_TRUE(play->interactable);
    // Holds are counted and not just flagged: two slots start, so the first end leaves one hold
    // and Play stays off until the second.
    popup->BoosterUnlocking();
    popup->BoosterUnlocking();
    EXPECT_FALSE(play->interactable);
    popup->BoosterUnlocked();
    EXPECT_FALSE(play->interactable) << "one slot still unlocks";
    popup->BoosterUnlocked();
    EXPECT_TRUE(play->interactable);
    popup->BoosterUnlocked();  // an extra end changes nothing
    // The extra end must not take the count below zero. If it went to -1, this new hold would
    // bring it to 0 and Play would stay enabled during an unlock.
    popup->BoosterUnlocking();
    EXPECT_FALSE(play->interactable);
}

}  // namespace

namespace {

TEST_F(PowersPopupHelperTest, ASlotUnlockingAtTheOpeningHoldsPlayUntilItEndsEvenWhenClosedHalfway) {
    // Only the protector and the spinner are unlocked in advance, so the precise shot is the one
    // slot that animates.
    Booster(1)->UnlockPrePlayBooster();
    Booster(2)->UnlockPrePlayBooster();
    LoadMap(40);  // the precise shot unlocks on this visit
    engine::Button* play = popup->playButton.get();
    // The menu is opened directly because Open would step a whole second, and the check has to
    // fall in the middle of the animation.
    menus->OpenPopUpMenu(PowersPopupHelper::POPUP_NAME);
    StepSeconds(0.5);
    EXPECT_FALSE(play->interactable) << "the unlock animation plays";
    Close();  // before the animation's event
    // The first animation never reached its end, so its hold has to be dropped when the popup
    // closes. If it still counted, the replay would make two holds with one end, and Play would
    // stay off for good.
    menus->OpenPopUpMenu(PowersPopupHelper::POPUP_NAME);
    StepSeconds(0.2);
    EXPECT_FALSE(play->interactable) << "the unlock plays again";
    StepSeconds(2);
    EXPECT_TRUE(play->interactable);
    EXPECT_EQ(Slot(0)->state, PrePlayBoosterHelper::BoosterState::SELECTED);
}

}  // namespace
