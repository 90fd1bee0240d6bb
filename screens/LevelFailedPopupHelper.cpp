#include "screens/LevelFailedPopupHelper.h"

#include "data/AppStateData.h"
#include "economy/LifeSO.h"
#include "level/MissionDataSO.h"

void LevelFailedPopupHelper::SetupMission(const MissionDataSO* mission, const std::vector<bool>& completed) {
    rows.clear();
    if (mission)
        for (int i = 0; i < mission->MissionParts(); ++i) {
            MissionType t = mission->GetMissionType(i);
            Row row;
            bool plain = t == MissionType::CLEAR_ALL || t == MissionType::SURVIVE;
            row.title = plain ? "" : mission->GetTarget(i);
            row.target = plain ? mission->GetTarget(i) : std::to_string(mission->GetRawAmount(i));
            row.done = i < static_cast<int>(completed.size()) && completed[static_cast<size_t>(i)];
            rows.push_back(row);
        }
    if (LifeSO* lives = LifeSO::Get()) lives->RemoveLife();
    AppStateData data;
    ++data.lifeLostNumber;
    data.SaveData();
}
