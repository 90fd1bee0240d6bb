#pragma once
// The one place that shows rewards moving: gains fly from a point of the screen
// into their header counter, rewards without a counter rise as cards where they
// were won, spent stars leave the header one by one. It never grants: the
// rewardables saved the state before. One per play scene, never kept across
// scenes (its entries point at the scene's own objects). It is also the
// map-entry step that flies the won star, then the won coins.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/SingletonPattern.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "screens/GenericRewardHelper.h"
#include "screens/IEventRewardable.h"

class RewardsDispatcherController : public SingletonPattern<RewardsDispatcherController>, public IEventRewardable {
public:
    using Action = std::function<void()>;
    using Position = std::optional<engine::Vector3>;

    // One named flight, as the scene authors it.
    struct RewardAnimation {
        std::string rewardName;  // a lookup key matches when this name contains it
        engine::Prefab rewardInstance;
        engine::Ref<engine::Transform> origin;
        engine::Ref<engine::Transform> destination;
        engine::Callbacks<> OnCompleted;  // the landing handlers bound to the entry
    };

    static constexpr float COINS_LANDING_DELAY = 0.7f;  // real time
    static constexpr float CARD_RISE = 120;
    static constexpr float CARD_RISE_DURATION = 1.6f;
    static constexpr float CARD_GROW_DURATION = 0.33f;
    static constexpr float CARD_HOLD = 0.47f;
    static constexpr float CARD_FADE_DURATION = 0.8f;
    static constexpr float CARD_DESTROY_DELAY = 0.2f;
    static constexpr float CARD_INPUT_HOLD = 0.15f;

    std::vector<RewardAnimation> rewardAnimationsGain;
    std::vector<RewardAnimation> rewardAnimationsSpend;
    // The card template; its copies go under cardParent (the template's place in the scene).
    engine::Prefab rewardAnimationFadeHolder;
    engine::Ref<engine::Transform> cardParent;
    // Where flight copies go (the menu manager's object).
    engine::Ref<engine::Transform> flightsParent;
    std::function<void(bool skipped)> DoActionOnEventFinished;
    engine::Ref<engine::GameObject> eventSystem;
    std::vector<engine::Vector3> manualFadePositions;
    int manualFadePositionsCurrentIndex = 0;

    RewardsDispatcherController() { dontDestroy = false; }

    // The scene's dispatcher, or null where there is none (never made on demand).
    static RewardsDispatcherController* Current() { return instance.get(); }

    RewardAnimation* GetRewardAnimation(const std::string& name);
    RewardAnimation* SpendRewardAnimation(const std::string& name);

    void GainCoins(const std::string& amount, bool disableInput, Action OnComplete);
    void GainStars(bool disableInput, Action OnComplete);
    void GainLives(float initialDelay, bool disableInput, Action OnComplete);
    void GainBalls(const std::string& ballSprite, const std::string& amount, bool disableInput, Action OnComplete);
    void GainReward(const std::string& rewardName, const std::string& rewardIcon, const std::string& amount,
                    bool disableInput, Action OnComplete);
    void GainRewardExisting(const std::string& rewardName, engine::Transform* obj, bool disableInput,
                            const std::string& amount, Action OnComplete);
    void GainRewardFade(Position spawnPosition, const std::string& rewardIcon, const std::string& rewardAmount,
                        bool hasDescription, float scaleFactor);

    void AddManualFadePosition(engine::Vector3 position);
    void AddManualFadePositions(const std::vector<engine::Vector3>& positions);
    void ClearManualFadePositions();

    void SpendStars(engine::Transform* destination, int count, float delay, Action OnCompleted,
                    Action OnSingleStarCompleted);
    void MoveToCenter(engine::Transform* obj, float duration, Action OnComplete);
    void MoveToOrigin(engine::Transform* obj, engine::Vector3 target, float duration, Action OnComplete);

    // The map-entry link.
    void CheckRewarding(bool previousRewardableWasSkipped) override;
    void AssignActionOnFinishedRewarding(Continuation DoAction) override;
    void OnEventFinishedRewarding(bool skipped) override;

    // Landing handlers, bound to the entries' OnCompleted by name.
    void OnCoinsCompletedVisual();
    void OnStarsCompletedVisual();
    void OnLivesCompletedVisual();
    void OnBallsCompletedVisual();
    void OnPowerUpsCompletedVisual(engine::Transform* obj);
    void OnBoostersCompletedVisual(engine::Transform* obj);
    // Binds the landing handler of that name to the entry; false for an unknown name.
    bool BindLandingHandler(RewardAnimation& entry, const std::string& handlerName, engine::Transform* argument);

    void Awake() override;

private:
    // What a landing runs, in order, once the copy reports completion.
    using Landing = std::function<void(RewardAnimation& entry)>;
    struct Flight {
        const char* key;
        GenericRewardHelper::MiddlePoint middlePoint;
        std::optional<std::string> sprite;
        std::optional<std::string> amount;
    };
    void Fly(RewardAnimation* entry, const Flight& flight, bool disableInput, Landing landing);
    // A copy of the entry's template under the flights' parent, with its flight component.
    GenericRewardHelper* MakeCopy(RewardAnimation& entry);
    engine::Transform* FlightsParent() const;
    engine::Vector3 NextCardPosition();
    void CarryExisting(RewardAnimation* entry, engine::Ref<engine::Transform> obj, bool disableInput, Action OnComplete);
    engine::Routine SpendStarsCoroutine(engine::Ref<GenericRewardHelper> first, engine::Ref<engine::Transform> destination,
                                        int count, float delay, Action OnSingleStarCompleted);
    void MoveBezier(engine::Transform* obj, engine::Vector3 from, engine::Vector3 to, float duration,
                    Action OnComplete);
};
