#pragma once
// The level's coin progression as the score bar reaches it: the bar calls
// ScoreChanged with each new score once the controller has linked itself.
#include "engine/Behaviour.h"

class CurrencyProgressionController : public engine::Behaviour {
public:
    // The coins earned so far in the level (what the lose screen offers back).
    static inline int coinsReward = 0;
    float lastScore = 0;

    virtual void ScoreChanged(float currentScore) { lastScore = currentScore; }
};
