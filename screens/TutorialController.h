#pragma once
// The tutorial's gates as level play reads them: its saved checkpoints, its
// one-shot analytics events and its action checks. The phases and steps are not
// built yet: the one gameplay phase stands here, the first level's, which plays
// the level's "_Tutorial" variant until that level has been won once.
#include <string>
#include <vector>

// One tutorial phase as level play reads it.
struct TutorialPhaseSO {
    std::string phaseID;
    int level = 0;
    bool hasTutorialLevel = false;
    bool enablePowersAndBoostersSpawning = false;
};

class TutorialController {
public:
    enum class TutEventAction {
        LEVEL_WIN = 0,
        LEVEL_LOSE = 1,
        SWITCH_BALLS = 2,
        BOMB_USED = 3,
        VIDEO_WATCHED = 4,
        VIDEO_SKIP = 5,
        VIDEO_NO_FILL = 6,
        SWITCH_BALLS_NOT = 7,
        BOMB_USED_NOT = 8,
        FREEZE_USED = 9,
        REVIVE_SHOW = 10,
    };
    using Phase = TutorialPhaseSO;

    static constexpr const char* CHECKPOINTS = "TutorialCheckpoints";
    static constexpr const char* FIRST_LEVEL_PHASE = "Tut_FirstLevel";
    static constexpr int FIRST_LEVEL = 1;

    static inline bool tutorialAvailable = false;
    static inline bool blockerEnabled = false;
    // The current phase, when tutorialAvailable.
    static inline Phase CurrentPhaseSO;

    // Finds the first phase of this level (or of the current level when
    // `hardcodedLevel` is 0 or less) that is not completed.
    static void Initialize(int hardcodedLevel, float modifiedDelayBeforeEnter);
    // "TutorialCheckpoints" holds this phase id exactly; no side effect.
    static bool CheckIfPhaseCompleted(const std::string& phaseID);
    // Appends to "TutorialCheckpoints" (ids joined by "#"); does not flush the store.
    static void SaveTutorialCheckpoints(const std::string& value);
    // The level was won: a phase that ran in it is completed.
    static void OnLevelWon();
    // Sends a one-shot tutorial event once per installation ("TutEventsTriggered"), and flushes.
    static void LogFirebaseEvent(const std::string& eventName);
    static void LogFirebaseEvent(const std::string& eventName, const std::string& paramName, int paramValue);
    static void CheckFirebaseEventForAction(TutEventAction action, bool ignoreLevelCondition);
    static void CheckFirebaseEventForActionWithCondition(TutEventAction action, int condition,
                                                         bool ignoreLevelCondition);
    // The tutorial's message steps by object name; until the tutorial's steps are authored the
    // list is empty and no step can be shown.
    static inline std::vector<std::string> steps;
    static inline std::string currentStep;
    // Makes the step of that name current and answers true; false and no change without one.
    static bool ActivateTutorialStep(const std::string& stepName);

private:
    // Records the event as sent; false when it was sent before.
    static bool MarkSent(const std::string& eventName);
};
