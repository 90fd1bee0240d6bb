/*
 * Takes a copy of many static variables of the game before main runs and writes the copies back on
 * request. The initialiser of KEPT passes each variable to Keep, which adds a restoring closure to
 * the list behind Restorers(), and RestoreGameStatics runs that list. The list is filled once and
 * not emptied, so the restore can run after each test. A static with no Keep line here is not put
 * back and carries its last value into the next test of the same process.
 */
#include "tests/support/GameStatics.h"

#include <functional>
#include <vector>

#include "chain/GameState.h"
#include "chain/Sphere.h"
#include "chain/SphereController.h"
#include "chain/Sphere_ColorBomb.h"
#include "core/FacebookManager.h"
#include "core/FirebaseAnalyticsManager.h"
#include "core/FirebaseInitialization.h"
#include "core/FirstSceneController.h"
#include "core/PlayerPrefsVariableManager.h"
#include "core/RatePopupHelper.h"
#include "core/RemoteConfigDefaultValuesHelper.h"
#include "economy/AdsManager.h"
#include "economy/BuyPowerUpButton.h"
#include "economy/OnLoseOffersController.h"
#include "economy/RemoveAdsPopupHelper.h"
#include "economy/RevivePopupHelper.h"
#include "economy/SpecialOfferManager.h"
#include "level/BoosterHelper_PreciseShot.h"
#include "level/BoosterHelper_Spinner.h"
#include "level/BuyPowerUpGameplayPopupHelper.h"
#include "level/FooterBooster.h"
#include "level/InputControlsHandler.h"
#include "level/LevelDifficultySO.h"
#include "level/MissionsHandler.h"
#include "level/PowerOnBallsSO.h"
#include "progression/AreaManager.h"
#include "progression/EventMissionsControllerGameplay.h"
#include "progression/WinStreakConfigSO.h"
#include "screens/BackButtonLogic.h"
#include "screens/CurrencyProgressionController.h"
#include "screens/HeaderController.h"
#include "screens/MapController.h"
#include "screens/Menu.h"
#include "screens/MenuPrioritiesOrder.h"
#include "screens/TutorialController.h"
#include "screens/TutorialEvents.h"
#include "screens/WinScreenHelper.h"

