// The owned items: counts on their keys with their bounds, the boosters' unlock
// rule, unlimited use with its saved countdown, and the spend at level start.
#include <gtest/gtest.h>

#include <climits>

#include "core/BrovikUtils.h"
#include "core/SaveLoadTimeLimited.h"
#include "economy/BoosterDataSO.h"
#include "economy/BoosterUnlimitedSO.h"
#include "economy/PowerUpData.h"
#include "economy/PrePlayBoosterHelper.h"
#include "engine/EncryptedPrefs.h"
#include "engine/ui/Text.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "level/LevelController.h"
#include "level/MissionsBoostersHelperBase.h"
#include "level/PrePlayBoosterGameplayHandler.h"
#include "scenes/BoosterSlotObjects.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Resources;

BoosterDataSO* Booster(const char* path) { return Resources::Load<BoosterDataSO>(path); }
BoosterDataSO* Spinner() { return Booster(PrePlayBoosterGameplayHandler::SPINNER_ASSET); }
BoosterUnlimitedSO* SpinnerUnlimited() {
    return Resources::Load<BoosterUnlimitedSO>("Economy/BoosterUnlimited/BoosterUnlimitedSpinner");
}

// BindSpinner() stands in for opening the popup: it builds the slot and ties it to a host. Tests
// that never call it run with no slot, and popup stays null.
class ItemInventoryTest : public TestWorld {
protected:
    // A popup with one slot for the spinner, the booster bound to both.
    PrePlayBoosterHelper* BindSpinner() {
        // Kept in the member so that a test can close or destroy the popup. A second BindSpinner()
        // overwrites the pointer, so the test that binds twice destroys the first popup
        // beforehand.
        popup = engine::GameObject::Create("Popup");
        auto* host = popup->AddComponent<MissionsBoostersHelperBase>();
        auto* slot = scenes::BuildBoosterSlot(popup->transform(), "Slot", PrePlayBoosterGameplayHandler::SPINNER_ASSET,
                                              SpinnerUnlimited()->assetPath(), {0, 0}, false);
        slot->Init(host);
        return slot;
    }
    engine::GameObject* popup = nullptr;
};

TEST_F(ItemInventoryTest, ANewPlayerOwnsEachBoostersStartingStockAndNoPowerUps) {
    for (const char* path : {PrePlayBoosterGameplayHandler::PRECISE_SHOT_ASSET,
                             PrePlayBoosterGameplayHandler::PROTECTOR_ASSET, PrePlayBoosterGameplayHandler::SPINNER_ASSET}) {
        BoosterDataSO* b = Booster(path);
        EXPECT_EQ(b->GetPrePlayBoosterAmount(), b->initialAmount) << path;
        EXPECT_GT(b->initialAmount, 0) << path;
        // Checked after the amount was read: the starting stock is a default that reading must not
        // write to the store.
        EXPECT_FALSE(engine::PlayerPrefs::HasKey(BoosterDataSO::AmountKey(b->ID))) << "nothing stored yet: " << path;
    }
    for (int id : {1, 6, 7}) {
        EXPECT_EQ(Brovik::Utils::GetBoosterNumber(id), 0) << id;
        EXPECT_FALSE(Brovik::Utils::IsPowerUpUnlocked(id)) << id;
    }
}

