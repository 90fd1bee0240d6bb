#pragma once
// The level's goal tracker: one counter per goal part, fed by the chain's and
// the cannon's events; it counts the shots, runs the survival countdown and
// decides when the goal is met (a win) or the lost level is final, announcing
// either once through OnMissionStatus. The goal display is not built yet: the
// counters are held here, and the panel's timings are kept as delays.
#include <string>
#include <vector>

#include "chain/Sphere.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "level/MissionDataSO.h"

class MissionsHandler : public engine::Behaviour {
public:
    class MissionPartGameplay {
    public:
        MissionType type = MissionType::CLEAR_ALL;
        int target = 0;  // the part's authored amount
        // Counted parts: still to collect. Bonus level: coins collected so far.
        int amount = 0;
        bool completed = false;

        MissionPartGameplay(MissionType type, int target);
        // Counts one; true when this call completed the part.
        bool CheckIfCompleted();

        // The pacing of the flying copies (the display reads them).
        static inline float previousTime = 0;
        static inline float currentIncrement = 0.1f;
        static constexpr float incrementValue = 0.045f;
    };

    static constexpr int shotsMessageThresholdValue = 5;
    static constexpr int surviveMessageThresholdValue = 10;
    // The completed panel's animation reaches its event this long after it shows.
    static constexpr float COMPLETED_PANEL_EVENT_TIME = 0.6f;

    MissionDataSO* defaultMission = nullptr;
    std::vector<MissionPartGameplay> missionParts;
    int needToComplete = 0;
    bool allMissionPartsCompleted = false;
    bool missionFailed = false;
    int shotsCount = 0;
    int addedMoreShots = 0;
    int surviveTimer = 0;
    int eggsRollingHelpCounter = 0;
    int healthDynamic = 0;
    float actionIntervalDynamic = 0;
    float blinkTimeDynamic = 0;
    int nextAvailableBonusCoinIndex = -1;
    int bonusCoinsPoolSize = 10;
    std::string levelTitle;
    // What the display would show: the last-shots and hold-on messages.
    bool lastShotsMessageShown = false;
    bool holdOnMessageShown = false;
    // The level-failed popup's object name.
    static constexpr const char* LEVEL_FAILED_POPUP = "LevelFailedPopup";

    bool subscribedToCollectRed = false, subscribedToCollectBlue = false, subscribedToCollectGreen = false,
         subscribedToCollectYellow = false, subscribedToCollectPurple = false, subscribedToClearAll = false,
         subscribedToLevelFailed = false, subscribedToCannonShoot = false, subscribedToRescue = false,
         subscribedToCollectBubble = false, subscribedToHatchEggs = false, subscribedToCollectPink = false,
         subscribedToCollectCandy = false, subscribedToBonusLevel = false,
         subscribedToCollectDiamonds = false;

    static inline bool missionArrivedToHeader = false;
    static inline engine::Event<bool> OnMissionStatus;

    MissionDataSO* mission() const { return mission_; }
    int ShotsCount() const { return shotsCount; }
    // Every shot the cannon fired in the level, special balls included.
    int CannonShots() const;

    // Level start, in this order.
    void AssignMission(MissionDataSO* missionFromLevel);
    void SetDynamicDifficultyForBoss(int newHealthOffset, float newActionIntervalOffset,
                                     float newBlinkTimeOffset);
    void SetupMission();
    void SubscribeToEventsForMission();
    void SetupMissionAfterDynamicDifficulty();

    bool IsBossLevel() const;
    bool IsBonusLevel() const;
    int BonusLevelCoins() const;
    bool OnlyEggsMissionLeft() const;
    int GetRemainingEggsCount() const;
    // The ball kinds the goal collects, in a fixed order.
    std::vector<Sphere::Type> GetMissionSphereTypes() const;
    void IncreaseShotsNumber(int shotsNumber);
    // Whether a part of this kind is in the goal.
    bool HasPart(MissionType type) const;

    void OnBossHealthReduced(int health);
    void OnBossDestroyed();
    // The completed panel's animation event: the level's end.
    void AnimEvent_MoveMissionsFromMiddleToHeader();

    // Handlers.
    void OnSphereDestroyed(Sphere* sphere);
    void SphereController_OnEggsStartedRolling(int count);
    void OnCannonShoot(Sphere* sphere);
    void CheckShotsOnNormalState();
    void OnMissionCompleted();
    void OnMissionFailed();

    void Awake() override;
    void OnDisable() override;

private:
    void OnMissionPartValueChanged(MissionType type);
    void OnMissionPartValueChangedBonus(Sphere* sphere);
    void LogFirebaseNumberOfShotsEvent(bool levelCompleted);
    void Unsubscribe();
    engine::Routine StartSurviveTimer();
    engine::Routine CheckAgainForNormalState();

    MissionDataSO* mission_ = nullptr;
    engine::Connection destroyedConnection_, eggsConnection_, shootConnection_, normalStateConnection_,
        clearedConnection_, failedConnection_;
    bool completedPanelShown_ = false;
};
