#pragma once
// Timed unlimited use of one booster as a reward ("PreciseShot_U", "Protector_U",
// "Spinner_U"); the amount granted is minutes.
#include <string>

#include "screens/Rewardable.h"

class BoosterDataSO;

class BoosterUnlimitedSO : public Rewardable {
public:
    BoosterDataSO* boosterRef = nullptr;
    std::string icon;  // the unlimited picture

    // Adds amount x 60 seconds of unlimited use.
    void GiveReward(int amount) override;
    void GiveRewardAnimation(int amount, Position position = {}) override;
    void GiveRewardAnimationFade(const std::string& amount, bool hasDescription, Position position,
                                 float scaleFactor) override;
    std::string GetThumb(engine::Image* /*parentHolder*/) override { return icon; }
    std::string GetName() const override;
    std::string GetThumbGray() override;

    void Read(engine::DataAssetReader& reader) override;
};
