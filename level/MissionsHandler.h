#pragma once
// The level's goal tracker: one counter per goal part, fed by the chain's and
// the cannon's events; it counts the shots, runs the survival countdown and
// decides when the goal is met (a win) or the lost level is final, announcing
// either once through OnMissionStatus.
//
// It also shows the goal (MissionsHandler_GoalDisplay.cpp): the header slots with
// their counters, the middle-screen panel that brings the goal in and announces
// its completion, the copies of counted balls and the bonus coins that fly into
// the slots, the shot counter, the messages and the boss's health pips. Without
// the scene's display objects (tests) the counting is the same and the panel's
// event comes at its animation's time.
#include <functional>
#include <string>
#include <vector>

#include "chain/Sphere.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "level/MissionDataSO.h"

namespace engine {
class Text;
class Image;
}  // namespace engine
class BossController_Base;
class EggDragonHelper;

class MissionsHandler : public engine::Behaviour {
public:
    class MissionPartGameplay {
    public:
        MissionType type = MissionType::CLEAR_ALL;
        int targetAmount = 0;  // the part's authored amount
        // Counted parts: still to collect. Bonus level: coins collected so far.
        int amount = 0;
        bool completed = false;
        // The header slot and its counter and tick; any may be missing.
        engine::Ref<engine::GameObject> target;
        engine::Ref<engine::Text> amountText;
        engine::Ref<engine::GameObject> checkmark;
        engine::Ref<MissionsHandler> monoBehaviour;
        // The number the slot shows: it follows the arrivals of the flying copies,
        // while `amount` changed at the moment of the count.
        int shownAmount = 0;

        MissionPartGameplay(MissionsHandler* handler, MissionType type, int targetAmount,
                            engine::GameObject* slot);
        // Counts one and sends a copy of `objectToInstantiate` (if any) flying into the
        // slot; `onSphereInstantiated` receives the copy. True when this call completed the part.
        bool CheckIfCompleted(engine::GameObject* objectToInstantiate = nullptr,
                              const std::function<void(engine::GameObject*)>& onSphereInstantiated = {});
        // The egg's: its baby dragon flies to the slot by itself.
        bool CheckIfCompleted(EggDragonHelper* eggDragon);
        // An arrival: the shown number goes down by one, with its pop and sound.
        void UpdateHeaderText();
        // An arriving bonus coin: the shown number goes up by one.
        void AddCoinToHeader();
        // The slot's place in the world, where flights end.
        engine::Vector3 SlotWorldPosition() const;

        // The pacing of the flights: reports within 0.4 s of each other start one
        // after another, `incrementValue` apart.
        static inline float previousTime = 0;
        static inline float currentIncrement = 0.1f;
        static constexpr float incrementValue = 0.045f;
        static constexpr float PACING_WINDOW = 0.4f;
        // Starts `flight` now or after the growing delay; the delay runs on `owner`.
        static void Pace(engine::Behaviour* owner, std::function<void()> flight);

    private:
        void Pop(float scale, float up, float down);
        // Once the count reaches zero the part is done (the count never goes below it).
        bool CompleteIfCountedOut();
    };

    static constexpr int shotsMessageThresholdValue = 5;
    static constexpr int surviveMessageThresholdValue = 10;
    // The middle panel's animation reaches its event this long after it shows
    // (assets/Animations/MissionsMiddlePanel.json); used when the scene has no panel.
    static constexpr float MIDDLE_PANEL_EVENT_TIME = 0.6f;
    // The boss appears this long after the goal is set up.
    static constexpr float BOSS_APPEAR_DELAY = 3.5f;
    // A raised health bound beyond this many pips is not drawn further.
    static constexpr int MAX_BOSS_PIPS = 24;
    static constexpr float FLIGHT_DEPTH = -5.5f;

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
    int bonusCoinsPoolSize = 0;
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

    // --- the display's scene objects (the goal panel of the scene) ---
    // Header slots, each: icon image, counter text, tick, target text.
    std::vector<engine::Ref<engine::GameObject>> missionPartsHolder;
    // Middle-screen slots, each: title text, icon image, value text, large icon image.
    std::vector<engine::Ref<engine::GameObject>> missionPartsHolderMiddleScreen;
    // Its first child is the animated panel, holding "ClearedText" and "Checkmark".
    engine::Ref<engine::GameObject> missionHolderMiddleScreen;
    engine::Ref<engine::Text> shotAmountText;
    engine::Ref<engine::GameObject> infiniteSymbol;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::GameObject> last5ShotsMessageHolder;
    engine::Ref<engine::GameObject> holdOnMessageHolder;
    // The boss panel (its second child the boss name, its third the boss icon), its pips (each pip's
    // first child is its filled mark) and where the boss is created.
    engine::Ref<engine::GameObject> missionHolderBoss;
    std::vector<engine::Ref<engine::GameObject>> bossHealthHorizontalLayout;
    engine::Ref<engine::GameObject> bossHolder;
    std::vector<engine::Ref<engine::GameObject>> bonusCoinsPool;
    // The level's boss once it has appeared.
    engine::Ref<BossController_Base> boss;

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
    // The boss's health reached 0: its death is playing and the goal follows.
    bool BossDefeated() const { return bossDefeated_; }
    // The middle panel's animation event: the goal flies into the header, or, once
    // the goal is met, the win screen opens.
    void AnimEvent_MoveMissionsFromMiddleToHeader();

    // --- the display (MissionsHandler_GoalDisplay.cpp) ---
    void AnimateMissionHolderMiddleScreen();
    void ShowMissionHolderMiddleScreenCompleted();
    void AnimateSphere(engine::GameObject* copy, MissionPartGameplay* part);
    void AnimateRescueSphere(engine::GameObject* copy, MissionPartGameplay* part);
    void SpawnCoinsWithDelay(engine::GameObject* coin, MissionPartGameplay* part);
    void AnimateCoin(engine::GameObject* coin, MissionPartGameplay* part);
    // The pips the boss panel shows: the boss's starting health.
    int BossPipsToShow() const;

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
    // --- the display ---
    void SetupSlot(int i);
    void ShowShotCounter();
    void ShowBossPanel();
    void FlyMiddleSlotToHeader(int i);
    engine::GameObject* AnimatedMiddlePanel() const;
    void ScheduleBoss();
    // A step of a part for a flight's end; it does nothing once the goal is set up anew.
    MissionPartGameplay* PartAt(size_t index, int generation);
    std::function<void()> PartStep(const MissionPartGameplay* part, void (MissionPartGameplay::*step)());
    int setupGeneration_ = 0;
    void OnMissionPartValueChanged(MissionType type, engine::GameObject* objectToInstantiate,
                                   const std::function<void(engine::GameObject*)>& onSphereInstantiated = {});
    void OnMissionPartValueChanged(EggDragonHelper* eggDragon);
    void OnMissionPartValueChangedBonus(Sphere* sphere);
    void LogFirebaseNumberOfShotsEvent(bool levelCompleted);
    void Unsubscribe();
    engine::Routine StartSurviveTimer();
    engine::Routine CheckAgainForNormalState();

    MissionDataSO* mission_ = nullptr;
    engine::Connection destroyedConnection_, eggsConnection_, shootConnection_, normalStateConnection_,
        clearedConnection_, failedConnection_;
    bool completedPanelShown_ = false;
    bool bossDefeated_ = false;
};
