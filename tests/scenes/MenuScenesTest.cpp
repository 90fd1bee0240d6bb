// The two scenes' menus as a player meets them: read from their files, opened
// by buttons through the mouse, walked back with the back key.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/DialogController.h"
#include "data/AppStateData.h"
#include "economy/RevivePopupHelper.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"
#include "level/LevelController.h"
#include "level/MainController.h"
#include "scenes/MenuFile.h"
#include "scenes/Scenes.h"
#include "scenes/TutorialObjects.h"
#include "screens/BackButtonLogic.h"
#include "screens/Menu.h"
#include "screens/MenuManager.h"
#include "screens/TutorialController.h"
#include "tests/support/TestWorld.h"

namespace {

class MenuScenesTest : public TestWorld {
protected:
    // The scenes have to be registered before a test loads one by name. The saved checkpoint keeps
    // the first tutorial phase from coming up over the menus that the tests click.
    void SetUp() override {
        TestWorld::SetUp();
        scenes::RegisterAll();
        TutorialController::SaveTutorialCheckpoints(scenes::FIRST_TUTORIAL_PHASE);
    }
    // The time scale is global, and the revive test ends with it at 0. Without this reset the
    // tests after it would start with time standing still.
    void TearDown() override {
        engine::Time::SetTimeScale(1);
        TestWorld::TearDown();
    }
    MenuManager* Menus() { return MenuManager::Instance(); }
    BackButtonLogic* Back() { return BackButtonLogic::Instance(); }
    // Asks the menu whether it counts as open, while Shown asks whether its object is switched on.
    // The tests expect Open for a menu in use and a false Shown for one that has gone completely,
    // its closing included.
    bool Open(const char* name) { return Menus()->GetMenu(name)->IsOpen(); }
    bool Shown(const char* name) { return Menus()->GetMenu(name)->gameObject()->activeSelf(); }
    // A press of the mouse on the button, as the player's.
    void Click(const std::string& menu, const std::string& button) {
        engine::Transform* t = Menus()->GetMenu(menu)->transform()->Find("Panel/" + button);
        ASSERT_NE(t, nullptr) << menu << "/" << button;
        engine::Input::SimulateClick({t->position().x, t->position().y});
        Step(2);  // pressed, then released
    }
    // The key is held for one step so that a frame sees it go down. The release comes after that
    // step, so a caller has to step again before it presses the key a second time.
    void PressBack() {
        engine::Input::PressKey(engine::KeyCode::Escape);
        Step();
        engine::Input::ReleaseKey(engine::KeyCode::Escape);
    }
};

TEST_F(MenuScenesTest, OnTheMapAScreenReplacesMapMenuAPopupOpensOverItAndTheBackKeyWalksBack) {
    ASSERT_TRUE(world().LoadSceneNow("Map"));
    StepSeconds(0.5);
    ASSERT_TRUE(Open("MapMenu"));
    // The base screen itself is the one entry on the back stack.
    EXPECT_EQ(Back()->GetStackCount(), 1);

    Click("MapMenu", "OpenShopMenu");
    StepSeconds(0.5);
    EXPECT_TRUE(Open("ShopMenu"));
    // A screen takes the place of the one before it, so MapMenu is switched off here; the popup
    // opened later leaves it open.
    EXPECT_FALSE(Shown("MapMenu"));
    // Despite the word "previous", this gives the menu that is open now, the one the next back key
    // will close.
    EXPECT_EQ(Back()->GetPreviousMenuName(), "ShopMenu");

    PressBack();
    StepSeconds(0.5);
    EXPECT_FALSE(Shown("ShopMenu"));
    EXPECT_TRUE(Open("MapMenu"));
    EXPECT_TRUE(Menus()->GetMenu("MapMenu")->firstArrivalDone) << "it came back through \"Returning\"";

    Click("MapMenu", "OpenLivesPopup");
    StepSeconds(0.5);
    EXPECT_TRUE(Open("LivesPopup"));
    // A popup lies over the screen, so both are open at once, and IsPopupOpened tells this state
    // from a plain screen.
    EXPECT_TRUE(Open("MapMenu"));
    EXPECT_TRUE(Menus()->IsPopupOpened);
    Click("LivesPopup", "ButtonClose");
    StepSeconds(0.5);
    EXPECT_FALSE(Shown("LivesPopup"));
    EXPECT_FALSE(Menus()->IsPopupOpened);

    // On the base screen the back key asks whether to leave the game.
    PressBack();
    Step();
    EXPECT_TRUE(DialogController::instance->IsDialogShowing(DialogType::QuitGame));
    EXPECT_TRUE(Open("MapMenu"));
    // The dialog must not leave the back key switched off, or the player could not use it to
    // answer.
    EXPECT_FALSE(BackButtonLogic::disableGlobalBackButton);
}

TEST_F(MenuScenesTest, TheMapsLevelButtonOpensTheLevelStartPopupWhosePlayOpensTheUnlockedLevel) {
    // The button's caption and the level it selects both come from the unlocked level, so 4 is
    // expected in each.
    LevelController::SetUnlockLevel(4);
    // Level 4's map visit would otherwise show the shop's tutorial over the button.
    TutorialController::SaveTutorialCheckpoints("Tut_ShopExplained");
    ASSERT_TRUE(world().LoadSceneNow("Map"));
    StepSeconds(2);  // the map-entry chain gives input back
    engine::Transform* label = Menus()->GetMenu("MapMenu")->transform()->Find("Panel/LevelButton/LevelText");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->gameObject()->GetComponent<engine::Text>()->text, "Level 4");
    EXPECT_TRUE(AppStateData::IsMapScene);
    Click("MapMenu", "LevelButton");
    // The level is already chosen by the press on the map button, before Play is touched; Play
    // then only has to load the scene.
    EXPECT_EQ(LevelController::GetCurrentLevel(), 4);
    StepSeconds(1);
    ASSERT_TRUE(Open("MissionsBoostersPopup"));
    engine::Transform* play = Menus()->GetMenu("MissionsBoostersPopup")->transform()->Find("Content/PlayButton");
    ASSERT_NE(play, nullptr);
    engine::Input::SimulateClick({play->position().x, play->position().y});
    Step(2);
    // At most 240 steps are allowed for the way into the level, and the loop ends early once Main
    // is active.
    for (int i = 0; i < 240 && world().activeScene().name != "Main"; ++i) Step();
    ASSERT_EQ(world().activeScene().name, "Main");
    Step(2);
    EXPECT_FALSE(AppStateData::IsMapScene);
}

