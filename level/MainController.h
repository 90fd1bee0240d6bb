#pragma once
// The gameplay scene's level controller. It lives for one level: it chooses the
// level, loads its asset, lets a remote row replace its tuning, hands the goal
// to the goal tracker, applies the difficulty step, creates one chain per path
// and brings the cannon in. It decides the end: a win opens the win screen and
// unlocks the next level; a loss first offers a revive and, once that is
// declined or over, is final. At the scene's end it puts back what it changed.
//
// Implementation by concern: MainController.cpp (the level's start, its end,
// the paths), MainController_Difficulty.cpp (the step), MainController_Loss.cpp
// (the loss paths, the revive offer and the rewind).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/DracarisType.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

struct Attacks;
class Sphere;
class SphereController;
class MissionsHandler;
class LevelDifficultySO;
class MissionDataSO;

class MainController : public engine::Behaviour {
public:
    enum class Status { Playing = 0, Completed = 1 };

    static inline engine::Ref<MainController> instance;
    static inline engine::Event<> OnAllBallsCleared;
    static inline engine::Event<> OnLevelFailed;

    // Difficulty preference keys (plain store).
    static constexpr const char* DYNAMIC_LEVEL_DIFF_INDEX = "dynamicLevelDiffIndex";
    static constexpr const char* INDEX_OF_LAST_PLAYED_LEVEL = "indexOfLastPlayedLevel";
    static constexpr const char* INDEX_OF_LAST_DIFFICULTY = "indexOfLastDifficulty";
    static constexpr int DEFAULT_DIFFICULTY_STEP = 3;
    // The menus the level opens by name.
    static constexpr const char* WIN_SCREEN = "WinScreenNew";
    static constexpr const char* REVIVE_POPUP = "RevivePopup";
    static constexpr const char* REVIVE_AND_SHOTS_POPUP = "ReviveAndShotsPopup";
    static constexpr const char* LOSE_SCREEN = "LoseScreen";
    // The rewind's length when the rewind sound gives none.
    static constexpr float DEFAULT_BACKWARD_TIME = 1.3f;

    // --- scene references ---
    LevelDifficultySO* levelDifficultyData = nullptr;
    engine::Ref<MissionsHandler> missionsHandler;
    engine::Ref<engine::GameObject> sphereControllersObject;

    // --- level state ---
    std::vector<engine::Ref<SphereController>> spheresControllers;
    int numPaths = 0;
    std::shared_ptr<const Attacks> attacks;
    int level = 0;  // the level whose asset was loaded
    Status status = Status::Playing;
    bool isWin = false;
    int numCompletePaths = 0;
    int numBallFallHoles = 0;
    // Every ball that reached the hole in the level, whatever came of it.
    int holeArrivals = 0;
    float completeTime = 0;
    int numberOfRevives = 1000;
    bool firstRevive = true;
    float averageDistanceLower = 0;
    float averageDistanceHigher = 0;
    int score = 0;
    float progressMax = 0;  // the score bar's full value
    // How many times OnComplete processed a result (a win or a final loss).
    int completionsProcessed = 0;
    // The ball that reached the hole cleared the board while its offer was open.
    bool boardClearedDuringOffer = false;
    bool dontShowLevelFailedPopup = false;

    // --- flags other parts read ---
    bool CurrencyUnavailable = false;
    bool ReviveActive = false;
    bool FreezeTimeActive = false;
    bool SpheresPausedByColorBomb = false;
    bool PowerOnBall_PauseActive = false;
    bool PowerOnBall_RewindActive = false;
    bool PowerOnBall_SlowActive = false;

