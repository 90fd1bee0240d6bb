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
// (the loss paths, the revive offer and the rewind), MainController_Chain.cpp
// (operations on every path and the gap-closing watchdogs),
// MainController_Effects.cpp (pauses, the freeze, the slow, the power effects, the
// dragon ball and spinners, camera shake, the bonus booster),
// MainController_Streak.cpp (hitting streak, combo, compliments, bonus score) and
// MainController_PowerBalls.cpp (the power-ball schedule).
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "chain/Sphere.h"
#include "core/Compliment.h"
#include "core/Sounds.h"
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
class BallsEmitterController;
class BoosterHelper_Spinner;
class DracarisFillHelper;
class PowerOnBallsSO;
class SpawnAndMoveObjects;
namespace engine {
class Animator;
class Transform;
}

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

    // The camera's shake states, weakest first (CameraShake's strength 1 to 4).
    static constexpr std::array<const char*, 4> CAMERA_SHAKE_ARRAY{
        "GameplayCameraShake", "GameplayCameraShakeMedium", "GameplayCameraShakeBigNoRotation",
        "GameplayCameraShakeBig"};
    // Seconds the item pause and the freeze hold the chains before waiting for calm play.
    static constexpr float ITEM_PAUSE_SECONDS = 5;
    static constexpr float FREEZE_SECONDS = 5;
    // Longest wait of a pause or power for the play state it needs: a stack that never
    // comes back must not hold the chains for good.
    static constexpr float STATE_WAIT_LIMIT = 20;

    // --- scene references ---
    LevelDifficultySO* levelDifficultyData = nullptr;
    engine::Ref<Compliment> compliment;
    std::vector<engine::Ref<engine::Transform>> boosterTransforms;  // by booster ID
    engine::Ref<BoosterHelper_Spinner> boosterHelperSpinner;
    engine::Ref<DracarisFillHelper> dracarisFillHelper;
    engine::Ref<engine::Animator> cameraShakeAnimator;
    engine::Ref<SpawnAndMoveObjects> spawnAndMoveObjects;
    std::vector<engine::Ref<BallsEmitterController>> ballsEmitters;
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
    // Time scale back to 1, unless another pause holds play.
    static void ResumeTimeScale();

    // Before this tutorial phase is completed a lost level costs no life.
    static constexpr const char* LIVES_TUTORIAL_PHASE = "Tut_ShopExplained";
    // The lost level's life, once whatever the path: the failed popup, the lose
    // screen or the quit. With `countLifeLost` the usage counter counts it too.
    // The pause's provisional life is off from here on. True when a life was spent.
    bool SpendLifeForLoss(bool countLifeLost);
    // The final loss of a level that asks for the lose screen; a tutorial step
    // with instructions running keeps the screen's lower buttons off.
    void OpenLoseScreen();
    // The level's loss has settled its life (spent or forgiven).
    bool lossLifeSettled = false;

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
    std::vector<Sphere*> GetAllSpheresOfType(Sphere::Type type, bool collectFairyBalls) const;
    std::vector<Sphere*> GetAllSpheresOfSubType(int subType) const;

    // --- pauses, powers and feedback (MainController_Effects.cpp) ---
    // The pause pickup's hold on the chains.
    void PauseByItem();
    // The footer's freeze: every chain stops for FREEZE_SECONDS, then resumes unless the colour
    // bomb or a pause power still holds it. Nothing while a freeze runs.
    void FreezeTime();
    void ExecutePowerOnBall_Pause();
    void ExecutePowerOnBall_Rewind();
    // A second slow during the first extends it to SLOW_DURATION after the second.
    void ExecutePowerOnBall_Slow();
    void FinishSlow();
    void ExecutePowerOnBall_Meteor();
    void SphereController_OnWarningHoleUpdated(bool nearHole);
    void Sphere_OnSpheresJoinedEvent();
    // After the dragon ball left the play area, and after the spinners are done.
    void ResolveDracaris();
    void ResolveSpinner();
    bool AtLeastOneSpinnerActivated() const;
    // Feeds removed balls to the dragon bar (the colour bomb passes combo 0).
    void FillDracaris(const std::vector<Sphere*>& explodedBalls, int combo);
    // Strength 1 (weakest) to 4; others are refused with a log line.
    void CameraShake(int strength);
    // A picked-up booster flies to its button and is counted when it arrives.
    void GiveBonusBooster(engine::Vector3 beginPosition, int boosterID);
    bool nearHole = false;

    // --- hitting streak, combo and compliments (MainController_Streak.cpp) ---
    struct ComplimentChoice {
        Compliment::Type type;
        std::optional<Sounds> sound;  // none for the streak-only rows
        int bonusScore = 0;
    };
    // The first row of the table that n removed balls at streak s meet, or none.
    static std::optional<ComplimentChoice> ChooseCompliment(int n, int s);
    // Scoring: every shot, and every match with the balls it removed.
    void OnCannonShoot();
    void GiveCompliment(const std::vector<Sphere*>& explodedBalls);
    void BreakContinuousExplode() { numContinuousExplode = 0; }
    float lastShootTime = -1;
    float lastSuccessShootTime = -2;
    int numContinuousExplode = 0;
    int combo = 0;
    // Matches made in the level (runs removed by shots and by gap closing), and the
    // compliments they earned.
    int matchesInLevel = 0;
    int complimentsGiven = 0;

    // --- power balls (MainController_PowerBalls.cpp) ---
    // The level's timed parts that start with it: the dragon bar's rate, the path-start
    // emitters and the power balls. SetUpLevel runs it; a level set up by hand may.
    void StartLevelSchedules();
    // One tick of the schedule: a power on a suitable ball, and the next tick.
    void SpawnPowerOnBall();
    // The kind for the next power ball, its cost taken from the budget; none when nothing fits.
    PowerOnBallsSO* GetPowerOnBalls();
    // Set when the level starts from its budget (pointsForSpawnPowerOnBalls).
    int availablePointsToSpawnPowerOnBalls = 0;
    PowerOnBallsSO* lastActivePowerOnBalls = nullptr;
    // Power balls given out in this level, and those that went off.
    int powerBallsSpawned = 0;
    int powerBallsFired = 0;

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
    engine::Routine EndBackwardLater(float seconds);
    engine::Routine CheckClearedBoard();
    engine::Routine RecoverAfter(float seconds);
    // The handlers of the chain's events, and the camera's shake states.
    void SubscribeLevelEffects();
    void PlaceBallsEmitters();
    void CollectBallsEmitters();
    // Waits until `ready` holds, at most STATE_WAIT_LIMIT seconds; logs when it gave up.
    engine::Routine WaitForState(std::function<bool()> ready, const char* what);
    // The level is decided (its goal met or failed): nothing moves the chains any more.
    bool LevelOver() const;
    // A hold other than the caller's keeps the chains stopped.
    bool ChainsHeld() const;
    int itemPauses_ = 0;
    int pausePowers_ = 0;
    engine::Routine PauseByItemRoutine();
    engine::Routine FreezeTimeRoutine();
    engine::Routine PausePowerRoutine();
    engine::Routine RewindPowerRoutine();
    void ApplySlowPowerLater();
    engine::Coroutine slowEnd_;
    engine::ScopedConnection warningHole_;
    engine::ScopedConnection spheresJoined_;
};
