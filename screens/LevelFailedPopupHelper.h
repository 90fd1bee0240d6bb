#pragma once
// The level-failed popup's goal rows: one per goal part, ticked or failed. Filling
// it spends the life the lost level cost.
#include <string>
#include <vector>

class MissionDataSO;

class LevelFailedPopupHelper {
public:
    struct Row {
        std::string title;
        std::string target;
        bool done = false;  // "Checkmark", else "Failed"
    };
    // The rows of the last lost level.
    static inline std::vector<Row> rows;

    static void SetupMission(const MissionDataSO* mission, const std::vector<bool>& completed);
};
