#pragma once
// The lives ("Life"): the count the player holds, under the plain preference
// "LifeAmount", and the refill settings the remote tuning writes.
#include <vector>

#include "screens/Rewardable.h"

class LifeSO : public Rewardable {
public:
    static constexpr const char* LIFE_AMOUNT = "LifeAmount";
    static constexpr int MAX_LIVES = 5;

    struct LivesConfig {
        int maxLives = MAX_LIVES;
        int lifeRefillDuration = 1800;  // seconds per life
        int watchVideoMultiHeartsReward = 2;
        // The refill price by the number of lives left (position 0: none left).
        std::vector<int> priceListPerLifeNumber = {900, 720, 540, 360, 180};
        void Read(engine::DataAssetReader& reader);
    };

    int currentLives = MAX_LIVES;
    LivesConfig config;

    // The saved count; MAX_LIVES when none is saved.
    static int CurrentLives();
    // One life spent on a lost level; never below 0.
    static void RemoveLife();

    std::string GetName() const override { return "Life"; }
    void Read(engine::DataAssetReader& reader) override;
};
