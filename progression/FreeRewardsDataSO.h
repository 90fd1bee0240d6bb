#pragma once
// The free daily prizes: the length of a prize day and each day's prizes.
#include <functional>
#include <string>
#include <vector>

#include "engine/DataAsset.h"
#include "screens/RewardItem.h"

class Rewardable;

class FreeRewardsDataSO : public engine::DataAsset {
public:
    struct RewardsByDay {
        std::vector<RewardItem> rewards;
    };

    // A prize as authored: a reward name of the remote tuning's table and an amount.
    using AuthoredPrize = RewardItem::Authored;
    struct AuthoredDay {
        std::vector<AuthoredPrize> rewards;
        void Read(engine::DataAssetReader& reader);
    };

    int timerDurationInSeconds = 86400;
    std::vector<RewardsByDay> listOfRewardsByDay;
    std::vector<AuthoredDay> authoredDays;

    // Builds the day lists from the authored days, the names resolved by `lookup`.
    void ResolveAuthoredDays(const std::function<Rewardable*(const std::string&)>& lookup);
    void Read(engine::DataAssetReader& reader) override;

    // Replaces the day lists. Prizes of unlimited boosters and of lives get their
    // amount (minutes) as a duration text. A prize without an item refuses the whole
    // list (false, logged) and the old lists stay.
    bool SetRewards(std::vector<RewardsByDay> newRewards);
    // "30m", "2h", "1h 30m".
    static std::string DurationText(int minutes);
};
