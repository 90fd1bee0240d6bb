// The footer power-ups in the gameplay scene, through real pointer input: the
// unlock level, arming and cancelling, a use counted on the shot, the freeze,
// buying with coins, the pulse near the hole, and the time scale after each exit.
#include "level/FooterBooster.h"

#include "chain/SphereController.h"
#include "core/BrovikUtils.h"
#include "data/AppStateData.h"
#include "economy/BuyPowerUpButton.h"
#include "economy/PowerUpData.h"
#include "economy/ShopController.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "engine/World.h"
#include "level/BallShooter.h"
#include "level/BuyPowerUpGameplayPopupHelper.h"
#include "level/InputControlsHandler.h"
#include "level/LevelAnalytics.h"
#include "level/LevelController.h"
#include "level/MainController.h"
#include "level/MissionsHandler.h"
#include "level/PowerUpClickedUIHelper.h"
#include "level/PowerUpsFooterGameplayHelper.h"
#include "scenes/MainScene.h"
#include "scenes/Scenes.h"
#include "screens/Menu.h"
#include "screens/HeaderController.h"
#include "screens/MenuManager.h"
#include "screens/TutorialController.h"
#include "tests/level/LevelSceneFixture.h"

namespace {

using engine::Time;
using Type = Sphere::Type;
// Clicks the footer buttons of the loaded gameplay scene and checks the stock, the ball in the
// cannon's first slot and the time scale. Clicking the bomb stops time and swaps it into the slot;
// a shot then spends one and restarts time, while a cancel puts the old ball back for free. The
// freeze has no such aiming step and is spent by the click. With an empty stock the click opens
// the buy popup instead, except in the level that unlocks the power-up.
constexpr int BOMB = FooterBooster::BOMB_ID;
constexpr int COLOR_BOMB = FooterBooster::COLOR_BOMB_ID;
constexpr int FREEZE = FooterBooster::FREEZE_ID;

class FooterPowerUpsTest : public LevelSceneTest {
protected:
    void SetUp() override {
        LevelSceneTest::SetUp();
        // Past the first level of the run: the buy popup's offers are for coins.
        BuyPowerUpGameplayPopupHelper::numberOfOpensInSession = 1;
        // Static like the count above, so a video watched in one test would carry over to the
        // next.
        BuyPowerUpGameplayPopupHelper::videoWatchedInLevel = false;
    }
    // Searches the scene on each call, so the result is right after a reload. Gives null when no
    // button has the id; Click(int) needs one that exists.
    static FooterBooster* Button(int id) {
        for (FooterBooster* b : engine::FindObjectsOfType<FooterBooster>())
            if (b->boosterID == id) return b;
        return nullptr;
    }
    static PowerUpClickedUIHelper* Banner() {
        return engine::GameObject::Find(PowerUpClickedUIHelper::OBJECT_NAME)->GetComponent<PowerUpClickedUIHelper>();
    }
    // A click lands two frames on; what it asks of the cannon the frame after.
    void Click(engine::Transform* t) {
        const engine::Vector3 p = t->position();
        // Footer transforms are placed in screen coordinates, so x and y go to the pointer as they
        // are. A world point has to pass through the camera first, as in ShootUp.
        engine::Input::SimulateClick({p.x, p.y});
        Step(4);
    }
    void Click(int id) { Click(Button(id)->transform()); }
    // Once the banner has slid in (real time: play is paused).
    void ClickCancel() {
        StepSeconds(0.4);
        Click(Banner()->clickedPowerUpCancelButton->transform());
    }
    // A shot through the drag-and-release scheme at a world point above the cannon.
    void ShootUp() {
        engine::Camera* camera = engine::Camera::main();
        const engine::Vector3 cannon = BallShooter::instance->transform()->position();
        const engine::Vector3 p = camera->WorldToScreenPoint({cannon.x, cannon.y + 4, 0});
        engine::Input::MoveMouse({p.x, p.y});
        engine::Input::PressMouse({p.x, p.y});
        // The frame between press and release lets the drag scheme take the press before it sees
        // the release.
        Step();
        engine::Input::ReleaseMouse({p.x, p.y});
        Step(2);
    }
    static Type Loaded() {
        const Sphere* ball = BallShooter::instance->slots[0].sphere.get();
        // An empty slot reads as Trace, so tests can compare types without a null check.
        return ball ? ball->type : Type::Trace;
    }
    static int Events(const std::string& name, const std::string& power) {
        int n = 0;
        for (const auto& e : LevelAnalytics::Recorded())
            for (const auto& [k, v] : e.texts)
                n += e.name == name && k == "power_name" && v == power;
        return n;
    }
};

}  // namespace

