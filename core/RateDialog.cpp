/*
 * Runs the base dialog's handling for either answer first, then calls the rating or ask-later
 * utility, and logs the analytics event last.
 */
#include "core/RateDialog.h"

#include "core/FirebaseAnalyticsManager.h"
#include "core/BrovikUtils.h"
#include "core/CUtils.h"

void RateDialog::OnYesClick() {
    YesNoDialog::OnYesClick();
    CUtils::RateGame();
    FirebaseAnalyticsManager::Instance()->LogEventNoParams("Game_Rated_Yes");
}

void RateDialog::OnNoClick() {
    YesNoDialog::OnNoClick();
    Brovik::Utils::SetAskRateTime();
    FirebaseAnalyticsManager::Instance()->LogEventNoParams("Game_Rated_No");
}
