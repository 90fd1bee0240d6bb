#pragma once
// The lives ("Life"): the count the player holds and the refill settings.
#include <vector>

#include "screens/Rewardable.h"

class LifeSO : public Rewardable {
public:
    static constexpr const char* LIFE_AMOUNT_KEY = "LifeAmount";

    struct LivesConfig {
        int maxLives = 5;
        int lifeRefillDuration = 1800;  // seconds per life
        int watchVideoMultiHeartsReward = 2;
        // The refill price by the number of lives left (position 0: none left).
        std::vector<int> priceListPerLifeNumber = {900, 720, 540, 360, 180};
        void Read(engine::DataAssetReader& reader);
    };

    int currentLives = 5;
    // The saved count of lives (the editor's maximum when none is saved).
    static int CurrentLives();
    // One life spent on a lost level; never below 0.
    static void RemoveLife();
    LivesConfig config;

    std::string GetName() const override { return "Life"; }
    void Read(engine::DataAssetReader& reader) override;
};
