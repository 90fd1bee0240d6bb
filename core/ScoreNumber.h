#pragma once
// The level's score: added to by the match scoring, shown on the score bar.
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "screens/CProgress.h"

class ScoreNumber : public engine::Behaviour {
public:
    static inline engine::Ref<ScoreNumber> instance;

    int _number = 0;
    engine::Ref<CProgress> progress;

    void AddScore(int value);

    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance.get() == this) instance.reset();
    }
};
