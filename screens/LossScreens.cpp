/*
 * Static steps shared by the screens of a lost level, with no state of their own. The scene, ads
 * and header singletons are looked up on every call; a missing one means the step is skipped or
 * the saved value is read.
 */
#include "screens/LossScreens.h"

#include "core/SceneController.h"
#include "economy/LifeSO.h"
#include "engine/PlayerPrefs.h"
#include "level/MainController.h"
#include "screens/HeaderController.h"
#include "screens/TutorialController.h"
#include "screens/TutorialEvents.h"

void LossScreens::SendLoseTutorialEvents() {
    TutorialController::CheckFirebaseEventForActionWithCondition(TutEventAction::SWITCH_BALLS_NOT,
                                                                 TutorialEvents::switchedBallsCounter, false);
    TutorialController::CheckFirebaseEventForActionWithCondition(TutEventAction::BOMB_USED_NOT,
                                                                 TutorialEvents::bombUsedCounter, false);
    TutorialController::CheckFirebaseEventForAction(TutEventAction::LEVEL_LOSE, false);
}

// A null lives object counts as not out, so a restart goes ahead. At 0 lives without infinite
// lives, the tutorial phase decides: until it is completed the answer is still false.
bool LossScreens::OutOfLives(const LifeSO* lives) {
    if (!lives || lives->InfiniteLivesActive() || lives->CurrentLives() > 0) return false;
    return TutorialController::CheckIfPhaseCompleted(MainController::LIVES_TUTORIAL_PHASE);
}

int LossScreens::HeaderCoins() {
    if (const HeaderController* header = HeaderController::Instance()) return header->CurrentCoins();
    return engine::PlayerPrefs::GetInt(HeaderController::TOTAL_COINS_KEY, 0);
}

void LossScreens::LoadMap() {
    if (SceneController* scenes = SceneController::Instance()) scenes->LoadSceneWithTransitionAndLoadingScene("Map");
}

void LossScreens::ShowInterstitial(InterstitalEnum placement) {
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstitial(placement, 0);
}
