#include "progression/WinStreakInfoPopupHelper.h"

#include "progression/WinStreakConfigSO.h"

void WinStreakInfoPopupHelper::OnMenuOpened() {
    if (!winStreakConfigSO) winStreakConfigSO = WinStreakConfigSO::Get();
    const int index = winStreakConfigSO->winStreakIndex;
    // Only the current crate is marked, however the streak moved since the last opening.
    for (size_t i = 0; i < selectedCrates.size(); ++i)
        if (selectedCrates[i]) selectedCrates[i]->SetActive(index > 0 && static_cast<int>(i) == index - 1);
}
