#pragma once
// One win-streak power (rocket, helicopter, TNT) as a reward line: a name, an
// icon and the template of its power ball under "Game/WinStreak/". The crate
// drops it into the chain at level start, so granting it changes nothing.
#include <string>

#include "screens/Rewardable.h"

class WinStreakPowerSO : public Rewardable {
public:
    static constexpr const char* TEMPLATE_FOLDER = "Game/WinStreak/";

    std::string Name;
    std::string icon;
    std::string prefabName;

    // The resource path of the power ball's template.
    std::string TemplatePath() const { return TEMPLATE_FOLDER + prefabName; }

    void GiveReward(int /*amount*/) override {}
    void GiveRewardAnimation(int /*amount*/, Position /*position*/ = {}) override {}
    void GiveRewardAnimationFade(const std::string& /*amount*/, bool /*hasDescription*/, Position /*position*/,
                                 float /*scaleFactor*/) override {}
    std::string GetThumb(engine::Image* /*parentHolder*/) override { return icon; }
    std::string GetName() const override { return Name; }
    std::string GetThumbGray() override { return {}; }

    void Read(engine::DataAssetReader& reader) override;
};
