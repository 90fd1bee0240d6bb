#pragma once
// The coins flight: the template's coins leave one after another on real time,
// each landing on the coin counter with its effect; the amount rises beside them
// as "+1,500". How many coins fly is the template's, whatever the amount.
#include "screens/GenericRewardHelper.h"

class CoinsRewardHelper : public GenericRewardHelper {
public:
    static constexpr float COMPLETE_DELAY = 0.5f;
    static constexpr float MOVING_DURATION = 0.9f;
    static constexpr float COIN_INTERVAL = 0.075f;
    static constexpr float COIN_RISE = 0.112f;
    static constexpr float COIN_RISE_HEIGHT = 0.45f;
    // A coin's curve is this much shorter than movingDuration.
    static constexpr float COIN_CURVE_SHORTENING = 0.12f;
    static constexpr float AMOUNT_TEXT_HEIGHT = 0.5f;  // world height the amount rises to

    std::vector<engine::Ref<engine::Transform>> allCoins;  // in launch order
    Action onComplete;
    bool disableInput = false;

    // Shows the amount (any "x" removed) as "+" and the number with thousands grouping.
    void AddAmount(const std::string& amount) override;
    void Init(bool disableInput, engine::Vector3 spawnPos, engine::Vector3 targetPos, MiddlePoint middlePoint,
              float initialDelay, Action onComplete) override;

private:
    engine::Vector3 targetPos_;
    engine::Routine CoinsCoroutine(float initialDelay);
    engine::Routine CoinCoroutine(engine::Ref<engine::Transform> coin);
    void ShowAmountText();
};
