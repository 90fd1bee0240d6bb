/*
 * Turns each button of the popup into one stored or launched outcome, then closes the popup and
 * logs the answer.
 */
#include "core/RatePopupHelper.h"

#include "core/BrovikUtils.h"
#include "core/CUtils.h"
#include "core/FirebaseAnalyticsManager.h"
#include "screens/MenuManager.h"
#include "screens/TutorialController.h"

void RatePopupHelper::ButtonClicked_Rate() {
    CUtils::RateGame();
    ClosePopup();
    FirebaseAnalyticsManager::Instance()->LogEventNoParams("Game_Rated_Yes");
}

void RatePopupHelper::ButtonClicked_RemindMeLater() {
    Brovik::Utils::SetAskRateTime();
    ClosePopup();
    FirebaseAnalyticsManager::Instance()->LogEventNoParams("Game_Rated_Later");
}

void RatePopupHelper::ButtonClicked_NoThanks() {
    CUtils::SetIsGameRated(true);
    ClosePopup();
    FirebaseAnalyticsManager::Instance()->LogEventNoParams("Game_Rated_No");
}

// Clearing the static flag makes the hide event go out once per tutorial opening, even though
// OnDisable also lands here.
void RatePopupHelper::OnMenuClosed() {
    if (!eventTriggered_TutorialOpen) return;
    TutorialController::LogFirebaseEvent("Tutorial_Hide_Rate");
    eventTriggered_TutorialOpen = false;
}

void RatePopupHelper::ClosePopup() {
    // Without a menu manager the close is skipped, and the caller still logs its event.
    if (MenuManager* menus = MenuManager::Instance()) menus->ClosePopUpMenu(POPUP_NAME);
}
