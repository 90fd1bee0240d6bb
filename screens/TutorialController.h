#pragma once
// The tutorial, as far as the cannon's swap calls it: its saved checkpoints,
// its one-shot analytics events and its action checks. No tutorial phase runs
// until the tutorial itself is built, so the action checks find none.
#include <set>
#include <string>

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

    // Appends to "TutorialCheckpoints" (ids joined by "#"); does not flush the store.
    static void SaveTutorialCheckpoints(const std::string& value);
    // "TutorialCheckpoints" holds this phase id exactly; no side effect.
    static bool CheckIfPhaseCompleted(const std::string& phaseID);
    // Sends a one-shot tutorial event once per installation ("TutEventsTriggered"), and flushes.
    static void LogFirebaseEvent(const std::string& eventName);
    static void LogFirebaseEvent(const std::string& eventName, const std::string& paramName, int paramValue);
    static void CheckFirebaseEventForActionWithCondition(TutEventAction action, int condition,
                                                         bool ignoreLevelCondition);

    // Whether a tutorial runs now, and the phases it has completed.
    static inline bool tutorialActive = false;
    static inline std::set<std::string> completedPhases;
    static bool IsPhaseCompleted(const std::string& phase) { return completedPhases.count(phase) > 0; }

private:
    // Records the event as sent; false when it was sent before.
    static bool MarkSent(const std::string& eventName);
};
