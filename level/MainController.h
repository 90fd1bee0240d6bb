#pragma once
// The gameplay scene's level controller, as far as the chain needs it: it loads
// the level, creates one chain per path, counts the cleared paths and the balls
// that reach the hole, and holds the flags of the level's effects.
#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

struct Attacks;
class Sphere;
class SphereController;

class MainController : public engine::Behaviour {
public:
    enum class Status { Playing = 0, Completed = 1 };

    static inline engine::Ref<MainController> instance;
    static inline engine::Event<> OnAllBallsCleared;
    static inline engine::Event<> OnLevelFailed;

    std::vector<engine::Ref<SphereController>> spheresControllers;
    int numPaths = 0;
    int numCompletePaths = 0;
    int numBallFallHoles = 0;
    float completeTime = 0;
    bool isWin = false;
    int score = 0;

    Status status = Status::Playing;
    bool ReviveActive = false;
    bool FreezeTimeActive = false;
    bool SpheresPausedByColorBomb = false;
    bool PowerOnBall_PauseActive = false;
    bool PowerOnBall_RewindActive = false;
    bool PowerOnBall_SlowActive = false;

    // Loads the current level and puts its chains on their paths; false when the level cannot be read.
    bool SetUpLevel();
    // The same for a level already in hand (tests, tools).
    void SetUpLevel(std::shared_ptr<const Attacks> level);

    int GetTotalBalls() const;
    void OnCompletePath(int pathIndex);
    void SetCompleteTime(float time);
    void GiveCompliment(engine::Vector3 beginPosition, int bonusScore, bool endLevel);
    // A ball has reached the hole.
    void IncreaseFallingHole();

    // --- on every path (MainController_Chain.cpp) ---
    void StopAllSpheres();
    void ResumeAllSpheres();
    void ArrangeAllSpheres(bool isExploding);
    // Every path slows by `slowDownFactor` (0 or less: the chain's near-hole factor); unless the
    // duration is -1, the speed recovers that many seconds later.
    void SlowDownSpeed(float slowDownDuration, float slowDownFactor);
    void RecoverSpeedAfterSlowDown();
    // The watchdogs of a gap closing; the argument only names the check.
    void CheckGlobalReversing(float delay);
    void CheckForStuck(float delay);
    void ResolveDracaris();
    bool AtLeastOneSpinnerActivated() const;
    void CameraShake(int strength);
    // Scoring: every shot, and every match with the balls it removed.
    void OnCannonShoot();
    void GiveCompliment(const std::vector<Sphere*>& explodedBalls);
    float lastShootTime = 0;
    float lastSuccessShootTime = 0;
    int numContinuousExplode = 0;
    int combo = 0;

    void Awake() override;
    void Start() override;
    // The back key during play opens the pause dialog.
    void Update() override;
    void OnDestroy() override;

    // Whether Start loads the current level by itself (the gameplay scene), or a caller does.
    bool loadLevelOnStart = true;

private:
    engine::Routine RecoverAfter(float seconds);
};
