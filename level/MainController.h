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

struct Attacks;
class SphereController;

class MainController : public engine::Behaviour {
public:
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

    void Awake() override;
    void Start() override;
    // The back key during play opens the pause dialog.
    void Update() override;
    void OnDestroy() override;

    // Whether Start loads the current level by itself (the gameplay scene), or a caller does.
    bool loadLevelOnStart = true;
};