namespace {

// The list is a local static so that it is built on the first call. Keep runs during static
// initialisation, and this way the vector exists by then without depending on the order of
// namespace-scope variables.
std::vector<std::function<void()>>& Restorers() {
    static std::vector<std::function<void()>> restorers;
    return restorers;
}

// Remembers the value as it is now, to put back later.
template <class T>
void Keep(T& value) {
    // The closure holds a reference to the variable and its own copy of the value. Running it
    // assigns from the copy and leaves the copy unchanged, so it can run again. The reference is
    // used long after Keep returns, so the argument has to live as long as the program; a local
    // variable would leave it dangling. The type must be copyable.
    Restorers().push_back([&value, start = value] { value = start; });
}

// Read during static initialisation: each value below is constant-initialised, so it
// holds its editor value before any dynamic initialiser or test runs.
const bool KEPT = [] {
    // What the remote configuration tunes.
    Keep(LevelDifficultySO::minHealthBossValue);
    // Bounds that belong together are separate statics and need a line each. Putting back only one
    // of them could leave the next test with a minimum from one configuration and a maximum from
    // another.
    Keep(LevelDifficultySO::maxHealthBossValue);
    Keep(FooterBooster::requiredUseNumberForAdditionalInfo_Bomb);
    Keep(FooterBooster::requiredUseNumberForAdditionalInfo_Freeze);
    Keep(FooterBooster::requiredUseNumberForAdditionalInfo_ColorBomb);
    // These are the configured timings of PowerOnBallsSO. Its spawnIntervalDynamic, which belongs
    // to a level in play, is kept in the last group.
    Keep(PowerOnBallsSO::INITIAL_DELAY);
    Keep(PowerOnBallsSO::SPAWN_INTERVAL);
    Keep(PowerOnBallsSO::SPAWN_OFFSET_MIN);
    Keep(PowerOnBallsSO::SPAWN_OFFSET_MAX);
    Keep(PowerOnBallsSO::DURATION_BEFORE_BLINK);
    Keep(PowerOnBallsSO::BLINK_DURATION);
    Keep(PowerOnBallsSO::PAUSE_DURATION);
    Keep(PowerOnBallsSO::SLOW_FACTOR);
    Keep(PowerOnBallsSO::SLOW_DURATION);
    Keep(PowerOnBallsSO::REWIND_DURATION);
    Keep(AdsManager::disableInterstitial);
    Keep(AdsManager::disableVideoReward);
    Keep(AdsManager::continueWithAdsPopup_initialShow);
    Keep(AdsManager::continueWithAdsPopup_fireRate);
    Keep(RemoveAdsPopupHelper::noAdsTimeInSeconds);
    Keep(RemoveAdsPopupHelper::noAdsAdditionalTime);
    Keep(MapController::levelRate);
    Keep(MapController::levelRateModulo);
    Keep(MapController::minTimeRate);
    Keep(OnLoseOffersController::minLvlToShowTryAgainVideo);
    Keep(OnLoseOffersController::minLvlToShowReviveIAP);
    Keep(SpecialOfferManager::outOfCoinsModulus);
    Keep(SpecialOfferManager::outOfLivesModulus);
    Keep(AreaManager::minNumberOfUpgradesToShowPopUp);
    Keep(AreaManager::minLvlToShowBuildPopUpByPriority);
    // A new entry must be constant-initialised like the others. A static filled by a dynamic
    // initialiser in another source file might not have its value yet when it is copied here, and
    // each restore would then write that early value back.
    Keep(RemoteConfigDefaultValuesHelper::remoteLevelsData);

    // What startup decides once per run.
    Keep(FirebaseInitialization::FirebaseInitialized);
    Keep(FirstSceneController::debugModeEnabled);
    Keep(FirebaseAnalyticsManager::disableLogsWhenTesting);
    // This flag and the one of the same name in BackButtonLogic are two variables, so restoring
    // one does not clear the other.
    Keep(FacebookManager::applicationIsQuitting);
    Keep(BackButtonLogic::applicationIsQuitting);

    // What one session remembers across its scenes and levels.
    Keep(MenuPrioritiesOrder::initialOpen);
    Keep(MenuPrioritiesOrder::sceneOpenedCounter);
    Keep(MenuPrioritiesOrder::additionalDelay);
    Keep(TutorialController::tutorialAvailable);
    Keep(TutorialController::blockerEnabled);
    // The refresh flags and the amounts beside them are independent variables. If a flag went back
    // but its amount did not, the next test would start from a state that no fresh run has.
    Keep(HeaderController::refreshCoinsOnSceneLoaded);
    Keep(HeaderController::coinsToBeAddedOnSceneLoaded);
    Keep(HeaderController::previousCoinsValue);
    Keep(HeaderController::refreshStarsOnSceneLoaded);
    Keep(CurrencyProgressionController::coinsRewardNew);
    Keep(CurrencyProgressionController::coinsReward);
    Keep(WinScreenHelper::numStars);
    Keep(WinStreakConfigSO::WinStreakIndexBeforeLevelFailed);
    Keep(RevivePopupHelper::freeReviveLvl);
    Keep(RevivePopupHelper::numberOfShows);
    Keep(RevivePopupHelper::reviveShotsNumber);
    Keep(BuyPowerUpGameplayPopupHelper::numberOfOpensInSession);
    Keep(BuyPowerUpGameplayPopupHelper::videoWatchedInLevel);
    Keep(BuyPowerUpGameplayPopupHelper::canResetTimeScale);
    Keep(BuyPowerUpButton::dontForceChangeBuyTypeForTutorial);
    Keep(RatePopupHelper::eventTriggered_TutorialOpen);
    Keep(PlayerPrefsVariableManager::dontSaveToPrefs);
    // MapController is split over two groups: its rates are kept with the configured values above,
    // and this one with the session state.
    Keep(MapController::shortestOffer);
    Keep(TutorialEvents::switchedBallsCounter);
    Keep(TutorialEvents::bombUsedCounter);
    Keep(TutorialEvents::freezeUsedCounter);
    Keep(BackButtonLogic::disableGlobalBackButton);
    Keep(Menu::globalBackButtonPreviousState);

    // What a level in play leaves behind when its world goes.
    Keep(InputControlsHandler::allowInteraction);
    // TestWorld::TearDown resets the world before it calls the restore, so whatever these level
    // values are set to while the world goes down is overwritten as well.
    Keep(FooterBooster::bombEquipped);
    Keep(FooterBooster::gameplayPausedByPowerUp);
    Keep(BoosterHelper_PreciseShot::boosterActivated);
    Keep(BoosterHelper_Spinner::BoosterActive);
    Keep(BoosterHelper_Spinner::SpinnersCreated);
    Keep(BoosterHelper_Spinner::spinnersActivated);
    Keep(MissionsHandler::missionArrivedToHeader);
    Keep(PowerOnBallsSO::spawnIntervalDynamic);
    Keep(GameState::pauseByItem);
    Keep(Sphere_ColorBomb::colorBombTriggered);
    Keep(Sphere::changeColorIntervalActive);
    // An entry puts back the variable itself and nothing it may refer to.
    Keep(SphereController::lastSphere);
    Keep(SphereController::sameSpheres);
    Keep(SphereController::beginDelayTime);
    Keep(SphereController::waveIndex);
    Keep(SphereController::nearHoleNumber);
    Keep(SphereController::slowDownFactor);
    Keep(EventMissionsControllerGameplay::levelStatus);
    Keep(EventMissionsControllerGameplay::canAddToTarget);
    Keep(EventMissionsControllerGameplay::powerUpUsed_Bomb);
    Keep(EventMissionsControllerGameplay::powerUpUsed_Freeze);
    Keep(EventMissionsControllerGameplay::powerUpUsed_ColorBomb);
    Keep(EventMissionsControllerGameplay::randomLvl);
    return true;
}();

}  // namespace

// Runs the closures in the order they were added. A flag that started false and was set to true by
// a test is assigned false again, and a second call just repeats the assignment. It takes no lock,
// so no other thread may be using these statics meanwhile.
void RestoreGameStatics() {
    for (auto& restore : Restorers()) restore();
}