    // --- the difficulty ---
    int dynamicLevelDiffIndex = DEFAULT_DIFFICULTY_STEP;
    int dynamicLevelDiffIndex_Analytics = DEFAULT_DIFFICULTY_STEP;
    int indexOfLastPlayedLevel = 0;
    int indexOfLastDifficulty = DEFAULT_DIFFICULTY_STEP;
    bool levelAlreadyPlayed = false;
    bool valuesCopiedBeforeMultiplier = false;
    float speedBeforeMultiplier = 0;
    int pointsForSpawnPowerOnBallsBeforeMultiplier = 0;
    int ballsCountBeforeMultiplier = -1;
    DracarisType dracarisTypeBeforeMultiplier = DracarisType::NORMAL;
    // The goal asset whose shots the step changed (shared for the run, so it outlives the scene).
    MissionDataSO* goalBeforeMultiplier = nullptr;
    int pointsForSpawnPowerOnBalls = 0;  // the power-ball budget
    // The step's difference to the colour-change interval (kept apart from the template's).
    float colorChangeTimeAdded = 0;

    // The level's start: loads the current level and plays it; false when it cannot be read.
    bool SetUpLevel();
    // The chains alone for a level already in hand (tests, tools): no goal, no cannon.
    void SetUpLevel(std::shared_ptr<const Attacks> level);

    int GetTotalBalls() const;
    void OnCompletePath(int pathIndex);
    void SetCompleteTime(float time);
    void GiveCompliment(engine::Vector3 beginPosition, int bonusScore, bool endLevel);
    void OnMissionCompleted(bool missionCompleted);
    void OnComplete(bool ignoreRevive);
    void AllowInteraction();
    // The id of the active area from the saved build state (1 when none is active).
    static int GetActiveAreaFromPrefs();

    // --- the difficulty (MainController_Difficulty.cpp) ---
    void ReadDifficultyStep();
    // Scales the level and its goal by the step; the level's own flag skips it.
    void ApplyDifficultyStep(Attacks& level);
    void StepDifficultyUp();
    void StepDifficultyDown();
    // The quit popup's call when the player leaves the level.
    void CheckAndReduceSpeedOnLevel();
    void RestoreLevelData();
    static int SteppedUp(int k);
    static int SteppedDown(int k);

    // --- loss, revive and rewind (MainController_Loss.cpp) ---
    void IncreaseFallingHole();
    void CheckForRevivePopupWithShots();
    void ChanceForRevive(bool reviveWithShots);
    float CalculateDistanceFromHole(int percent) const;
    static float DistanceFromHole(const std::vector<engine::Vector3>& waypoints, int percent);
    void DoBackwardAfterRevive(bool percentLower, int shotsNumber);
    void LevelFailedAfterRevive();
    void Backward(float overrideTime, float customBackwardSpeed);
    // The revive popup that the offer opened, by name.
    std::string lastRevivePopup;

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
    // The freeze power-up: every chain stops for FREEZE_TIME_DURATION seconds (MainController_Freeze.cpp).
    static constexpr float FREEZE_TIME_DURATION = 5;
    void FreezeTime();
    void CameraShake(int strength);
    // Scoring: every shot, and every match with the balls it removed.
    void OnCannonShoot();
    void GiveCompliment(const std::vector<Sphere*>& explodedBalls);
    float lastShootTime = 0;
    float lastSuccessShootTime = 0;
    int numContinuousExplode = 0;
    int combo = 0;
    // Matches made in the level (runs removed by shots and by gap closing).
    int matchesInLevel = 0;

    void Awake() override;
    void Start() override;
    // The back key during play opens the pause dialog.
    void Update() override;
    void OnDestroy() override;

    // Whether Start loads the current level by itself (the gameplay scene), or a caller does.
    bool loadLevelOnStart = true;

private:
    void CreateChains(const Attacks& level);
    // Every path is clear: a win on a goal won by clearing, else the check that the goal can still be met.
    void DecideClearedBoard();
    void SaveStep(int next);
    void LogLevelStarted();
    void LogLevelResult(bool win);
    // Time scale back to 1, unless another pause holds play.
    static void ResumeTimeScale();
    engine::Routine EndBackwardLater(float seconds);
    engine::Routine CheckClearedBoard();
    engine::Routine RecoverAfter(float seconds);
    engine::Routine UnfreezeLater();
};