// Level 8 unlocks the bomb and lends it free of charge: the stock stays 0 through the shot and the
// use is counted in numberUseInTutorial_Bomb. The win then unlocks it and gives initialAmount; it
// is reported twice to show that the grant is made once.
TEST_F(FooterPowerUpsTest, TheUnlockLevelGreysTheButtonThenUnlocksForFreeAndAWinGrantsTheStockOnce) {
    Load(8);  // the bomb's unlock level
    Step();
    FooterBooster* button = Button(BOMB);
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->unlimitedActive);
    EXPECT_EQ(button->icon->sprite, button->powerUpData->iconGray) << "grey for 4 s of real time";
    StepSeconds(5);  // 4 s, then the unlock animation shows the unlocked look
    EXPECT_EQ(button->icon->sprite, button->powerUpData->icon);
    EXPECT_TRUE(button->unlimitedHolder->activeSelf());

    WaitForCannon();
    const Type before = Loaded();
    // With a bomb already in the slot, the later check for one would prove nothing.
    ASSERT_NE(before, Type::Bomb);
    Click(BOMB);
    EXPECT_FALSE(MenuManager::Instance()->GetMenu(FooterBooster::BUY_POPUP)->IsOpen()) << "free: no buy popup";
    EXPECT_TRUE(FooterBooster::gameplayPausedByPowerUp);
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(Banner()->BannerShown());
    EXPECT_EQ(Loaded(), Type::Bomb);
    ShootUp();
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(button->numberUseInTutorial_Bomb, 1);
    EXPECT_EQ(Brovik::Utils::GetBoosterNumber(BOMB), 0) << "unlock-level uses cost nothing";
    Step(20);
    EXPECT_EQ(Loaded(), before) << "the ball loaded before arming comes back after the shot";

    EXPECT_FALSE(Brovik::Utils::IsPowerUpUnlocked(BOMB));
    MissionsHandler::OnMissionStatus.Invoke(true);
    MissionsHandler::OnMissionStatus.Invoke(true);
    EXPECT_TRUE(Brovik::Utils::IsPowerUpUnlocked(BOMB));
    EXPECT_EQ(Brovik::Utils::GetBoosterNumber(BOMB), button->powerUpData->initialAmount)
        << "a second win report grants nothing more";
}

TEST_F(FooterPowerUpsTest, LosingTheUnlockLevelGrantsNothing) {
    Play(8);
    MissionsHandler::OnMissionStatus.Invoke(false);
    EXPECT_FALSE(Brovik::Utils::IsPowerUpUnlocked(BOMB));
    EXPECT_EQ(Brovik::Utils::GetBoosterNumber(BOMB), 0);
}

// Cancel must undo what arming did: the ball, the time scale, the two static flags and the
// disabled footer. The stock needs no refund, since it is spent on the shot. The banner is checked
// a second later because it slides out after the rest is restored.
TEST_F(FooterPowerUpsTest, ACancelledBombCostsNothingAndPutsTheBallBack) {
    Brovik::Utils::SetBoosterNumber(BOMB, 2);
    Play(10);
    const Type before = Loaded();
    Click(BOMB);
    ASSERT_EQ(Loaded(), Type::Bomb);
    EXPECT_TRUE(FooterBooster::bombEquipped);
    EXPECT_TRUE(Banner()->FooterDisabled());
    ClickCancel();
    EXPECT_EQ(Loaded(), before);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(FooterBooster::gameplayPausedByPowerUp);
    EXPECT_FALSE(FooterBooster::bombEquipped);
    EXPECT_FALSE(Banner()->FooterDisabled());
    EXPECT_EQ(Brovik::Utils::GetBoosterNumber(BOMB), 2);
    StepSeconds(1);
    EXPECT_FALSE(Banner()->BannerShown()) << "slid away";
}

