#pragma once
// The level's cannon, as far as the chain and the level flow call it: it is set
// up with the level, told when the colours on the board may have changed,
// brought into view, and its shooting can be switched off for good.
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Object.h"

struct Attacks;
class Sphere;

class BallShooter : public engine::Behaviour {
public:
    static inline engine::Ref<BallShooter> instance;
    // A ball left the cannon (the goal counts shots on it).
    static inline engine::Event<Sphere*> OnCannonShoot;
    // Raised once per level when the cannon has come into view.
    static inline engine::Event<> OnDragonShow;

    void SetUp(const Attacks& attacks);
    // The balls on the board changed: the loaded balls are checked against the colours left.
    void UpdateBalls();
    // The cannon's entrance.
    void ShowDragon();
    // No further shot in this level (the last eggs needed are rolling).
    void ForceDisableShot();

    int setUpCount = 0;
    int updateBallsCount = 0;
    bool dragonShown = false;
    bool shotDisabled = false;

    void Awake() override;
    void OnDestroy() override;
};