TEST_F(MenuScenesTest, TheReviveOfferArrivesWhilePlayStandsStill) {
    LevelController::SetUnlockLevel(3);
    // The level is set by hand because this test goes straight to the play scene without passing
    // through the map.
    LevelController::SetCurrentLevel(3);
    ASSERT_TRUE(world().LoadSceneNow("Main"));
    Step(2);
    MainController* main = MainController::instance.get();
    ASSERT_NE(main, nullptr);
    main->IncreaseFallingHole();
    // Checked without a step in between: time has to stop within the call itself, so that play
    // does not run on behind the offer.
    ASSERT_EQ(engine::Time::timeScale(), 0.0f);
    // The popup has to arrive although the time scale is 0, so its opening must not depend on
    // scaled time.
    StepSeconds(0.4);
    EXPECT_TRUE(Open(MainController::REVIVE_POPUP));
    EXPECT_FALSE(BackButtonLogic::disableGlobalBackButton);
    // The offer ignores the back key; play neither resumes nor pauses.
    PressBack();
    Step();
    EXPECT_TRUE(Open(MainController::REVIVE_POPUP));
    // The key must not fall through the offer to the pause dialog, which it opens when nothing is
    // in the way.
    EXPECT_FALSE(DialogController::instance->IsDialogShowing(DialogType::Pause));
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

// Takes the key through three states in turn: nothing open, the pause dialog open, a popup open.
// In each of them a press may have one effect only, so a press that closes something must not also
// open the pause.
TEST_F(MenuScenesTest, InPlayOneBackKeyDoesOneThing) {
    LevelController::SetUnlockLevel(3);
    LevelController::SetCurrentLevel(3);
    ASSERT_TRUE(world().LoadSceneNow("Main"));
    StepSeconds(1);
    // Nothing open: the key opens the pause dialog.
    PressBack();
    Step();
    ASSERT_TRUE(DialogController::instance->IsDialogShowing(DialogType::Pause));
    // The pause dialog does not go on the menus' back stack, so the stack is still empty while the
    // dialog shows.
    EXPECT_EQ(Back()->GetStackCount(), 0);
    // The next press only closes it, and play goes on.
    PressBack();
    StepSeconds(0.5);
    EXPECT_FALSE(DialogController::instance->IsDialogShowing(DialogType::Pause));
    // Closing the dialog has to bring the time scale back to 1, or the level would stay frozen
    // with nothing on screen to explain it.
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // A gameplay popup open: the key closes it and opens no pause.
    Menus()->OpenPopUpMenu("BuyPowerUpGameplayPopup");
    StepSeconds(0.5);
    PressBack();
    StepSeconds(0.5);
    EXPECT_FALSE(Shown("BuyPowerUpGameplayPopup"));
    EXPECT_FALSE(DialogController::instance->IsDialogShowing(DialogType::Pause));
}

// The names are plain strings in code and files, so a renamed menu would otherwise be noticed only
// when the game tried to open it. The check runs one way: a file may hold more menus than are
// listed here, but a listed one must not be absent.
TEST_F(MenuScenesTest, EveryNameTheGameOpensIsAuthoredInTheSceneThatOpensIt) {
    auto main = scenes::LoadMenuFile("Main");
    auto map = scenes::LoadMenuFile("Map");
    // Fatal, since both files are dereferenced from here on.
    ASSERT_TRUE(main && map);
    auto names = [](const scenes::MenuFile& f) {
        std::set<std::string> out;
        for (const auto& e : f.menus) out.insert(e.name);
        return out;
    };
    const auto inMain = names(*main), inMap = names(*map);
    for (const char* n : {"WinScreenNew", "LoseScreen", "LevelFailedPopup", "RevivePopup", "ReviveAndShotsPopup",
                          "BuyPowerUpGameplayPopup", "QuitPopup"})
        EXPECT_TRUE(inMain.count(n)) << n;
    for (const char* n : {"AreaPreviewMenu", "AreasMenu", "CarouselMenu", "ChestOpeningHolder", "HomeScreen",
                          "MapMenu", "ShopMenu", "AreaUnlockPopup", "BoostersInfoPopup", "BuildItemsPopup",
                          "BuyBoostersPopup", "ContinueWithAdsPopup", "FreeRewardsPopup", "ItemPopupHolder",
                          "LivesPopup", "LoadingPopUp", "MissionsBoostersPopup", "NoInternetPopup",
                          "NotEnoughStarsPopup", "RatePopup", "RemoveAdsPopup", "RewardScreenPopup",
                          "WinStreakInfoPopup", "ChestOpeningGeneric"})
        EXPECT_TRUE(inMap.count(n)) << n;
    // A menu's holder agrees with its name; the one exception overlays from the popups.
    for (const auto* f : {&*main, &*map})
        for (const auto& e : f->menus)
            EXPECT_EQ(e.inPopupsHolder, Menu::IsPopupName(e.name) || e.name == "ChestOpeningGeneric") << e.name;
}

}  // namespace
