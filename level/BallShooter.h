#pragma once
// The level's cannon, as far as the chain calls it: it is set up with the level
// and told when the colours on the board may have changed.
#include "engine/Behaviour.h"
#include "engine/Object.h"

struct Attacks;

class BallShooter : public engine::Behaviour {
public:
    static inline engine::Ref<BallShooter> instance;

    void SetUp(const Attacks& attacks);
    // The balls on the board changed: the loaded balls are checked against the colours left.
    void UpdateBalls();

    int setUpCount = 0;
    int updateBallsCount = 0;

    void Awake() override;
    void OnDestroy() override;
};
