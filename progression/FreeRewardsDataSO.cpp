/*
 * Builds the daily prize lists from authored data and checks them before they take effect. Read
 * only stores the authored days; ResolveAuthoredDays must follow to turn names into items, and it
 * passes the result through SetRewards, which accepts or refuses the list as a whole.
 */
#include "progression/FreeRewardsDataSO.h"

#include <fmt/format.h>

#include "engine/DataAssetReader.h"
#include "engine/Log.h"
#include "screens/Rewardable.h"

// Zero parts are left out: 90 gives "1h 30m", 120 gives "2h", and 0 gives "0m".
std::string FreeRewardsDataSO::DurationText(int minutes) {
    int h = minutes / 60, m = minutes % 60;
    if (h == 0) return fmt::format("{}m", m);
    if (m == 0) return fmt::format("{}h", h);
    return fmt::format("{}h {}m", h, m);
}

bool FreeRewardsDataSO::SetRewards(std::vector<RewardsByDay> newRewards) {
    for (size_t d = 0; d < newRewards.size(); ++d) {
        for (RewardItem& prize : newRewards[d].rewards) {
            if (!prize.item) {
                engine::Log::Error(fmt::format("[FreeRewards] a prize of day {} has no item; the prizes stay as they were", d + 1));
                return false;
            }
            // The two tests look at different names, name() for unlimited boosters and GetName()
            // for lives. Other prizes keep the description they came with.
            if (prize.item->name().find("BoosterUnlimited") != std::string::npos ||
                prize.item->GetName().find("Life") != std::string::npos)
                prize.amountDescription = DurationText(prize.amount);
            engine::Log::Info(fmt::format("[FreeRewards] day {}: {} x{}", d + 1, prize.item->GetName(), prize.amount));
        }
    }
    // Reached only once every prize has an item. The texts above were written into the parameter,
    // so an early return leaves the current lists untouched.
    listOfRewardsByDay = std::move(newRewards);
    return true;
}

void FreeRewardsDataSO::AuthoredDay::Read(engine::DataAssetReader& r) { r.Field("rewards", rewards); }

void FreeRewardsDataSO::Read(engine::DataAssetReader& r) {
    r.Field("timerDurationInSeconds", timerDurationInSeconds);
    r.Field("days", authoredDays);
}

void FreeRewardsDataSO::ResolveAuthoredDays(const std::function<Rewardable*(const std::string&)>& lookup) {
    std::vector<RewardsByDay> days;
    for (auto& day : authoredDays) {
        // A day without prizes still gets an entry, which keeps later days at their positions.
        RewardsByDay d;
        for (auto& prize : day.rewards) d.rewards.push_back(prize.Resolve(lookup));
        days.push_back(std::move(d));
    }
    SetRewards(std::move(days));
}
