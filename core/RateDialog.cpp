#include "core/RateDialog.h"

#include "core/AnalyticsRoute.h"
#include "core/BrovikUtils.h"
#include "core/CUtils.h"

void RateDialog::OnYesClick() {
    YesNoDialog::OnYesClick();
    CUtils::RateGame();
    AnalyticsRoute::LogEventNoParams("Game_Rated_Yes");
}

void RateDialog::OnNoClick() {
    YesNoDialog::OnNoClick();
    Brovik::Utils::SetAskRateTime();
    AnalyticsRoute::LogEventNoParams("Game_Rated_No");
}
