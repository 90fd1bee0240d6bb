#pragma once
// The level's coins: one second into the level it draws what a win pays from the
// coin table's row for the level and spreads that row's checkpoints over the
// score bar's star scores; each checkpoint the score passes plays a coin effect
// at the cannon and marks the level's coins as earned (what the lose screen
// offers back). The score bar calls ScoreChanged once the controller is linked.
#include <optional>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Templates.h"
#include "screens/CurrencyProgressionSO.h"

class CProgress;
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class CurrencyProgressionController : public engine::Behaviour {
public:
    static constexpr float SETUP_DELAY = 1.0f;
    static constexpr float EFFECT_LIFETIME = 5.0f;

    // The coins the level pays on a win; read by the win screen.
    static inline int coinsRewardNew = 0;
    // The coins earned so far: coinsRewardNew once the first paying checkpoint is passed.
    static inline int coinsReward = 0;

    CurrencyProgressionSO* currencyProgressionSO = nullptr;
    engine::Ref<engine::Transform> dragonTransform;
    // The inactive stand-in of the coin effect, placed at the cannon; each paying
    // checkpoint shows a copy of coinsGainEffectTemplate where it stands.
    engine::Ref<engine::GameObject> coinsGainEffect;
    engine::Prefab coinsGainEffectTemplate;
    engine::Ref<CProgress> cprogress;
    // A copy of the level's row, so a table replaced during play leaves it whole.
    std::optional<CurrencyProgressionSO::CurrencyProgressionCoins> currencyProgressionCoins;
    float scoreStar1 = 0;
    float scoreStar2 = 0;
    float scoreStar3 = 0;
    bool dontGiveCurrency = false;
    // The last score the bar reported.
    float lastScore = 0;
    // Coin effects played in this level.
    int effectsPlayed = 0;

    virtual void ScoreChanged(float currentScore);

    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine SetupAfterDelay();
    void Setup();
};
