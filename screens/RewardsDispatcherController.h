#pragma once
// The reward flights into the header, as far as the lives and the header need
// them: each lands at once, with no flight to watch.
#include <functional>
#include <optional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"

class RewardsDispatcherController : public engine::Behaviour {
public:
    // The scene's dispatcher, or null where there is none.
    static RewardsDispatcherController* Instance() { return instance.get(); }

    // A life into the header's lives part.
    void GainLives(float initialDelay, bool disableInput, std::function<void()> OnComplete);
    // A card rising where the reward was shown.
    void GainRewardFade(std::optional<engine::Vector3> spawnPosition, const std::string& rewardIcon,
                        const std::string& rewardAmount, bool hasDescription, float scaleFactor);
    // The lives flight's landing.
    void OnLivesCompletedVisual();

    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<RewardsDispatcherController> instance;
};