TEST_F(FooterPowerUpsTest, ABombCountsWhenItsBallIsShot) {
    Brovik::Utils::SetBoosterNumber(BOMB, 2);
    Play(10);
    int used = 0;
    // The handler writes to the local count by reference. Declared after that count, the
    // connection is destroyed first, so no call can reach a dead variable.
    engine::ScopedConnection c = FooterBooster::OnPowerUpUsed.Connect([&used](int id) { used += id == BOMB; });
    Click(BOMB);
    EXPECT_EQ(Brovik::Utils::GetBoosterNumber(BOMB), 2) << "arming is free";
    Click(BOMB);
    EXPECT_EQ(Loaded(), Type::Bomb) << "a second click with the bomb loaded does nothing";
    ShootUp();
    EXPECT_EQ(Brovik::Utils::GetBoosterNumber(BOMB), 1);
    EXPECT_EQ(used, 1);
    EXPECT_EQ(AppStateData().numberOfBombUse, 1);
    EXPECT_EQ(Events("Use_Power_Up", "bomb"), 1);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(Button(BOMB)->amountText->text, "1");
}

// The first click takes the stock from 2 to 1 with no shot needed; the second, while the freeze
// runs, leaves it at 1.
TEST_F(FooterPowerUpsTest, TheFreezeActsAtOnceAndNotTwiceAtATime) {
    Brovik::Utils::SetBoosterNumber(FREEZE, 2);
    Play(21);  // past the freeze's unlock level
    Click(FREEZE);
    EXPECT_TRUE(MainController::instance->FreezeTimeActive);
    EXPECT_EQ(Brovik::Utils::GetBoosterNumber(FREEZE), 1);
    EXPECT_EQ(Events("Use_Power_Up", "freeze"), 1);
    Click(FREEZE);
    EXPECT_EQ(Brovik::Utils::GetBoosterNumber(FREEZE), 1) << "a click while the freeze runs costs nothing";
    StepSeconds(MainController::FREEZE_SECONDS + 0.5);
    EXPECT_FALSE(MainController::instance->FreezeTimeActive);
}

// Three visits to one popup. Buying takes priceInGold from the 1000 coins, adds one bomb and arms
// it, so play stays paused until the cancel. Closing without a purchase restarts time. The third
// offer costs more than the coins left after the first purchase, so stock and coins stay as they
// were.
TEST_F(FooterPowerUpsTest, WithNoneLeftTheButtonSellsForCoinsAndArmsWhatWasBought) {
    engine::PlayerPrefs::SetInt(HeaderController::TOTAL_COINS_KEY, 1000);
    Play(10);
    const PowerUpData* data = Button(BOMB)->powerUpData;
    Click(BOMB);
    Menu* popup = MenuManager::Instance()->GetMenu(FooterBooster::BUY_POPUP);
    ASSERT_TRUE(popup->IsOpen());
    EXPECT_EQ(Time::timeScale(), 0);
    auto* helper = popup->gameObject()->GetComponent<BuyPowerUpGameplayPopupHelper>();
    StepSeconds(1);  // it arrives on real time
    // One for its price: the popup closes and the bomb is armed at once.
    Click(helper->powerUpOffer->transform());
    StepSeconds(1);
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_EQ(HeaderController::Instance()->CurrentCoins(), 1000 - data->priceInGold);
    EXPECT_EQ(Brovik::Utils::GetBoosterNumber(BOMB), 1);
    EXPECT_EQ(Loaded(), Type::Bomb);
    EXPECT_TRUE(FooterBooster::gameplayPausedByPowerUp);
    EXPECT_EQ(Time::timeScale(), 0);
    // The bought bomb stays in stock after the cancel, which is why the stock is set back to 0
    // before the popup is wanted again.
    ClickCancel();
    EXPECT_EQ(Time::timeScale(), 1);

    // Closed without buying: play resumes.
    Brovik::Utils::SetBoosterNumber(BOMB, 0);
    Click(BOMB);
    ASSERT_TRUE(popup->IsOpen());
    StepSeconds(1);
    Click(popup->transform()->Find("Content/Close"));
    StepSeconds(1);
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_EQ(Time::timeScale(), 1);

    // Too dear: nothing is bought and the shop opens at its coins.
    Click(BOMB);
    ASSERT_TRUE(popup->IsOpen());
    StepSeconds(1);
    Click(helper->powerUpThirdOffer->transform());
    StepSeconds(1);
    EXPECT_EQ(Brovik::Utils::GetBoosterNumber(BOMB), 0);
    EXPECT_EQ(HeaderController::Instance()->CurrentCoins(), 1000 - data->priceInGold);
    EXPECT_TRUE(MenuManager::Instance()->GetMenu(ShopController::MENU_NAME)->IsOpen());
}