TEST_F(ItemInventoryTest, CountsChangeOnTheirOwnKeysWithinTheirBounds) {
    int raised = 0;
    // The comparison adds 1 for id 1 and 0 for any other id, so only changes of that power-up are
    // counted.
    engine::ScopedConnection c =
        Brovik::Utils::onBoosterNumberChanged.Connect([&raised](int id) { raised += id == 1; });
    Brovik::Utils::ChangeBoosterNumber(1, 3);
    // The default of -1 tells a missing key from a stored 0.
    EXPECT_EQ(engine::EncryptedPrefs::GetInt("booster_1_number", -1), 3);
    EXPECT_EQ(raised, 1);
    Brovik::Utils::SetBoosterNumber(1, 5);
    EXPECT_EQ(raised, 1) << "a plain store raises nothing";

    struct Case {
        int start, delta, expected;
    };
    // The bounds are 0 and INT_MAX: 2 - 5 would be -3 and stops at 0, and INT_MAX - 1 + 10 would
    // overflow and stops at INT_MAX. Each case runs on a power-up and on a booster, since the two
    // keep their counts through different calls.
    for (const Case& k : {Case{2, -5, 0}, Case{0, -1, 0}, Case{INT_MAX - 1, 10, INT_MAX}, Case{4, 3, 7}}) {
        Brovik::Utils::SetBoosterNumber(6, k.start);
        Brovik::Utils::ChangeBoosterNumber(6, k.delta);
        EXPECT_EQ(Brovik::Utils::GetBoosterNumber(6), k.expected) << k.start << " + " << k.delta;
        Spinner()->SetPrePlayBoosterAmount(k.start);
        Spinner()->ChangePrePlayBoosterAmount(k.delta);
        EXPECT_EQ(Spinner()->GetPrePlayBoosterAmount(), k.expected) << "booster: " << k.start << " + " << k.delta;
    }

    // A booster granted as a reward line or through a bundle's AddAmount counts on its own key.
    Spinner()->SetPrePlayBoosterAmount(1);
    Spinner()->GiveReward(3);
    // Called through the base class, as code holding a plain PowerUpData would do it. The total of
    // 1 + 3 + 2 = 6 shows that it still reaches the booster's own count.
    static_cast<PowerUpData*>(Spinner())->AddAmount(2);
    EXPECT_EQ(Spinner()->GetPrePlayBoosterAmount(), 6);
    EXPECT_FALSE(engine::EncryptedPrefs::HasKey("booster_10_number"));
    Resources::Load<PowerUpData>("Economy/PowerUps/Bomb")->GiveReward(2);
    // Power-up 1 was left at 5 by the plain store above, so the 2 granted here make 7.
    EXPECT_EQ(Brovik::Utils::GetBoosterNumber(1), 7);
}

// The callback count follows the state: 0 while LOCKED, one more at each check that answers
// UNLOCKING, and none once UNLOCKED. The level alone therefore never completes an unlock;
// UnlockPrePlayBooster() does.
TEST_F(ItemInventoryTest, ABoosterBecomesUnlockingAtItsLevelAndStaysSoUntilItsAnimationEnds) {
    BoosterDataSO* spinner = Spinner();
    int calls = 0;
    auto count = [&calls] { ++calls; };
    LevelController::SetUnlockLevel(spinner->unlocksOnLevel - 1);
    EXPECT_EQ(spinner->IfPrePlayBoosterIsLocked(count), BoosterDataSO::LOCKED);
    EXPECT_EQ(calls, 0);
    LevelController::SetUnlockLevel(spinner->unlocksOnLevel);
    EXPECT_EQ(spinner->IfPrePlayBoosterIsLocked(count), BoosterDataSO::UNLOCKING);
    // The stored flag is still 0 here, which is why the check after the restart answers UNLOCKING
    // again.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(BoosterDataSO::UnlockedKey(spinner->ID)), 0);
    EXPECT_EQ(calls, 1);
    // A restart: the store is saved and read again, the asset made afresh.
    engine::PlayerPrefs::Save();
    Resources::UnloadAssets();
    // Loaded again because the pointer from before UnloadAssets() belongs to the old asset.
    spinner = Spinner();
    EXPECT_EQ(spinner->IfPrePlayBoosterIsLocked(count), BoosterDataSO::UNLOCKING);
    EXPECT_EQ(calls, 2) << "an unlock not yet shown is shown again";
    spinner->UnlockPrePlayBooster();
    EXPECT_EQ(spinner->IfPrePlayBoosterIsLocked(count), BoosterDataSO::UNLOCKED);
    EXPECT_EQ(calls, 2);
}

