#pragma once
// The free daily prizes: the length of a prize day and each day's prizes.
#include <vector>

#include "engine/DataAsset.h"
#include "screens/RewardItem.h"

class FreeRewardsDataSO : public engine::DataAsset {
public:
    struct RewardsByDay {
        std::vector<RewardItem> rewards;
    };

    int timerDurationInSeconds = 86400;
    std::vector<RewardsByDay> listOfRewardsByDay;

    // Replaces the day lists. Prizes of unlimited boosters and of lives get their
    // amount (minutes) as a duration text. A prize without an item refuses the whole
    // list (false, logged) and the old lists stay.
    bool SetRewards(std::vector<RewardsByDay> newRewards);
    // "30m", "2h", "1h 30m".
    static std::string DurationText(int minutes);
};