TEST_F(FooterPowerUpsTest, TheFirstLevelOfARunOffersAVideoFirst) {
    // Replaces the 1 from SetUp, and has to come before the click that opens the popup with its
    // offers.
    BuyPowerUpGameplayPopupHelper::numberOfOpensInSession = 0;
    Play(10);
    Click(BOMB);
    Menu* popup = MenuManager::Instance()->GetMenu(FooterBooster::BUY_POPUP);
    auto* helper = popup->gameObject()->GetComponent<BuyPowerUpGameplayPopupHelper>();
    EXPECT_EQ(helper->powerUpOffer->buyType, BuyPowerUpButton::BuyType::REWARD_VIDEO);
    StepSeconds(1);
    Click(helper->powerUpOffer->transform());
    StepSeconds(1);
    EXPECT_EQ(Brovik::Utils::GetBoosterNumber(BOMB), 1);
    EXPECT_EQ(Loaded(), Type::Bomb);
    ClickCancel();
    world().LoadSceneNow(scenes::MAIN_SCENE);
    Step(2);
    EXPECT_EQ(BuyPowerUpGameplayPopupHelper::numberOfOpensInSession, 1) << "counted when the scene ends";
}

// The highest stock wins and a tie goes to the earlier button, but a locked button still takes
// part in the choice. {2, 5, 5} picks the colour bomb over the equal freeze, {0, 0, 0} picks the
// bomb, and {1, 0, 7} picks the locked freeze, so nothing pulses, not even the bomb.
TEST_F(FooterPowerUpsTest, TheButtonWithTheMostPulsesNearTheHole) {
    struct Case {
        int bomb, colorBomb, freeze;
        // 0 works as none as long as no booster id is 0, because the check compares id == pulsing.
        int pulsing;  // 0: none
    } cases[] = {{2, 5, 5, COLOR_BOMB}, {0, 0, 0, BOMB}, {1, 0, 7, 0}};  // the freeze is locked in level 15
    for (const Case& c : cases) {
        Brovik::Utils::SetBoosterNumber(BOMB, c.bomb);
        Brovik::Utils::SetBoosterNumber(COLOR_BOMB, c.colorBomb);
        Brovik::Utils::SetBoosterNumber(FREEZE, c.freeze);
        Play(15);
        SphereController::OnWarningHoleUpdated.Invoke(true);
        for (int id : {BOMB, COLOR_BOMB, FREEZE})
            EXPECT_EQ(Button(id)->isPulsing(), id == c.pulsing) << id << " with " << c.bomb << c.colorBomb << c.freeze;
        SphereController::OnWarningHoleUpdated.Invoke(false);
        for (int id : {BOMB, COLOR_BOMB, FREEZE})
            EXPECT_FALSE(Button(id)->isPulsing());
    }
}

// A disabled shot refuses the click before anything is swapped, so time never stops. With a revive
// offer open, the cancel clears the power-up's own pause flag but leaves the time scale at 0,
// since the offer still needs play stopped.
TEST_F(FooterPowerUpsTest, TimeScaleAfterEveryExit) {
    Brovik::Utils::SetBoosterNumber(BOMB, 3);
    Play(10);
    // A disabled shot arms nothing and loses no ball.
    const Type before = Loaded();
    BallShooter::instance->ForceDisableShot();
    Click(BOMB);
    EXPECT_EQ(Loaded(), before);
    EXPECT_EQ(Time::timeScale(), 1);
    BallShooter::instance->shotDisabled = false;
    // A revive offer opened meanwhile keeps play paused when the aim is cancelled.
    Click(BOMB);
    ASSERT_EQ(Time::timeScale(), 0);
    MainController::instance->ReviveActive = true;
    ClickCancel();
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_FALSE(FooterBooster::gameplayPausedByPowerUp);
    MainController::instance->ReviveActive = false;
}
