#pragma once
// The level's coin progression as the score bar reaches it: the bar calls
// ScoreChanged with each new score once the controller has linked itself.
#include "engine/Behaviour.h"

class CurrencyProgressionController : public engine::Behaviour {
public:
    float lastScore = 0;

    virtual void ScoreChanged(float currentScore) { lastScore = currentScore; }
};