// GiveReward() counts in minutes and the countdown in seconds: 15 gives 900. After 10 s there are
// 890 left, and a second 15 makes 1,790.
TEST_F(ItemInventoryTest, UnlimitedMinutesRunOnThePopupAddUpAndEndWhileAway) {
    PrePlayBoosterHelper* slot = BindSpinner();
    BoosterDataSO* spinner = Spinner();
    SpinnerUnlimited()->GiveReward(15);
    EXPECT_TRUE(spinner->UnlimitedBoosterActive);
    EXPECT_TRUE(slot->unlimitedBoosterActive);
    EXPECT_EQ(slot->GetBoosterUsingStatus(), 2);
    EXPECT_NEAR(spinner->UnlimitedSecondsLeft(), 900, 1);
    StepSeconds(10);
    SpinnerUnlimited()->GiveReward(15);
    EXPECT_NEAR(spinner->UnlimitedSecondsLeft(), 1790, 2) << "added to what is left";
    EXPECT_FALSE(slot->timerText->text.empty());

    // Saved as it runs: the popup goes, and the player is away longer than what is left.
    engine::Destroy(popup);
    Step();
    EXPECT_TRUE(spinner->UnlimitedBoosterActive) << "kept for the level about to start";
    // The 2,000 s away exceed the 1,790 left, so binding the next slot has to end the unlimited
    // use and remove its saved countdown, not restore it.
    clock.Advance(2000);
    slot = BindSpinner();
    EXPECT_FALSE(spinner->UnlimitedBoosterActive);
    EXPECT_FALSE(slot->unlimitedBoosterActive);
    EXPECT_FALSE(SaveLoadTimeLimited(spinner->UnlimitedTimerID(), 0).CheckIfTimerExists());
    EXPECT_EQ(engine::PlayerPrefs::HasKey("TL_Unlimited_Spinner"), false);
}

// While the popup is closed nothing ticks, so the time has to come from the clock: 900 - 200 s
// closed + 60 s granted = 760. The one second stepped while closed falls within the tolerance of
// 2.
TEST_F(ItemInventoryTest, AClosedPopupStopsTheCountdownWithoutFreezingItsTime) {
    BindSpinner();
    BoosterDataSO* spinner = Spinner();
    SpinnerUnlimited()->GiveReward(15);
    popup->SetActive(false);
    clock.Advance(100);
    StepSeconds(1);
    SpinnerUnlimited()->GiveReward(1);  // granted while the popup is closed
    clock.Advance(100);
    popup->SetActive(true);
    EXPECT_NEAR(spinner->UnlimitedSecondsLeft(), 900 - 200 + 60, 2);
    StepSeconds(2);
    EXPECT_NEAR(spinner->UnlimitedSecondsLeft(), 760 - 2, 2) << "ticking again";
    // Closed for a while, then the scene ends: the time closed still counts.
    popup->SetActive(false);
    clock.Advance(300);
    // Destroyed while still closed, so no reopening has taken the 300 s off beforehand; about 458
    // s must be left.
    engine::Destroy(popup);
    Step();
    EXPECT_NEAR(spinner->UnlimitedSecondsLeft(), 760 - 2 - 300, 3);
}

// With no slot to run a timer, both grants must add up in the saved countdown: 900 + 60 s, less
// the 60 s that pass before a slot is bound, is 900 again.
TEST_F(ItemInventoryTest, AnUnlimitedGrantWithNoSlotInTheSceneWaitsInTheSavedCountdown) {
    BoosterDataSO* spinner = Spinner();
    SpinnerUnlimited()->GiveReward(15);
    EXPECT_NEAR(spinner->UnlimitedSecondsLeft(), 900, 1);
    ASSERT_TRUE(engine::PlayerPrefs::HasKey("TL_Unlimited_Spinner")) << "the key holds the name's blank as is";
    SpinnerUnlimited()->GiveReward(1);
    clock.Advance(60);
    PrePlayBoosterHelper* slot = BindSpinner();
    EXPECT_TRUE(slot->unlimitedBoosterActive) << "the next slot restores it";
    EXPECT_NEAR(spinner->UnlimitedSecondsLeft(), 900, 2);
}

TEST_F(ItemInventoryTest, AnUnlimitedCountdownRunsOutInThePopupAndTheSlotShowsItsCount) {
    // Unlocked and with two in stock, so that the slot has a count to fall back to (SOME_AMOUNT)
    // when the unlimited use ends.
    Spinner()->UnlockPrePlayBooster();
    Spinner()->SetPrePlayBoosterAmount(2);
    PrePlayBoosterHelper* slot = BindSpinner();
    // The 3 here is in seconds, unlike the minutes of the unlimited asset's GiveReward(), so the 5
    // s stepped below outlast it.
    Spinner()->GiveReward_Unlimited(3);
    EXPECT_EQ(slot->state, PrePlayBoosterHelper::BoosterState::SELECTED);
    StepSeconds(5);
    EXPECT_FALSE(Spinner()->UnlimitedBoosterActive);
    EXPECT_FALSE(slot->unlimitedBoosterActive);
    EXPECT_EQ(slot->state, PrePlayBoosterHelper::BoosterState::SOME_AMOUNT);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("TL_Unlimited_Spinner"));
}

}  // namespace
